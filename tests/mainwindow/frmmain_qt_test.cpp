// Start-up, shutdown, the command line, the MIDI output and the diary reminder of the main window.
#include <QComboBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/widgets/picturebox.h"
#include "document/current.h"
#include "mainwindow/core/inifile.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/launcherwindows.h"
#include "playback/midicommands.h"
#include "qtfixture.h"
#include "tools/drums/drumfiles.h"
#include "tools/drums/qt/frmdrummachine.h"

namespace fl {
namespace {

using test::MainWindowTest;
using test::ReadBytes;
using test::WriteBytes;

// The 26 start-up steps in the order Form_Load runs them. Tests compare the recorded steps with
// this list, and failAt numbers count from 1 into it.
const std::vector<std::string> kStepOrder = {
    "ApplyLanguage",        "CreateDataFolder",      "TakeStartupAddress", "EnableDrawing",     "SetToolbarCaptions",
    "LoadINISettings",      "SetDisplayDefaults",    "NewSong",            "LoadAestheticSettings",
    "ShowFretboardPicture", "ShowWindow",            "ShowSplash",         "OpenCommandLineFile",
    "WriteFirstSettings",   "DrawDocument",          "DrawToolbarFrames",  "RebuildRecentFileMenu",
    "UpdateGotoPoints",     "ResetUndoBuffer",       "PlaceSplitter",      "UpdateWebsiteList",
    "LoadMIDI",             "PopulateScaleList",     "StartImportTimer",   "Form_Resize",
    "FocusDocument"};

// Splits text on CRLF into lines without their ends. The loop stops once start reaches the size,
// so a final CRLF adds no empty line. Example: "a\r\nb\r\n" gives end 1 and "a", then start 3; end
// 4 and "b", then start 6, which is the size.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A stand-in for the text-tab import window.
class FakeImport : public QWidget, public AddressImportWindow {
 public:
  // Records its calls in a static list that the tests clear themselves, so a test can read the
  // calls without reaching the form.
  void ImportHTTP() override { calls.push_back("ImportHTTP"); }
  void SetImportAddress(const std::string& address) override { calls.push_back("address " + address); }
  static inline std::vector<std::string> calls;
};

// A stand-in for the text-tab import window of File > Import.
class FakeTextImport : public QWidget, public TextImportWindow {
 public:
  void ImportASCII() override {}
  void ImportCLIPBOARD() override {}
};

// A stand-in for the band manager.
class FakeBandManager : public QWidget, public DiaryPageWindow {
 public:
  // Counts how often the diary page is shown; Diary's SetUp resets the count.
  void ShowDiaryPage() override { ++diaryShown; }
  static inline int diaryShown = 0;
};

// A tool window that will not close.
class StubbornTool : public QWidget {
 protected:
  // Ignoring every close event makes this window refuse to close, which must cancel the shutdown.
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(MainWindowTest, AFirstStartRunsEveryStepInOrderAndWritesTheSettings) {
  frmMain& w = Load();
  // MainWindowTest records the steps run and the errors written; an empty error text means no step
  // failed.
  EXPECT_EQ(steps, kStepOrder);
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Fretloom 4 - [Unsaved.flm]");
  ASSERT_NE(w.Splash(), nullptr);
  EXPECT_TRUE(w.Splash()->isVisible()) << "no command line: the splash shows";
  // The file, with the defaults, and the fonts of new songs.
  const std::vector<std::string> lines = Lines(ReadBytes(Ini()));
  const std::vector<std::string> golden = Lines(ReadBytes(test::TestData("FL4-first-start.ini")));
  ASSERT_EQ(lines.size(), 122u);
  for (int n = 1; n <= 122; ++n) {
    if (n < 75 || n > 110) {
      EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)], golden[static_cast<std::size_t>(n - 1)]) << n;
    }
  }
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "GFONTNAME", ""), "Times New Roman");
  for (const ToolbarState& t : w.Options().Toolbars) EXPECT_TRUE(t.Visible && t.Docked);
  // A first start gives one undo level.
  EXPECT_EQ(w.Undo().UndoLevels(), 1);
  EXPECT_EQ(CurrentDocument.Info.Title, "Untitled");
  EXPECT_EQ(w.focusWidget(), w.picDocument);
  // The import timer runs with a 100 ms interval even when there is no address to import.
  EXPECT_TRUE(w.tmrImport->isActive());
  EXPECT_EQ(w.tmrImport->interval(), 100);
  EXPECT_EQ(w.str_NoFiles, "(No recent files)") << "the language was applied first";
}

TEST_F(MainWindowTest, AFailingStepIsReportedAndTheLastStepsStillRun) {
  // Steps 6, 13, 18 and 22 are made to fail. Every step still runs, and each failure is reported
  // with its number and name.
  failAt = {6, 13, 18, 22};
  frmMain& w = Load();
  EXPECT_EQ(steps, kStepOrder);
  for (const char* step : {"6 (LoadINISettings)", "13 (OpenCommandLineFile)", "18 (UpdateGotoPoints)", "22 (LoadMIDI)"}) {
    EXPECT_NE(errors.str().find(step), std::string::npos) << step << "\n" << errors.str();
  }
  EXPECT_EQ(w.Undo().UndoBuffer().size(), 2u) << "step 19 ran (the defaults of step 14 give one level)";
  EXPECT_GT(w.picDocument->height(), 0) << "step 25 laid the window out";
  EXPECT_EQ(w.focusWidget(), w.picDocument) << "step 26 ran";
}

TEST_F(MainWindowTest, ASettingsFileIsReadAndNotRewrittenAtStartUp) {
  // Settings written before start-up: a hidden toolbar, an undocked one, four undo levels and one
  // recent file.
  Settings s = DefaultSettings();
  s.Toolbars[3].Visible = false;
  s.Toolbars[5].Docked = false;
  s.UndoLevels = 4;
  s.RecentFiles[0] = "/home/jo/riff.flm";
  std::ostringstream ignored;
  ASSERT_TRUE(SaveINISettings(Ini(), s, protector, ignored));
  const std::string before = ReadBytes(Ini());
  frmMain& w = Load();
  EXPECT_FALSE(w.Options().Toolbars[3].Visible) << "a hidden toolbar stays hidden";
  // An undocked toolbar gets the floating height.
  EXPECT_EQ(w.Options().Toolbars[5].Height, kFloatingToolbarHeight);
  EXPECT_EQ(w.Undo().UndoLevels(), 4);
  // The file read at start-up stays byte for byte as it was, and the store receives nothing.
  EXPECT_EQ(ReadBytes(Ini()), before);
  EXPECT_EQ(store.size(), 0u) << "no defaults written";
  // The recent menu numbers the entry and shows only its file name.
  EXPECT_EQ(w.Menus().Array("mnuFileOpenRecentItem")->Item(0)->text(), "1- riff.flm");
}

TEST_F(MainWindowTest, ADocumentOnTheCommandLineOpensWithoutTheSplash) {
  const std::string song = folder / "riff.flm";
  std::filesystem::copy_file(test::TestData("riff.flm"), song);
  // Load's argument list is the command line.
  frmMain& w = Load({song});
  EXPECT_EQ(w.Splash(), nullptr);
  EXPECT_EQ(DocumentPath, song);
  EXPECT_EQ(CurrentDocument.Info.Title, "Riff");
  EXPECT_EQ(w.windowTitle(), "Fretloom 4 - [riff.flm]");
  EXPECT_EQ(w.Options().RecentFiles, RecentFileList{}) << "an open from the command line is not entered";
  EXPECT_EQ(steps, kStepOrder);
}

TEST_F(MainWindowTest, TheCaptionNamesTheFileSaveAsWroteAtOnce) {
  frmMain& w = Load();
  const std::string song = folder / "new name.flm";
  ask.answerSaveFile(song);
  w.mnuFileSaveAs_Click();
  ASSERT_TRUE(std::filesystem::exists(song));
  EXPECT_EQ(w.windowTitle(), "Fretloom 4 - [new name.flm]");
  ask.answerSaveFile(std::nullopt);
  w.mnuFileSaveAs_Click();
  EXPECT_EQ(DocumentPath, song) << "a cancelled Save As keeps the song's file";
  EXPECT_EQ(w.windowTitle(), "Fretloom 4 - [new name.flm]");
}

TEST_F(MainWindowTest, CommandLinesThatOpenNothing) {
  const std::string legacy = folder / "old.fl4";
  WriteBytes(legacy, "Fretloom 3.6\r\nsong\r\n");
  const struct {
    std::vector<std::string> args;
    bool invalidFileBox;
    const char* error;
  } rows[] = {
      {{(folder / "missing.flm")}, false, "no such file"},
      {{legacy}, true, ""},
  };
  // Each row loads a fresh window with one argument. A missing file only writes an error, while a
  // legacy file with a header and one line fails in the reader and shows the invalid-file box,
  // answered OK. The second row's error text is empty, and find("") returns 0 on any string, so
  // that check always holds.
  for (const auto& r : rows) {
    steps.clear();
    errors.str("");
    if (r.invalidFileBox) ask.answer(PromptAnswer::OK);
    frmMain& w = Load(r.args);
    EXPECT_EQ(steps, kStepOrder);
    EXPECT_EQ(w.Splash(), nullptr);
    EXPECT_EQ(CurrentDocument.Info.Title, "Untitled");
    EXPECT_EQ(w.windowTitle(), "Fretloom 4 - [Unsaved.flm]");
    EXPECT_NE(errors.str().find(r.error), std::string::npos) << errors.str();
    if (r.invalidFileBox) {
      const std::string& text = ask.shown().back().text;
      EXPECT_EQ(text.rfind(w.str_InvalidFile, 0), 0u) << text;
      // The reader's reason says where the short file ends.
      EXPECT_NE(text.find("ends after line 2"), std::string::npos) << text;
    }
  }
  const std::string beat = folder / "groove.k4d";
  // A drum beat with only its header line is reported in the error stream, with its name and where
  // it ends, not in a box.
  WriteBytes(beat, "FL4D\r\n");
  errors.str("");
  Load({beat});
  EXPECT_NE(errors.str().find("groove.k4d: the file ends at line 2"), std::string::npos) << errors.str();
}

TEST_F(MainWindowTest, ADrumBeatOnTheCommandLineOpensInTheDrumMachine) {
  DrumBeat written;
  NewFile(written);
  // One grid hit set in a new beat is what the drum machine must show after loading the file.
  written.GridHits.Set(3, 11, true);
  const std::string beat = folder / "groove.k4d";
  WriteBytes(beat, WriteK4D(written));
  frmMain& w = Load({beat});
  auto* drums = dynamic_cast<frmDrumMachine*>(w.Forms().Find("frmDrumMachine"));
  ASSERT_NE(drums, nullptr);
  EXPECT_TRUE(drums->isVisible());
  EXPECT_TRUE(drums->Machine().Beat.GridHits.Get(3, 11));
  EXPECT_EQ(drums->Machine().FileName, beat);
  // The Drum Machine menu action stays enabled after the beat opens.
  EXPECT_TRUE(w.findChild<QAction*>("mnuToolsDrumMachine")->isEnabled());
}

TEST_F(MainWindowTest, AnOldDocumentOnTheCommandLineOpensUntitled) {
  // Version line, header, one track record, one bar record and one beat record.
  std::string text = "Fretloom 3.7\r\n";
  // The header has 11 lines, the track record 13 and the bar record 5; the title is the ninth
  // header line.
  for (const char* line : {"", "", "", "", "", "", "False", "32", "Old tune", "", "0",                 // header
                           "0", "0", "25", "Lead", "0", "100", "64", "59", "55", "50", "45", "40", "35",  // track
                           "0", "4", "4", "False", "0"}) {                                                 // bar
    text += std::string(line) + "\r\n";
  }
  // 26 beat lines follow. The first holds 3, which the reader places as the fret of the first note
  // of the first beat.
  for (int i = 0; i < 26; ++i) text += i == 0 ? "3\r\n" : "\r\n";
  const std::string legacy = folder / "old.fl4";
  WriteBytes(legacy, text);
  frmMain& w = Load({legacy});
  EXPECT_EQ(CurrentDocument.Info.Title, "Old tune");
  EXPECT_EQ(CurrentDocument.Tracks[0].Header.InstrumentName, "A. Guitar (Steel)");
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "3");
  EXPECT_EQ(DocumentPath, "") << "saved under a new name, as an FLM document";
  EXPECT_EQ(w.windowTitle(), "Fretloom 4 - [Unsaved.flm]");
}

TEST_F(MainWindowTest, AWebAddressGoesOnceToTheImportWindowAfter100ms) {
  FakeImport::calls.clear();
  // Make builds the window without running Form_Load, so the import form can be registered before
  // start-up takes the address.
  Make({"https://example.invalid/t.txt"});
  window->Forms().Register("kvex_frmASCIIImport", [](QWidget&) {
    auto form = std::make_unique<FakeImport>();
    form->setObjectName("kvex_frmASCIIImport");
    return form;
  });
  window->Form_Load();
  EXPECT_EQ(window->Splash(), nullptr);
  EXPECT_TRUE(window->ImportAddressTaken);
  EXPECT_EQ(window->ImportAddress, "https://example.invalid/t.txt");
  EXPECT_TRUE(FakeImport::calls.empty()) << "not before the timer";
  // Nothing is handed over at 60 ms. By 260 ms the 100 ms timer has fired, called ImportHTTP, set
  // the address and shown the form modal once.
  QTest::qWait(60);
  EXPECT_TRUE(FakeImport::calls.empty());
  QTest::qWait(200);
  EXPECT_EQ(FakeImport::calls, (std::vector<std::string>{"ImportHTTP", "address https://example.invalid/t.txt"}));
  EXPECT_EQ(modal, std::vector<std::string>{"kvex_frmASCIIImport"});
  // Another 150 ms brings no second hand-over, and the timer has stopped.
  QTest::qWait(150);
  EXPECT_EQ(modal.size(), 1u) << "handed over once";
  EXPECT_FALSE(window->tmrImport->isActive());
}

TEST_F(MainWindowTest, AWebAddressImportsIntoALockedSongOnlyWithItsPassword) {
  FakeImport::calls.clear();
  Make({"https://example.invalid/t.txt"});
  window->Forms().Register("kvex_frmASCIIImport", [](QWidget&) {
    auto form = std::make_unique<FakeImport>();
    form->setObjectName("kvex_frmASCIIImport");
    return form;
  });
  window->Form_Load();
  // The lock is set after Form_Load but before the timer fires, and it still takes effect, so the
  // password is checked when the timer fires.
  CurrentDocument.Info.HasPassword = kTrue;
  PasswordGiven = false;
  QTest::qWait(260);
  // The prompt came up and was cancelled: the import window never opened.
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_NE(modal[0], "kvex_frmASCIIImport");
  EXPECT_TRUE(FakeImport::calls.empty());
  // CurrentDocument is a namespace-level object, so the flag is set back for later tests.
  CurrentDocument.Info.HasPassword = kFalse;
}

TEST_F(MainWindowTest, UndoGivesBackTheTrackATextImportReplaced) {
  frmMain& w = Load();
  w.Forms().Register("kvex_frmASCIIImport", [](QWidget&) {
    auto form = std::make_unique<FakeTextImport>();
    form->setObjectName("kvex_frmASCIIImport");
    return form;
  });
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "5";
  const Document before = CurrentDocument;
  // The window replaces the track while it is up.
  w.Forms().SetModalRunner([](QWidget&) {
    CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "7";
    CurrentDocument.Tracks[0].Header.StringCount = 4;
    return 1;
  });
  // The import stores an undo step before the window runs, so Undo gives back the earlier track
  // whole.
  w.mnuFileImportTab_Click();
  ASSERT_TRUE(w.Undo().CanUndo());
  w.mnuEditUndo_Click();
  EXPECT_EQ(CurrentDocument.Tracks[0], before.Tracks[0]);

  // An import that changed nothing (cancelled, or failed) keeps no step.
  w.Forms().SetModalRunner([](QWidget&) { return 0; });
  w.Undo().Reset(w.Undo().UndoLevels());
  w.mnuFileImportClipboard_Click();
  EXPECT_FALSE(w.Undo().CanUndo());
}

TEST_F(MainWindowTest, TheMidiOutputOpensTheChosenDeviceAndSetsTheInstrument) {
  // Each row writes a device id and a bank to the settings and starts the window. It then compares
  // the device opened, the messages sent and the bytes the opened device received.
  const struct {
    std::int16_t deviceId;
    std::int16_t bank;
    std::int32_t opened;
    std::vector<MidiShortMessage> sent;
    std::vector<std::vector<int>> received;
  } rows[] = {
      {1, 127, 0, {{0xB0, 0, 127}, {0xC0, 24, 0}}, {{0xB0, 0, 127}, {0xC0, 24}}},
      {0, 128, -1, {{0xB0, 0, 128}, {0xC0, 24, 0}}, {{0xC0, 24}}},  // 128: no bank select reaches the device
      {9, 127, -1, {{0xB0, 0, 127}, {0xC0, 24, 0}}, {{0xB0, 0, 127}, {0xC0, 24}}},  // gone: the first entry
  };
  for (const auto& r : rows) {
    Settings s = DefaultSettings();
    s.OutputDeviceId = r.deviceId;
    s.OutputProgram = r.bank;
    std::ostringstream ignored;
    SaveINISettings(Ini(), s, protector, ignored);
    sink.Clear();
    devices->received.clear();
    devices->opened.clear();
    Load();
    // Ids 0 and 9 both end with device -1 opened, and id 1 with device 0.
    EXPECT_EQ(devices->opened, std::vector<std::int32_t>{r.opened}) << r.deviceId;
    EXPECT_EQ(sink.Messages(), r.sent) << r.deviceId;
    std::vector<std::vector<int>> received;
    // A program change carries two bytes, so the {0xC0, 24, 0} that is sent reaches the device as
    // {0xC0, 24}. MIDI data bytes are 7-bit, so the bank-select value 128 of the second row never
    // arrives.
    for (const auto& [id, bytes] : devices->received) {
      EXPECT_EQ(id, r.opened);
      received.emplace_back(bytes.Bytes, bytes.Bytes + bytes.Count);
    }
    EXPECT_EQ(received, r.received) << r.deviceId;
  }
  // No device at all: nothing opens, the start-up goes on.
  devices->noDevices = true;
  devices->opened.clear();
  steps.clear();
  Load();
  EXPECT_TRUE(devices->opened.empty());
  EXPECT_EQ(steps, kStepOrder);
}

class Shutdown : public MainWindowTest {
 protected:
  // Starts the window and closes the splash, then records the settings file's bytes and write
  // time.
  void SetUp() override {
    Load();
    window->Splash()->close();
    ASSERT_TRUE(std::filesystem::exists(Ini()));
    iniBefore = ReadBytes(Ini());
    // The write time is moved an hour back, so any rewrite, even with identical bytes, shows as a
    // new time.
    std::filesystem::last_write_time(Ini(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    timeBefore = std::filesystem::last_write_time(Ini());
    window->Options().UndoLevels = 5;  // so that a write would show
  }
  // True only if the bytes and the write time are unchanged and no aesthetic key reached the
  // store.
  bool Untouched() const {
    return ReadBytes(Ini()) == iniBefore && std::filesystem::last_write_time(Ini()) == timeBefore &&
           !store.contains("Fretloom4", "AESTHETIC", "DONOTCHANGE1");
  }
  std::string iniBefore;
  std::filesystem::file_time_type timeBefore;
};

TEST_F(Shutdown, CancelAtTheSaveQuestionWritesNothing) {
  // Cancel at the save question aborts Exit: the window stays open and nothing is written.
  ask.answer(PromptAnswer::Cancel);
  window->mnuFileExit_Click();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(Untouched());
}

TEST_F(Shutdown, AToolWindowThatRefusesToCloseCancelsIt) {
  window->Forms().Register("frmStubborn", [](QWidget&) { return std::make_unique<StubbornTool>(); });
  // A shown tool that ignores its close event makes close() return false after No to the save
  // question.
  window->Forms().ShowModeless("frmStubborn");
  ask.answer(PromptAnswer::No);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(Untouched());
}

TEST_F(Shutdown, NoClosesEverythingAndWritesTheSettings) {
  window->Forms().Register("frmTool", [](QWidget&) { return std::make_unique<QWidget>(); });
  QWidget* tool = window->Forms().ShowModeless("frmTool");
  ASSERT_TRUE(window->Forms().ShowModeless("frmTool") == tool) << "one instance";
  // The MIDI output is opened so the test can see the shutdown close it.
  midi->OpenMidiOut(0);
  ask.answer(PromptAnswer::No);
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(tool->isVisible());
  EXPECT_FALSE(midi->IsOpen());
  // Index 57 is the 58th line of the settings file, which holds the undo levels set in SetUp.
  EXPECT_EQ(Lines(ReadBytes(Ini()))[57], "Levels of Undo:                            |5");
  // The aesthetic values reach the store at this shutdown.
  EXPECT_EQ(store.get("Fretloom4", "AESTHETIC", "DONOTCHANGE1", ""), "0");
  EXPECT_EQ(store.get("Fretloom4", "AESTHETIC", "DONOTCHANGE2", ""), "16777215");
}

TEST_F(Shutdown, AFailedSaveKeepsTheProgramRunning) {
  // The script is Yes, then a name in a missing folder, then OK to the error. The failed save
  // keeps the window open and writes no settings.
  ask.answer(PromptAnswer::Yes).answerSaveFile((folder.path() / "no such folder" / "a.flm").string()).answer(PromptAnswer::OK);
  window->mnuFileExit_Click();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(ask.shown().back().title, window->str_Error);
  EXPECT_TRUE(Untouched());
}

class Diary : public MainWindowTest {
 protected:
  void SetUp() override {
    // Four entries: two share a date, one has a month that is not a number, and one falls on a
    // later day.
    const std::filesystem::path entries = folder.path() / "Data" / "My Diary Entries";
    std::filesystem::create_directories(entries);
    WriteBytes(entries / "Soundcheck", "2\n13\n2025\nat six\n");
    WriteBytes(entries / "broken", "March\n13\n2025\n\n");
    WriteBytes(entries / "Rehearsal", "2\n13\n2025\nbring strings\n");
    WriteBytes(entries / "next week", "2\n20\n2025\n\n");
    FakeBandManager::diaryShown = 0;
    Make();
    window->Forms().Register("frmBandManager", [](QWidget&) {
      auto form = std::make_unique<FakeBandManager>();
      form->setObjectName("frmBandManager");
      return form;
    });
  }
};

TEST_F(Diary, EachEntryDatedTodayIsOfferedUntilOneIsTaken) {
  // The first entry offered is answered No, the second Yes.
  ask.answer(PromptAnswer::No).answer(PromptAnswer::Yes);
  window->CheckDiaryForEntries();
  ASSERT_EQ(ask.shown().size(), 2u);
  // Rehearsal is asked before Soundcheck although it was written after it; the malformed entry and
  // the later one are never offered.
  EXPECT_EQ(ask.shown()[0].text, window->str_Appt1 + "Rehearsal" + window->str_Appt2);
  EXPECT_EQ(ask.shown()[0].title, window->str_Appointment);
  EXPECT_EQ(ask.shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(ask.shown()[1].text, window->str_Appt1 + "Soundcheck" + window->str_Appt2);
  EXPECT_EQ(FakeBandManager::diaryShown, 1);
  ASSERT_NE(window->Forms().Find("frmBandManager"), nullptr);
  EXPECT_TRUE(window->Forms().Find("frmBandManager")->isVisible());
}

TEST_F(Diary, NoEntryTakenUnloadsTheBandManager) {
  // With both answered No, the diary is never shown and the band manager is unloaded again.
  ask.answer(PromptAnswer::No).answer(PromptAnswer::No);
  window->CheckDiaryForEntries();
  EXPECT_EQ(FakeBandManager::diaryShown, 0);
  EXPECT_EQ(window->Forms().Find("frmBandManager"), nullptr);
}

TEST_F(Diary, TheSplashRunsTheCheckWhenItClosesWithTheSettingOn) {
  window->Form_Load();
  window->Options().CheckDiaryOnStartup = true;
  ask.answer(PromptAnswer::Yes);
  // A click closes the splash; with the setting on, closing it runs the diary check.
  QTest::mouseClick(window->Splash(), Qt::LeftButton);
  EXPECT_EQ(FakeBandManager::diaryShown, 1);
  EXPECT_EQ(ask.shown().size(), 1u) << "Yes ends the check";
}

TEST_F(MainWindowTest, TheChildrenOfTheWindowAreNamedAndPlaced) {
  // Make alone builds the children. The status panels still hold their design texts because no
  // redraw has run.
  frmMain& w = Make();
  // The status bar shows its design texts until the first redraw refreshes them.
  const char* panels[] = {"TL: 0 RL: 0", "Complete Bar", "Track 0", "Bar 0", "Beat 0", "String 0", "Page"};
  // StatusPanel counts from 1.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(w.StatusPanel(i)->text(), panels[i - 1]);
  w.Form_Load();
  const std::pair<const char*, const char*> children[] = {
      {"picDocument", "frmMainClient"}, {"VScroll1", "picDocument"},   {"HScroll1", "picDocument"},
      {"picCornerBit", "picDocument"},  {"picBottomBar", "frmMainClient"}, {"picMixTable", "picBottomBar"},
      {"VScroll2", "picMixTable"},      {"picBarFinder", "picBottomBar"}, {"VScroll3", "picBarFinder"},
      {"picFretboard", "picBarFinder"}, {"picPiano", "picBarFinder"},  {"picVSplit", "frmMainClient"},
      {"picHSplit", "frmMainClient"}};
  // Each child must sit under the parent widget named beside it.
  for (const auto& [name, parent] : children) {
    QWidget* child = w.findChild<QWidget*>(name);
    ASSERT_NE(child, nullptr) << name;
    EXPECT_EQ(child->parentWidget()->objectName(), parent) << name;
  }
  EXPECT_EQ(w.picBottomBar->height(), 96);
  // QRect::bottom() is the last row inside, so bottom() + 1 is the first row below the document,
  // where the bottom bar starts.
  EXPECT_EQ(w.picDocument->geometry().bottom() + 1, w.picBottomBar->y());
  EXPECT_EQ(w.VScroll1->x() + w.VScroll1->width(), w.picDocument->width());
  // The mix table is 530 pixels wide plus the scroll bar's hinted width plus 5.
  EXPECT_EQ(w.picMixTable->width(), 530 + w.VScroll2->sizeHint().width() + 5);
  EXPECT_EQ(w.findChild<QStatusBar*>("StatusBar1"), w.StatusBar1);
  EXPECT_EQ(w.cmbPianoDisplay->count(), 4);
}

}  // namespace
}  // namespace fl
