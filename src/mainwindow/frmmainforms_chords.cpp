// frmMain: the chord manager and what it asks of the main window.
#include "mainwindow/frmmainforms_chords.h"

#include <memory>

#include "document/current.h"
#include "mainwindow/frmmain.h"
#include "playback/engine.h"
#include "tools/chords/qt/frmchordmanager.h"

namespace fl {

namespace {

// Answers the chord tools' calls by forwarding each one to the main window, or to the global song
// and cursor. It holds only references, so the window and the store must outlive it.
class MainWindowChordHost : public ChordToolsHost {
 public:
  MainWindowChordHost(frmMain& window, SettingsStore& store) : w_(window), store_(store) {}

  bool PasswordCorrect() override { return w_.PasswordCorrect(); }
  Document& Song() override { return CurrentDocument; }
  EditState& Cursor() override { return CurrentEdit; }
  // The options are read on every call, so a setting changed while the chord manager is open
  // applies at once; the same holds for the option reads below.
  std::int16_t UndoLevels() const override { return w_.Options().UndoLevels; }
  void StoreUndoStep(UndoRecord step) override { w_.Commands().StoreUndoStep(std::move(step)); }
  // Plays one beat of the global song; StopAuditionAfter schedules its end in milliseconds and
  // CancelAuditionStop drops that scheduled stop.
  void AuditionBeat(std::int16_t Track, std::int16_t Bar, std::int16_t Beat) override {
    w_.Playback().Audition(CurrentDocument, Track, Bar, Beat);
  }
  void CancelAuditionStop() override { w_.Playback().CancelAuditionStop(); }
  void StopAuditionAfter(std::int32_t Ms) override { w_.Playback().StopAuditionAfter(Ms); }
  void DrawDocument() override { w_.DrawDocument(); }
  void FocusDocument() override {
    // Activates the main window first, so that the focus given to the document view takes keyboard
    // input from the chord editor.
    w_.activateWindow();
    w_.picDocument->setFocus();
  }
  bool HideChordManagerAfterAdd() const override { return w_.Options().HideChordManagerAfterAdd; }

  Prompter& Ask() override { return w_.Ask(); }
  SettingsStore& Store() override { return store_; }
  Shell& Desktop() override { return w_.Desktop(); }
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { w_.Playback().Send(fn); }
  bool PlayChordsOnLoad() const override { return w_.Options().PlayChordsOnLoad; }
  bool ChordReverb() const override { return w_.Options().ChordReverb; }
  std::int16_t OutputProgram() const override { return w_.Options().OutputProgram; }
  QWidget* MainWindow() override { return &w_; }
  bool HasTuningLoader() const override { return w_.Forms().IsRegistered("frmTuningLoader"); }
  void ShowTuningLoader(QWidget& editor) override {
    // The loader fills the window it is told of: the chord editor, found by its name.
    QWidget* loader = w_.Forms().Load("frmTuningLoader");
    // Load gives null when the loader is not registered; HasTuningLoader lets callers check before
    // offering it.
    if (loader == nullptr) return;
    // Set before the modal run, so the loader can read the flag as it is shown.
    loader->setProperty("ForChords", true);
    w_.Forms().RunModal(*loader);
  }
  int RunModal(QWidget& window) override { return w_.Forms().RunModal(window); }

 private:
  frmMain& w_;
  SettingsStore& store_;
};

}  // namespace

void RegisterChordForms(frmMain& window, SettingsStore& store) {
  // One host serves every opening: each factory call gets a reference to it, and the shared_ptr
  // copy in the lambda keeps it alive.
  auto host = std::make_shared<MainWindowChordHost>(window, store);
  window.Forms().Register("frmChordManager", [host](QWidget& owner) {
    auto form = std::make_unique<frmChordManager>(*host, &owner);
    form->Form_Load();
    return form;
  });
}

}  // namespace fl
