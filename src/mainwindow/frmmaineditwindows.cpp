// frmMain: what the commands of the Bar, Go, Operations, Track and File > Import menus ask of the
// window (editing/editingcontext.h): the windows they open, the scroll bar, check marks, the Go To
// items, the fill report and the track change. An item that opens a window is enabled only while
// that window is registered; until then it does nothing.
#include <QMenu>

#include <array>
#include <exception>
#include <iostream>

#include "common/launcherwindows.h"
#include "document/current.h"
#include "editing/trackproperties.h"
#include "language/qt/languageloader.h"
#include "mainwindow/documentview.h"
#include "mainwindow/formregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/keyboard.h"

namespace fl {

namespace {

struct EditDialogRow {
  EditDialog Dialog;
  const char* Form;
  const char* Control;  // the menu item that opens it; nullptr for none of its own
  bool Modeless;
};

constexpr std::array<EditDialogRow, 21> kEditDialogs = {{
    {EditDialog::CutBars, "kvex_frmCutCopyPaste", "mnuBarCut", false},
    {EditDialog::CopyBars, "kvex_frmCutCopyPaste", "mnuBarCopy", false},
    {EditDialog::PasteBars, "kvex_frmCutCopyPaste", "mnuBarPaste", false},
    {EditDialog::InsertBar, "kvex_frmInsertBar", "mnuBarInsert", false},
    {EditDialog::RemoveBar, "kvex_frmRemoveBar", "mnuRemoveBar", false},
    {EditDialog::TimeSignature, "kvex_frmBarTimeSig", "mnuBarTimeSignature", false},
    {EditDialog::KeySignature, "kvex_frmBarKeySig", "mnuBarKeySignature", false},
    {EditDialog::Coda, "kvex_frmCoda", "mnuBarCoda", false},
    // Repeat Close takes a closing repeat away without it.
    {EditDialog::EndRepeat, "kvex_frmEndRepeat", nullptr, false},
    {EditDialog::AddGotoPoint, "kvex_frmAddGoToPoint", "mnuGoAddGotoPoint", false},
    {EditDialog::GotoPoints, "kvex_frmGotoPoints", "mnuGoShowPoints", false},
    {EditDialog::NoteSettings, "kvex_frmBatch", "mnuOperationsBatchMute", true},
    {EditDialog::Transpose, "kvex_frmTranspose", "mnuOperationsTranspose", false},
    {EditDialog::AddTrack, "kvex_frmAddTrack", "mnuTrackAdd", false},
    {EditDialog::TrackProperties, "frmTrackProperties", "mnuTrackProperties", false},
    {EditDialog::MidiTrackImport, "kvex_frmMIDIImport", "mnuImportMIDITrack", false},
    {EditDialog::WebTabImport, "kvex_frmASCIIImport", "mnuImportTabFromWeb", false},
    {EditDialog::Trill, "kvex_frmTrill", "mnuNoteEffectsTrill", false},
    {EditDialog::GraceNote, "kvex_frmGraceNote", "mnuNoteEffectsGrace", false},
    {EditDialog::Bend, "kvex_frmBend", "mnuNoteEffectsBend", false},
    {EditDialog::TremoloBar, "kvex_frmTremolo", "mnuChordTechniqueTremBar", false},
}};

// The note-effect editors read the song when they load: every opening is a fresh window.
bool LoadedAfresh(EditDialog dialog) {
  return dialog == EditDialog::Trill || dialog == EditDialog::GraceNote || dialog == EditDialog::Bend ||
         dialog == EditDialog::TremoloBar;
}

const EditDialogRow& RowOf(EditDialog dialog) {
  for (const EditDialogRow& row : kEditDialogs) {
    if (row.Dialog == dialog) return row;
  }
  return kEditDialogs.front();
}

}  // namespace

void frmMainKeyboard::RefreshEditDialogItems() {
  MainMenuBar& menus = w_.Menus();
  for (const EditDialogRow& row : kEditDialogs) {
    if (row.Control == nullptr) continue;
    if (QAction* action = menus.Action(row.Control)) {
      action->setEnabled(menus.HasCommand(row.Control) && w_.Forms().IsRegistered(row.Form));
    }
  }
}

// ---- the editing window's side ----

bool frmMainKeyboard::EditDialogAvailable(EditDialog dialog) { return w_.Forms().IsRegistered(RowOf(dialog).Form); }

void frmMainKeyboard::ShowEditDialog(EditDialog dialog) {
  const EditDialogRow& row = RowOf(dialog);
  FormRegistry& forms = w_.Forms();
  if (row.Modeless) {
    forms.ShowModeless(row.Form);
    return;
  }
  if (dialog == EditDialog::TrackProperties) {
    LoadTrackProperties();
    return;
  }
  try {
    if (LoadedAfresh(dialog) && forms.Find(row.Form) != nullptr) forms.Unload(row.Form);
    QWidget* window = forms.Load(row.Form);
    if (window == nullptr) return;
    switch (dialog) {
      case EditDialog::CutBars:
      case EditDialog::CopyBars:
      case EditDialog::PasteBars:
        if (auto* clipboard = dynamic_cast<BarClipboardWindow*>(window)) {
          dialog == EditDialog::CutBars    ? clipboard->CutMode()
          : dialog == EditDialog::CopyBars ? clipboard->CopyMode()
                                           : clipboard->PasteMode();
        }
        break;
      case EditDialog::MidiTrackImport:
        // One track into the open song, the file asked for as soon as the window is up.
        if (auto* import = dynamic_cast<MidiImportWindow*>(window)) import->SetImportFlags(true, true);
        break;
      case EditDialog::WebTabImport:
        // The window has no load step of its own: its texts come from the language in force here.
        LoadLanguage(*window);
        if (auto* import = dynamic_cast<AddressImportWindow*>(window)) import->ImportHTTP();
        break;
      default:
        break;
    }
    forms.RunModal(*window);
    if (LoadedAfresh(dialog)) forms.Unload(row.Form);
  } catch (const std::exception& e) {
    // A window that closed itself while it loaded (the coda wizard, after its questions), or an
    // import that stopped: the command ends quietly.
    std::cerr << "fl404: " << row.Form << ": " << e.what() << "\n";
  }
}

void frmMainKeyboard::ShowBendEditor() { ShowEditDialog(EditDialog::Bend); }

void frmMainKeyboard::LoadTrackProperties() {
  FormRegistry& forms = w_.Forms();
  const char* form = RowOf(EditDialog::TrackProperties).Form;
  // Every opening fills a window of its own: nothing an earlier one held stays.
  if (forms.Find(form) != nullptr) forms.Unload(form);
  QWidget* window = forms.Load(form);
  if (window == nullptr) return;
  const std::size_t track = static_cast<std::size_t>(CurrentEdit.CursorTrack);
  if (track >= CurrentDocument.Tracks.size()) return;
  if (auto* properties = dynamic_cast<TrackPropertiesWindow*>(window)) {
    properties->LoadTrackProperties(FillTrackProperties(CurrentDocument.Tracks[track]));
  }
  forms.RunModal(*window);
}

void frmMainKeyboard::ClosePercussionAssistant() {
  const QWidget* assistant = w_.Forms().Find("kvex_frmPercAssTAB");
  if (assistant != nullptr && assistant->isVisible()) w_.Forms().Unload("kvex_frmPercAssTAB");
}

void frmMainKeyboard::ScrollToEnd() {
  DocumentView& view = w_.View().Core();
  view.SetVScrollValue(view.VScroll1().Max);
}

void frmMainKeyboard::ScrollToBar(std::int16_t Bar) { w_.View().Core().ScrollToBar(Bar); }

void frmMainKeyboard::SetMenuChecked(std::string_view Control, bool Checked) {
  if (QAction* item = w_.Menus().Action(Control)) {
    item->setCheckable(true);
    item->setChecked(Checked);
  }
}

std::vector<std::string> frmMainKeyboard::GotoItemCaptions() {
  std::vector<std::string> captions;
  const MenuItemArray* items = w_.Menus().Array("mnuGoGoTos");
  if (items == nullptr) return captions;
  for (int k = 0; k < items->Count(); ++k) {
    // The caption shows a point's '&' doubled, so that it is not taken as the access key's mark.
    captions.push_back(items->Item(k)->text().replace("&&", "&").toStdString());
  }
  return captions;
}

void frmMainKeyboard::UpdateGotoPoints() { w_.UpdateGotoPoints(); }
void frmMainKeyboard::ShowBarFillReport() { w_.View().Core().StatusBar1_PanelClick(2); }
void frmMainKeyboard::TrackChanged() { w_.TrackChanged(); }

}  // namespace fl
