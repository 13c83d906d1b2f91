#pragma once
// What the chord windows' tests share: a program folder with the shipped chord table and the English
// language file, and a host that stands in for the main window, recording what the windows ask.
#include <QCoreApplication>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chordtestfolder.h"
#include "common/tickscheduler.h"
#include "document/document.h"
#include "document/editstate.h"
#include "platform/clock.h"
#include "platform/midiout.h"
#include "platform/settingsstore.h"
#include "testprompter.h"
#include "tools/chords/qt/chordtoolshost.h"

namespace fl::chordtest {

class RecordedShell : public Shell {
 public:
  bool Open(std::string_view target) override {
    opened.emplace_back(target);
    return true;
  }
  std::vector<std::string> opened;
};

class FakeChordHost : public ChordToolsHost {
 public:
  FakeChordHost() { midi.SetRecordingSink(&sent); }
  ~FakeChordHost() override { midi.SetRecordingSink(nullptr); }

  bool PasswordCorrect() override {
    log.push_back("lock");
    return lockOpens;
  }
  Document& Song() override { return song; }
  EditState& Cursor() override { return cursor; }
  std::int16_t UndoLevels() const override { return undoLevels; }
  void StoreUndoStep(UndoRecord step) override { undoSteps.push_back(std::move(step)); }
  void AuditionBeat(std::int16_t t, std::int16_t b, std::int16_t beat) override {
    log.push_back("play " + std::to_string(t) + " " + std::to_string(b) + " " + std::to_string(beat));
  }
  void CancelAuditionStop() override { log.push_back("stop off"); }
  void StopAuditionAfter(std::int32_t ms) override { log.push_back("stop after " + std::to_string(ms)); }
  void DrawDocument() override { log.push_back("draw"); }
  void FocusDocument() override { log.push_back("focus"); }
  bool HideChordManagerAfterAdd() const override { return hideAfterAdd; }
  Prompter& Ask() override { return prompter; }
  SettingsStore& Store() override { return store; }
  Shell& Desktop() override { return shell; }
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { fn(midi); }
  bool PlayChordsOnLoad() const override { return playOnLoad; }
  bool ChordReverb() const override { return reverb; }
  std::int16_t OutputProgram() const override { return 127; }
  QWidget* MainWindow() override { return &main; }
  int RunModal(QWidget& window) override {
    modals.push_back(window.objectName().toStdString());
    return onModal ? onModal(window) : 0;
  }

  Document song;
  EditState cursor;
  std::int16_t undoLevels = 8;
  bool lockOpens = true;
  bool hideAfterAdd = false;
  bool playOnLoad = false;
  bool reverb = false;
  std::vector<std::string> log;
  std::vector<UndoRecord> undoSteps;
  test::TestPrompter prompter;
  MemorySettingsStore store;
  RecordedShell shell;
  MidiOut midi;
  RecordingMidiSink sent;
  QWidget main;
  std::vector<std::string> modals;
  // What a modal window does while it is shown; the window is given.
  std::function<int(QWidget&)> onModal;
};

// A program folder with Data/BuiltInChords.txt and the English language as the current one.
class ChordProgramFolder : public ProgramFolderForTest {
 public:
  ChordProgramFolder() {
    std::filesystem::copy_file(ShippedBuiltInTable(), Data() / "BuiltInChords.txt");
    std::filesystem::copy_file(std::filesystem::path(FL_SOURCE_DIR) / "data" / "Languages" / "English.txt",
                               Data() / "CurrentLanguage.txt");
  }
};

// Timers on a clock of the test's own.
class ManualTimers {
 public:
  ManualTimers() : scheduler_(clock_) { before_ = SetDefaultTickScheduler(&scheduler_); }
  ~ManualTimers() { SetDefaultTickScheduler(before_); }
  void Advance(double ms) {
    scheduler_.Advance(ms);
    QCoreApplication::sendPostedEvents();
  }

 private:
  ManualClock clock_;
  ManualTickScheduler scheduler_;
  TickScheduler* before_ = nullptr;
};

}  // namespace fl::chordtest
