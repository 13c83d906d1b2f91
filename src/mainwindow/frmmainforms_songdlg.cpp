// frmMain: the track and song windows, and what they ask of the main window.
#include "mainwindow/frmmainforms_songdlg.h"

#include <memory>

#include "dialogs/frmfileproperties.h"
#include "dialogs/frmtrackproperties.h"
#include "dialogs/kvex_frmaddtrack.h"
#include "dialogs/kvex_frmpercasstab.h"
#include "dialogs/kvex_frmtranspose.h"
#include "document/current.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/keyboard.h"
#include "playback/engine.h"

namespace fl {

namespace {

// Adapts the main window to SongDialogsHost for the track and song dialogs. The song and cursor it
// offers are the global current document and edit state. Redraws, track changes, modal runs, MIDI,
// options and undo go to the main window. It holds references to the window and the store, which
// must outlive it.
class MainWindowSongHost : public SongDialogsHost {
 public:
  MainWindowSongHost(frmMain& window, SettingsStore& store) : w_(window), store_(store) {}

  Document& Song() override { return CurrentDocument; }
  EditState& Cursor() override { return CurrentEdit; }
  Prompter& Ask() override { return w_.Ask(); }
  SettingsStore& Store() override { return store_; }
  void DrawDocument() override { w_.DrawDocument(); }
  void TrackChanged() override { w_.TrackChanged(); }
  void LoadTrackProperties() override { w_.Keyboard().LoadTrackProperties(); }
  int RunModal(QWidget& window) override { return w_.Forms().RunModal(window); }
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { w_.Playback().Send(fn); }
  // Cancels any pending audition stop before setting the new one, so only the latest delay counts.
  void StopAuditionAfter(std::int32_t Ms) override {
    w_.Playback().CancelAuditionStop();
    w_.Playback().StopAuditionAfter(Ms);
  }
  // Unlike the tool host's, this returns the program number by value, read at each call.
  std::int16_t OutputProgram() const override { return w_.Options().OutputProgram; }
  // Checked at call time, so it does not matter whether RegisterScaleForms runs before or after
  // this file's registration.
  bool HasTuningLoader() const override { return w_.Forms().IsRegistered("frmTuningLoader"); }
  // The parent argument is ignored. The loader is created through the registry, and both
  // properties are set before RunModal so the loader finds them when it opens. When
  // frmTuningLoader is not registered, Load gives null and nothing happens.
  void ShowTuningLoader(QWidget&) override {
    // The loader fills the window of the name frmTrackProperties that it finds.
    QWidget* loader = w_.Forms().Load("frmTuningLoader");
    if (loader == nullptr) return;
    loader->setProperty("ForChords", false);
    loader->setProperty("ForTab", true);
    w_.Forms().RunModal(*loader);
  }
  // These three forward to the shared dialog helpers and pass their optional results on unchanged.
  std::optional<FontChoice> ChooseFont(QWidget& parent, const FontChoice& font, int MinSize, int MaxSize) override {
    return ChooseFontInDialog(parent, font, MinSize, MaxSize);
  }
  std::optional<std::int32_t> ChooseColour(QWidget& parent, std::int32_t colour) override {
    return ChooseColourInDialog(parent, colour);
  }
  std::optional<std::string> AskPasswordAgain(QWidget& parent, const std::string& Prompt,
                                              const std::string& Title) override {
    return AskMaskedText(parent, Prompt, Title);
  }
  // The fl:: qualification is needed because, inside the class, the bare names would mean these
  // member functions rather than the namespace constants.
  std::string DefaultHeaderFontName() const override { return fl::DefaultHeaderFontName; }
  double DefaultHeaderFontSize() const override { return fl::DefaultHeaderFontSize; }
  std::int16_t UndoLevels() const override { return w_.Options().UndoLevels; }
  // Undo steps go to the main window's command ring, the same one the other tool windows feed.
  void StoreUndoStep(UndoRecord step) override { w_.Commands().StoreUndoStep(std::move(step)); }

 private:
  frmMain& w_;
  SettingsStore& store_;
};

}  // namespace

// One shared host backs the four property dialogs. kvex_frmPercAssTAB gets only the store,
// captured by reference, so the store must outlive the registry's factories.
void RegisterSongDialogForms(frmMain& window, SettingsStore& store) {
  auto host = std::make_shared<MainWindowSongHost>(window, store);
  FormRegistry& forms = window.Forms();
  // The modal windows start afresh at every opening: each unloads itself once closed.
  forms.Register("frmTrackProperties", [host](QWidget& owner) {
    auto form = std::make_unique<frmTrackProperties>(&owner, *host);
    // Set before Form_Load, so the flag is in place before the dialog first runs.
    form->UnloadOnClose = true;
    form->Form_Load();
    return form;
  });
  forms.Register("kvex_frmAddTrack", [host](QWidget& owner) {
    auto form = std::make_unique<kvex_frmAddTrack>(&owner, *host);
    form->UnloadOnClose = true;
    form->Form_Load();
    return form;
  });
  forms.Register("kvex_frmTranspose", [host](QWidget& owner) {
    auto form = std::make_unique<kvex_frmTranspose>(&owner, *host);
    form->UnloadOnClose = true;
    form->Form_Load();
    return form;
  });
  forms.Register("frmFileProperties", [host](QWidget& owner) {
    auto form = std::make_unique<frmFileProperties>(&owner, *host);
    form->UnloadOnClose = true;
    form->Form_Load();
    return form;
  });
  // Without UnloadOnClose, the percussion assistant keeps its instance between openings, which
  // lets mnuViewPercAss_Click show it modeless and then fill it.
  forms.Register("kvex_frmPercAssTAB", [&store](QWidget& owner) {
    auto form = std::make_unique<kvex_frmPercAssTAB>(&owner, store);
    form->Form_Load();
    return form;
  });
}

}  // namespace fl
