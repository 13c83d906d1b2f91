// frmMain: the menu bar and the commands built so far. An item whose control has no row in the
// command table stays disabled until its command is built and given a row here.
#include "mainwindow/documentview.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/keyboard.h"

namespace fl {

// Every row, including those added by AddShellCommands, goes into the one table before MainMenuBar
// is built from it. Each row maps a control name to a callback that takes the index of the clicked
// item.
void frmMain::BuildMenus() {
  // Adapts a frmMain command that takes no argument to the index-taking callback the table holds.
  // The index is dropped, so a click on mnuFileNew runs mnuFileNew_Click whatever index the menu
  // bar passes.
  const auto run = [this](void (frmMain::*command)()) { return [this, command](int) { (this->*command)(); }; };
  // Only the recent-file row passes the index on. The virtual fretboard row runs on view_, which
  // is read when the item is clicked, not when the table is built.
  MenuCommands commands = {
      {"mnuFileNew", run(&frmMain::mnuFileNew_Click)},
      {"mnuFileOpen", run(&frmMain::mnuFileOpen_Click)},
      {"mnuFileOpenRecentItem", [this](int index) { mnuFileOpenRecentItem_Click(index); }},
      {"mnuFileSave", run(&frmMain::mnuFileSave_Click)},
      {"mnuFileSaveAs", run(&frmMain::mnuFileSaveAs_Click)},
      {"mnuFileExit", run(&frmMain::mnuFileExit_Click)},
      {"mnuEditUndo", run(&frmMain::mnuEditUndo_Click)},
      {"mnuSoundPlayFromHere", run(&frmMain::mnuSoundPlayFromHere_Click)},
      {"mnuSoundPlayFromStart", run(&frmMain::mnuSoundPlayFromStart_Click)},
      {"mnuSoundPlayBar", run(&frmMain::mnuSoundPlayBar_Click)},
      {"mnuSoundStop", run(&frmMain::mnuSoundStop_Click)},
      {"mnuSoundSpeedTraining", run(&frmMain::mnuSoundSpeedTraining_Click)},
      {"mnuHelpAbout", run(&frmMain::mnuHelpAbout_Click)},
      {"mnuViewVirtualFretboard", [this](int) { view_->mnuViewVirtualFretboard_Click(); }},
  };
  // The Note and Chord commands that the keys run too (editing/editcommands.h).
  const auto edit = [this](void (EditCommands::*command)()) {
    // keyboard_->Commands() is looked up on each click, so these rows reach the same EditCommands
    // object that the keys drive.
    return [this, command](int) { (keyboard_->Commands().*command)(); };
  };
  const auto editItem = [this](void (EditCommands::*command)(std::int16_t)) {
    // The item index is narrowed to std::int16_t, the type these array commands take. For example,
    // the third item of mnuGoGoTos (index 2) reaches mnuGoGoTos_Click as 2.
    return [this, command](int index) { (keyboard_->Commands().*command)(static_cast<std::int16_t>(index)); };
  };
  // Pairs of control name and EditCommands member. The loop below wraps each one with edit.
  const std::pair<const char*, void (EditCommands::*)()> editCommands[] = {
      {"mnuNoteInsertBeat", &EditCommands::mnuNoteInsertBeat_Click},
      {"mnuNoteDeleteBeat", &EditCommands::mnuNoteDeleteBeat_Click},
      {"mnuNoteEffectsGhostNote", &EditCommands::mnuNoteEffectsGhostNote_Click},
      {"mnuNoteEffectsLetRing", &EditCommands::mnuNoteEffectsLetRing_Click},
      {"mnuNoteEffectsAccentuate", &EditCommands::mnuNoteEffectsAccentuate_Click},
      {"mnuNoteEffectsBend", &EditCommands::mnuNoteEffectsBend_Click},
      {"mnuNoteEffectsTrill", &EditCommands::mnuNoteEffectsTrill_Click},
      {"mnuNoteEffectsGrace", &EditCommands::mnuNoteEffectsGrace_Click},
      {"mnuChordTechniqueTremBar", &EditCommands::mnuChordTechniqueTremBar_Click},
      {"mnuNoteLinkNote", &EditCommands::mnuNoteLinkNote_Click},
      {"mnuNoteUp", &EditCommands::mnuNoteUp_Click},
      {"mnuNoteDown", &EditCommands::mnuNoteDown_Click},
      {"mnuNoteShiftUp", &EditCommands::mnuNoteShiftUp_Click},
      {"mnuNoteShiftDown", &EditCommands::mnuNoteShiftDown_Click},
      {"mnuChordDotted", &EditCommands::mnuChordDotted_Click},
      {"mnuChordText", &EditCommands::mnuChordText_Click},
      {"mnuChordUpStroke", &EditCommands::mnuChordUpStroke_Click},
      {"mnuChordDownStroke", &EditCommands::mnuChordDownStroke_Click},
      {"mnuChordChord", &EditCommands::mnuChordChord_Click},
      {"mnuNoteVolumesWholeChord", &EditCommands::mnuNoteVolumesWholeChord_Click},
      {"mnuChordLengthIncrease", &EditCommands::mnuChordLengthIncrease_Click},
      {"mnuChordLengthDecrease", &EditCommands::mnuChordLengthDecrease_Click},
      // The Bar, Track, Go, Operations and File > Import commands; those that open a window are
      // enabled while it is registered (RefreshEditDialogItems).
      {"mnuBarCut", &EditCommands::mnuBarCut_Click},
      {"mnuBarCopy", &EditCommands::mnuBarCopy_Click},
      {"mnuBarPaste", &EditCommands::mnuBarPaste_Click},
      {"mnuBarInsert", &EditCommands::mnuBarInsert_Click},
      {"mnuRemoveBar", &EditCommands::mnuRemoveBar_Click},
      {"mnuBarClear", &EditCommands::mnuBarClear_Click},
      {"mnuBarFirst", &EditCommands::mnuBarFirst_Click},
      {"mnuBarPrev", &EditCommands::mnuBarPrev_Click},
      {"mnuBarNext", &EditCommands::mnuBarNext_Click},
      {"mnuBarLast", &EditCommands::mnuBarLast_Click},
      {"mnuBarTimeSignature", &EditCommands::mnuBarTimeSignature_Click},
      {"mnuBarKeySignature", &EditCommands::mnuBarKeySignature_Click},
      {"mnuBarCoda", &EditCommands::mnuBarCoda_Click},
      {"mnuBarRepeatOpen", &EditCommands::mnuBarRepeatOpen_Click},
      {"mnuBarRepeatClose", &EditCommands::mnuBarRepeatClose_Click},
      {"mnuTrackProperties", &EditCommands::mnuTrackProperties_Click},
      {"mnuTrackFirst", &EditCommands::mnuTrackFirst_Click},
      {"mnuTrackPrevious", &EditCommands::mnuTrackPrevious_Click},
      {"mnuTrackNext", &EditCommands::mnuTrackNext_Click},
      {"mnuTrackLast", &EditCommands::mnuTrackLast_Click},
      {"mnuTrackAdd", &EditCommands::mnuTrackAdd_Click},
      {"mnuTrackDelete", &EditCommands::mnuTrackDelete_Click},
      {"mnuTrackMoveUp", &EditCommands::mnuTrackMoveUp_Click},
      {"mnuTrackMoveDown", &EditCommands::mnuTrackMoveDown_Click},
      {"mnuGoAddGotoPoint", &EditCommands::mnuGoAddGotoPoint_Click},
      {"mnuGoShowPoints", &EditCommands::mnuGoShowPoints_Click},
      {"mnuImportMIDITrack", &EditCommands::mnuImportMIDITrack_Click},
      {"mnuImportTabFromWeb", &EditCommands::mnuImportTabFromWeb_Click},
      {"mnuOperationsBatchMute", &EditCommands::mnuOperationsBatchMute_Click},
      {"mnuRemoveAllRests", &EditCommands::mnuRemoveAllRests_Click},
      {"mnuIncreaseLengths", &EditCommands::mnuIncreaseLengths_Click},
      {"MnuDecreaseLengths", &EditCommands::MnuDecreaseLengths_Click},
      {"mnuBatchPushString", &EditCommands::mnuBatchPushString_Click},
      {"mnuBatchPullString", &EditCommands::mnuBatchPullString_Click},
      {"mnuOperationsCheckBar", &EditCommands::mnuOperationsCheckBar_Click},
      {"mnuFixAllBars", &EditCommands::mnuFixAllBars_Click},
      {"mnuFixThisBar", &EditCommands::mnuFixThisBar_Click},
      {"mnuOperationsTranspose", &EditCommands::mnuOperationsTranspose_Click},
      {"mnuOperationsCapoCheck", &EditCommands::mnuOperationsCapoCheck_Click},
  };
  // Rows are written by name into the table that already holds the frmMain commands.
  for (const auto& [control, command] : editCommands) commands[control] = edit(command);
  // These controls are item arrays, so their commands receive the index of the clicked item.
  commands["mnuNoteEffectsHarmonics"] = editItem(&EditCommands::mnuNoteEffectsHarmonics_Click);
  commands["mnuNoteEffectsTechniques"] = editItem(&EditCommands::mnuNoteEffectsTechniques_Click);
  commands["mnuChordXTuplets"] = editItem(&EditCommands::mnuChordXTuplets_Click);
  commands["mnuChordTechniques"] = editItem(&EditCommands::mnuChordTechniques_Click);
  commands["mnuNoteLHFS"] = editItem(&EditCommands::mnuNoteLHFS_Click);
  commands["mnuNoteRHFS"] = editItem(&EditCommands::mnuNoteRHFS_Click);
  commands["mnuNoteVolumes"] = editItem(&EditCommands::mnuNoteVolumes_Click);
  commands["mnuGoGoTos"] = editItem(&EditCommands::mnuGoGoTos_Click);
  AddShellCommands(commands);
  // The menu bar is built on the window's own QMenuBar, with the finished table.
  menus_ = std::make_unique<MainMenuBar>(*menuBar(), commands);
  menuBar()->setObjectName("frmMainMenuBar");
  // Runs only after menus_ exists.
  ConnectShellMenus();
}

// The File and Edit handlers pass straight to commands_, which does the work.
void frmMain::mnuFileNew_Click() { commands_->mnuFileNew_Click(); }
void frmMain::mnuFileOpen_Click() { commands_->mnuFileOpen_Click(); }
void frmMain::mnuFileOpenRecentItem_Click(int Index) { commands_->mnuFileOpenRecentItem_Click(Index); }
// The redraw after a save runs before the song takes the name it was saved under: the caption
// follows the name at once.
void frmMain::mnuFileSave_Click() {
  commands_->mnuFileSave_Click();
  SetWindowCaption();
}
// As with Save, the caption is set only after the command returns, so it shows the name the song
// now has.
void frmMain::mnuFileSaveAs_Click() {
  commands_->mnuFileSaveAs_Click();
  SetWindowCaption();
}
// Exit closes the window the way its close box does, so the window's close handling runs rather
// than the program ending at once.
void frmMain::mnuFileExit_Click() { close(); }
void frmMain::mnuEditUndo_Click() { commands_->mnuEditUndo_Click(); }

// The box is switched to About mode before it is shown, and RunModal shows it as a modal window.
void frmMain::mnuHelpAbout_Click() {
  // The splash, when it is still up, becomes the About box.
  frmSplash* about = MakeSplash();
  about->AboutBoxMode();
  forms_.RunModal(*about);
}

// These entry points run the file commands without a menu click. The result of the open and save
// calls is passed back unchanged.
void frmMain::ForceNewFile() { commands_->ForceNewFile(); }
bool frmMain::ForceOpenFile(const std::string& FileName, bool Remember) {
  return commands_->ForceOpenFile(FileName, Remember);
}
bool frmMain::ForceSaveFile(const std::string& FileName) { return commands_->ForceSaveFile(FileName); }

}  // namespace fl
