// The export window's picture and wave panels: its texts, the wave options kept in the settings,
// the pictures written, and a recording from its start to the file it leaves.
#include <gtest/gtest.h>

#include <QImage>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "document/songlists.h"
#include "exchange/qt/kvex_frmexport.h"
#include "exchange/qt/kvex_frmprogress.h"
#include "languageconformance.h"
#include "platform/midiout.h"
#include "platform/waverecordercapture.h"
#include "printingtest.h"
#include "testprompter.h"

namespace fl::exportwindow_tests {

namespace fs = std::filesystem;

// A capture device that notes what it is told and saves a small file.
class FakeCapture : public WaveCaptureDevice {
 public:
  // Each command only appends its name to calls, so a test can compare the whole order in which
  // the window drives the device, such as close all, open, seek, set, record and then stop, save,
  // close.
  void CloseAll() override { calls.push_back("close all"); }
  void OpenNew() override { calls.push_back("open"); }
  void SeekToStart() override { calls.push_back("seek"); }
  // Keeps the format so that Format() returns it and a test can compare it with the options chosen
  // in the window.
  void SetFormat(const WaveFormat& f) override {
    format = f;
    calls.push_back("set");
  }
  void Record() override { calls.push_back("record"); }
  void Stop() override { calls.push_back("stop"); }
  // The path is noted before any failure, so a test can still name the file the capture was meant
  // to go to; an empty saveFailure writes a small file whose text a test reads back from the copy.
  std::string Save(const std::string& path) override {
    calls.push_back("save");
    savedTo = path;
    if (!saveFailure.empty()) return saveFailure;
    std::ofstream(path, std::ios::binary) << "RIFF-recording";
    return {};
  }
  void Close() override { calls.push_back("close"); }
  // Fixed answers, whatever commands came before.
  std::string Mode() const override { return "stopped"; }
  std::int64_t PositionMs() const override { return 1500; }
  WaveFormat Format() const override { return format; }

  // Names of the commands in the order they arrived.
  std::vector<std::string> calls;
  WaveFormat format;
  std::string savedTo;
  // Empty lets Save write its file; any other text is returned as the failure and nothing is
  // written.
  std::string saveFailure;
};

// A prompter that lets a test look at the window while a message waits for the user.
class WatchingPrompter : public test::TestPrompter {
 public:
  using ScriptedPrompter::message;
  // Runs whileShown before the scripted answer, so a test sees the window as it stands while the
  // message is still open.
  PromptAnswer message(const std::string& text, const std::string& title, PromptButtons buttons, PromptIcon icon,
                       PromptAnswer defaultButton) override {
    if (whileShown) whileShown();
    return TestPrompter::message(text, title, buttons, icon, defaultButton);
  }
  // Left empty, the message is answered with no extra look.
  std::function<void()> whileShown;
};

// Holds one window with fake collaborators, a temporary folder and records of the callbacks, all
// torn down when the test's scope ends.
struct Window {
  // The window reads its texts when it loads: from an empty program folder, so that it keeps the
  // short texts set below.
  ScopedProgramFolder program;
  // Named by the process id; the destructor removes it with all the pictures and recordings
  // written inside.
  fs::path folder = fs::temp_directory_path() / ("fl-export-qt-" + std::to_string(::getpid()));
  // Five bars, so the bar boxes run from 1 to 5 and a bar export writes five pictures.
  Document doc = test::PrintSong(5);
  EditState edit;
  WatchingPrompter ask;
  MemorySettingsStore store;
  FakeCapture fake;
  // Copied into the context by Open, so a test that wants another device must set this before
  // Open.
  WaveCaptureDevice* capture = &fake;
  // Set by PlayTab and cleared by StopTab; a test clears it by hand to end the playback before a
  // timer tick.
  bool playing = false;
  // Callback names in call order: play with its bars, stop, main shown or hidden, drawn.
  std::vector<std::string> calls;
  std::unique_ptr<kvex_frmExport> window;

  // The Data folder must exist because TempFolder hands it to the window as the place where
  // recordings are first saved.
  Window() { fs::create_directories(folder / "Data"); }
  ~Window() { fs::remove_all(folder); }
  // Builds a fresh window each call; stored settings and the edit state must be set before this,
  // because Form_Load reads them.
  kvex_frmExport& Open() {
    ExportContext c{doc, ask, [] { return MidiExportSettings{}; }};
    c.Edit = &edit;
    c.Store = &store;
    c.Frame = [] { return test::DefaultFrame(); };
    c.Capture = capture;
    // Receives the bar range as the window passes it, zero based: bars 2 to 2 arrive as "play 1
    // 1".
    c.PlayTab = [this](std::int16_t a, std::int16_t b) {
      calls.push_back("play " + std::to_string(a) + " " + std::to_string(b));
      playing = true;
    };
    c.StopTab = [this] {
      calls.push_back("stop");
      playing = false;
    };
    c.Playing = [this] { return playing; };
    c.TempFolder = [this] { return folder / "Data"; };
    c.ShowMainWindow = [this](bool v) { calls.push_back(v ? "main shown" : "main hidden"); };
    c.AfterPictureExport = [this] { calls.push_back("drawn"); };
    window = std::make_unique<kvex_frmExport>(nullptr, std::move(c));
    window->str_PleaseSelectDestFile = "choose a file";
    window->str_Error = "Error";
    window->str_CantSave1 = "cannot save '";
    window->str_CantSave2 = "'";
    window->str_ToBarMustBeLess = "from after to";
    window->str_ErrorInWavExport = "no wave: ";
    window->str_RecordingSaved = "saved:";
    window->str_Done = "Done";
    window->Form_Load();
    return *window;
  }
  // The default "-" tells a missing key apart from a value stored as empty, as with WFN.
  std::string Stored(const char* key) { return store.get(kSettingsApplication, "WavExport", key, "-"); }
};

TEST(kvex_frmExport, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmExport", [] {
    // Static, so the song, prompter and edit state outlive the lambda while the returned window
    // still uses them.
    static Document doc = test::PrintSong(2);
    static test::TestPrompter ask;
    static EditState edit;
    // No MIDI settings function: this test only loads the texts.
    ExportContext c{doc, ask, {}};
    c.Edit = &edit;
    auto window = std::make_unique<kvex_frmExport>(nullptr, std::move(c));
    window->Form_Load();
    return window;
  });
}

TEST(kvex_frmProgress, TakesItsTextsFromTheLanguageFileAndFillsWithinItsOutline) {
  ExpectLanguageConformance("kvex_frmProgress", [] {
    auto window = std::make_unique<kvex_frmProgress>(nullptr);
    window->Form_Load();
    return window;
  });
  // Shape1 is the outline and Shape2 the fill drawn inside it.
  kvex_frmProgress progress(nullptr);
  progress.SetFillWidth(progress.Shape1->width() / 2);
  // The fill starts one pixel inside the outline's left edge.
  EXPECT_EQ(progress.Shape2->x(), progress.Shape1->x() + 1);
  EXPECT_NEAR(progress.Shape2->width(), progress.Shape1->width() / 2, 2);
  // Ten times the outline's width must be held at the outline's right edge.
  progress.SetFillWidth(10 * progress.Shape1->width());
  EXPECT_LE(progress.Shape2->geometry().right(), progress.Shape1->geometry().right());
}

TEST(kvex_frmExport, TheBarBoxesSpanTheSongAndTheOptionsComeFromTheSettings) {
  {
    Window t;
    kvex_frmExport& w = t.Open();
    // The bar boxes run from 1 to the song's five bars, from the first bar to the last.
    EXPECT_EQ(w.wavFromBar->Min(), 1);
    EXPECT_EQ(w.wavFromBar->Max(), 5);
    EXPECT_EQ(w.wavFromBar->Value(), 1);
    EXPECT_EQ(w.wavToBar->Value(), 5);
    // Nothing stored: 11025 samples a second, mono, 16 bits, and those options chosen.
    EXPECT_TRUE(w.optRate11025->isChecked());
    EXPECT_TRUE(w.optMono->isChecked());
    EXPECT_TRUE(w.opt16bits->isChecked());
    w.optRate22050->setChecked(true);
    w.optStereo->setChecked(true);
    w.opt8bits->setChecked(true);
    // Closing writes the options: 22050, 2 channels and 8 bits, with WFN empty because no wave
    // file was chosen.
    w.close();
    EXPECT_EQ(t.Stored("Rte"), "22050");
    EXPECT_EQ(t.Stored("Chl"), "2");
    EXPECT_EQ(t.Stored("Res"), "8");
    EXPECT_EQ(t.Stored("WAS"), "True");
    EXPECT_EQ(t.Stored("WFN"), "");
  }
  {
    // A rate no option offers is kept while the design's choice stays shown.
    Window t;
    // Stored before Open, since the window reads the settings when it loads.
    t.store.set(kSettingsApplication, "WavExport", "Rte", "16000");
    t.store.set(kSettingsApplication, "WavExport", "WFN", "kept");
    kvex_frmExport& w = t.Open();
    // The stored rate is used even though no option offers it, while the 44100 option stays
    // checked.
    EXPECT_EQ(w.Wave().SampleRate, 16000);
    EXPECT_TRUE(w.optRate44100->isChecked());
    // A MIDI export loads and unloads the window too: the options go back unchanged.
    t.ask.answerSaveFile(std::nullopt);
    w.MIDIExport();
    EXPECT_EQ(t.Stored("Rte"), "16000");
    EXPECT_EQ(t.Stored("WFN"), "kept");
  }
}

TEST(kvex_frmExport, ThePictureOptionsShowTheirSettings) {
  Window t;
  kvex_frmExport& w = t.Open();
  // Zero shows the picture panel; one shows the wave panel.
  w.Prepare4Export(0);
  w.show();
  EXPECT_TRUE(w.Option1->isChecked());
  EXPECT_TRUE(w.chkPageBorder->isChecked());
  // Option1 shows picGFX2 and hides picGFX; Option2 does the reverse.
  EXPECT_TRUE(w.picGFX2->isVisible());
  EXPECT_FALSE(w.picGFX->isVisible());
  w.Option2->setChecked(true);
  EXPECT_TRUE(w.picGFX->isVisible());
  EXPECT_FALSE(w.picGFX2->isVisible());
  EXPECT_EQ(w.vbPicWidth->Value(), 600);
  EXPECT_EQ(w.vbPicHeight->Max(), 1000);
}

TEST(kvex_frmExport, TheBrowseButtonsAskForTheirKindOfFile) {
  Window t;
  kvex_frmExport& w = t.Open();
  t.ask.answerSaveFile("/out/Song.BMP");
  // Command1 browses for the picture name and Command4 for the wave file.
  w.Command1_Click();
  EXPECT_EQ(w.Text1->text().toStdString(), "/out/Song.BMP");
  EXPECT_EQ(t.ask.shown().back().file.Filter, "Bitmap Files|*.BMP");
  EXPECT_EQ(t.ask.shown().back().file.DefaultExtension, "BMP");
  EXPECT_TRUE(t.ask.shown().back().file.ConfirmOverwrite);
  t.ask.answerSaveFile("/out/take.WAV");
  w.Command4_Click();
  EXPECT_EQ(w.Text2->text().toStdString(), "/out/take.WAV");
  EXPECT_EQ(t.ask.shown().back().file.Filter, "Wave Files|*.WAV");
  EXPECT_EQ(t.ask.shown().back().file.DefaultExtension, "WAV");
  // A cancelled question leaves the names as they were.
  t.ask.answerSaveFile(std::nullopt).answerSaveFile(std::nullopt);
  w.Command1_Click();
  w.Command4_Click();
  EXPECT_EQ(w.Text1->text().toStdString(), "/out/Song.BMP");
  EXPECT_EQ(w.Text2->text().toStdString(), "/out/take.WAV");
}

TEST(kvex_frmExport, PicturesGoIntoTheirFolderWithTheMainWindowAwayMeanwhile) {
  Window t;
  // Set before Open, so the check below shows the export leaves the cursor where it was.
  t.edit.CursorString = 4;
  kvex_frmExport& w = t.Open();
  w.Prepare4Export(0);
  // Without a destination: the message, and the window stays.
  t.ask.answer(PromptAnswer::OK);
  w.cmdExportBitmap_Click();
  EXPECT_EQ(t.ask.shown().back().text, "choose a file");
  EXPECT_EQ(t.ask.shown().back().icon, PromptIcon::Information);
  // Refused before anything starts: the main window is never hidden.
  EXPECT_TRUE(t.calls.empty());

  const fs::path out = t.folder / "Song.BMP";
  w.Text1->setText(QString::fromStdString(out.string()));
  // Option2 exports bar pictures, here at 320 by 200 whatever the page size.
  w.Option2->setChecked(true);
  w.vbPicWidth->SetValue(320);
  w.vbPicHeight->SetValue(200);
  w.cmdExportBitmap_Click();
  // The main window is hidden for the drawing, shown again, and only then is AfterPictureExport
  // called.
  EXPECT_EQ(t.calls, (std::vector<std::string>{"main hidden", "main shown", "drawn"}));
  EXPECT_EQ(t.edit.CursorString, 4);
  EXPECT_EQ(t.edit.RelayoutNeeded, 1);
  for (int n = 1; n <= 5; ++n) {
    // Read back as real bitmaps, so these are the window's own files rather than a recording
    // sink's.
    const QImage picture(QString::fromStdString((out / ("Bar " + std::to_string(n) + ".bmp")).string()), "BMP");
    ASSERT_FALSE(picture.isNull()) << n;
    EXPECT_EQ(picture.size(), QSize(320, 200));
  }

  // The same name again: the folder is there, and the export says so.
  Window again;
  kvex_frmExport& second = again.Open();
  second.Text1->setText(QString::fromStdString(out.string()));
  again.ask.answer(PromptAnswer::OK);
  second.cmdExportBitmap_Click();
  ASSERT_EQ(again.ask.shown().size(), 1u);
  // rfind from position 0 checks that the message begins with the name in quotes.
  EXPECT_EQ(again.ask.shown()[0].text.rfind("cannot save '" + out.string() + "'", 0), 0u);
  EXPECT_EQ(again.ask.shown()[0].icon, PromptIcon::Critical);
  // Even a failed export hides and shows the main window and calls AfterPictureExport.
  EXPECT_EQ(again.calls, (std::vector<std::string>{"main hidden", "main shown", "drawn"}));
}

TEST(kvex_frmExport, PagePicturesAreThePagesSize) {
  Window t;
  kvex_frmExport& w = t.Open();
  const fs::path out = t.folder / "Pages.BMP";
  w.Text1->setText(QString::fromStdString(out.string()));
  w.cmdExportBitmap_Click();
  const QImage page(QString::fromStdString((out / "Page 1.bmp").string()), "BMP");
  ASSERT_FALSE(page.isNull());
  // The default choice is page pictures at the page's size; five bars fill only one page.
  EXPECT_EQ(page.size(), QSize(815, 1184));
  EXPECT_FALSE(fs::exists(out / "Page 2.bmp"));
}

TEST(kvex_frmExport, ARecordingRunsUntilThePlaybackEndsAndIsSavedToItsFile) {
  Window t;
  kvex_frmExport& w = t.Open();
  // Shows the wave panel so its controls can be checked for visibility.
  w.Prepare4Export(1);
  w.show();
  // Refusals first: no file, then a first bar after the last.
  t.ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  w.Command2_Click();
  EXPECT_EQ(t.ask.shown().back().text, "choose a file");
  const fs::path out = t.folder / "take.WAV";
  w.Text2->setText(QString::fromStdString(out.string()));
  w.wavFromBar->SetValue(4);
  w.wavToBar->SetValue(3);
  w.Command2_Click();
  EXPECT_EQ(t.ask.shown().back().text, "from after to");
  EXPECT_EQ(t.ask.shown().back().icon, PromptIcon::Critical);
  // Neither refusal touches the capture device.
  EXPECT_TRUE(t.fake.calls.empty());

  // Bars 2 to 2: that one bar, bar index 1 for the playback.
  w.wavFromBar->SetValue(2);
  w.wavToBar->SetValue(2);
  w.optRate8000->setChecked(true);
  w.Command2_Click();
  // The device is readied in this order before recording starts, with playback started only after.
  EXPECT_EQ(t.fake.calls, (std::vector<std::string>{"close all", "open", "seek", "set", "record"}));
  // 8000 from the chosen option, with mono and 16 bits kept from the defaults.
  EXPECT_EQ(t.fake.format, (WaveFormat{8000, 1, 16}));
  EXPECT_EQ(t.calls, (std::vector<std::string>{"play 1 1"}));
  EXPECT_FALSE(w.picExport[1]->isEnabled());
  EXPECT_TRUE(w.picRecordingWav->isVisible());
  EXPECT_TRUE(w.tmrWav->isActive());
  // The timer polls Playing every 100 ms to find the end of the playback.
  EXPECT_EQ(w.tmrWav->interval(), 100);

  w.tmrWav_Timer();  // still playing: nothing
  EXPECT_EQ(t.fake.calls.size(), 5u);
  t.playing = false;
  t.ask.answer(PromptAnswer::OK);
  // Playback has ended: the tick stops and saves to the temporary folder, closes the device,
  // copies the file to its destination, removes the temporary file and reports.
  w.tmrWav_Timer();
  EXPECT_EQ(t.fake.calls,
            (std::vector<std::string>{"close all", "open", "seek", "set", "record", "stop", "save", "close"}));
  EXPECT_EQ(fs::path(t.fake.savedTo).parent_path(), t.folder / "Data");
  EXPECT_FALSE(fs::exists(t.fake.savedTo)) << "the temporary file goes once it is copied";
  std::ifstream in(out, std::ios::binary);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "RIFF-recording");
  EXPECT_EQ(t.ask.shown().back().text, "saved: " + out.string());
  EXPECT_EQ(t.ask.shown().back().title, "Done");
  EXPECT_FALSE(w.tmrWav->isActive());
  EXPECT_FALSE(w.isVisible());
  // The options are stored once the recording ends.
  EXPECT_EQ(t.Stored("Rte"), "8000");
}

TEST(kvex_frmExport, ARecordingThatDoesNotReachItsFileIsNeverReportedAsSaved) {
  struct Row {
    const char* what;
    std::string saveFailure;
    bool destinationMissing;
  };
  const Row rows[] = {{"the capture is not saved", "the disk is full", false},
                      {"the copy does not reach its folder", "", true}};
  for (const Row& r : rows) {
    Window t;
    t.fake.saveFailure = r.saveFailure;
    kvex_frmExport& w = t.Open();
    // The missing folder "none" makes the copy fail after the capture itself was saved.
    const fs::path out = r.destinationMissing ? t.folder / "none" / "take.wav" : t.folder / "take.wav";
    w.Text2->setText(QString::fromStdString(out.string()));
    w.Command2_Click();
    t.playing = false;
    t.ask.answer(PromptAnswer::OK);
    w.tmrWav_Timer();
    ASSERT_EQ(t.ask.shown().size(), 1u) << r.what;
    // The message names the step that failed: the temporary file when the capture is not saved,
    // the destination when the copy fails.
    const std::string named = r.destinationMissing ? out.string() : t.fake.savedTo;
    EXPECT_EQ(t.ask.shown()[0].text.rfind("no wave: " + named, 0), 0u) << r.what << ": " << t.ask.shown()[0].text;
    EXPECT_EQ(t.ask.shown()[0].icon, PromptIcon::Critical);
    // No destination file is left in either case.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(w.tmrWav->isActive());
  }
}

TEST(kvex_frmExport, TheRecordingTimerIsOffWhileTheEndOfARecordingIsReported) {
  // A message waits for the user in an event loop of its own: a tick of a timer still running would
  // save the recording once more and show its message over the first.
  struct Row {
    const char* what;
    std::string saveFailure;
    bool destinationMissing;
  };
  const Row rows[] = {{"saved", "", false}, {"the capture is not saved", "the disk is full", false},
                      {"the copy does not reach its folder", "", true}};
  for (const Row& r : rows) {
    Window t;
    t.fake.saveFailure = r.saveFailure;
    kvex_frmExport& w = t.Open();
    const fs::path out = r.destinationMissing ? t.folder / "none" / "take.wav" : t.folder / "take.wav";
    w.Text2->setText(QString::fromStdString(out.string()));
    w.Command2_Click();
    std::vector<bool> runningWhileShown;
    // Notes the timer's state each time a message is shown.
    t.ask.whileShown = [&] { runningWhileShown.push_back(w.tmrWav->isActive()); };
    t.playing = false;
    t.ask.answer(PromptAnswer::OK);
    w.tmrWav_Timer();
    // Exactly one message, shown with the timer already stopped.
    EXPECT_EQ(runningWhileShown, std::vector<bool>{false}) << r.what;
    EXPECT_EQ(std::count(t.fake.calls.begin(), t.fake.calls.end(), "save"), 1) << r.what;
  }
}

TEST(kvex_frmExport, StopEndsThePlaybackAndClosingWhileRecordingSavesNothing) {
  Window t;
  kvex_frmExport& w = t.Open();
  w.Prepare4Export(1);
  w.show();
  w.Text2->setText(QString::fromStdString((t.folder / "take.wav").string()));
  w.Command2_Click();
  // Command7 stops the playback; the panel returns to its idle look while the timer keeps running.
  w.Command7_Click();
  EXPECT_EQ(t.calls.back(), "stop");
  EXPECT_FALSE(w.picRecordingWav->isVisible());
  EXPECT_TRUE(w.picExport[1]->isEnabled());
  EXPECT_TRUE(w.tmrWav->isActive()) << "the timer's next tick saves what was recorded";

  Window u;
  kvex_frmExport& x = u.Open();
  x.Text2->setText(QString::fromStdString((u.folder / "take.wav").string()));
  x.Command2_Click();
  // Closing during a recording closes the device without saving and stops the timer, but leaves
  // the playback going.
  x.close();
  EXPECT_EQ(u.fake.calls.back(), "close");
  EXPECT_EQ(std::count(u.fake.calls.begin(), u.fake.calls.end(), "save"), 0);
  EXPECT_FALSE(x.tmrWav->isActive());
  EXPECT_TRUE(u.playing) << "the playback goes on";
}

TEST(kvex_frmExport, TheProgramsOwnPlaybackBecomesTheWaveFile) {
  // The capture device of the program on the messages that the playback sends.
  Window t;
  MidiOut out;
  ManualClock clock;
  // The capture device receives the MIDI messages through the sink attached here and takes its
  // time from the manual clock.
  PlaybackWaveCapture capture([&](MidiSink* sink) { out.SetRecordingSink(sink); }, clock);
  t.capture = &capture;
  kvex_frmExport& w = t.Open();
  const fs::path file = t.folder / "played.wav";
  w.Text2->setText(QString::fromStdString(file.string()));
  w.optStereo->setChecked(true);
  w.opt8bits->setChecked(true);
  w.optRate22050->setChecked(true);
  w.Command2_Click();
  out.SendMidiMessage(0x90, 57, 110);
  // The two advances total 500,000,000, which the size check below takes as half a second of
  // sound.
  clock.Advance(400'000'000);
  out.SendMidiMessage(0x80, 57, 0);
  clock.Advance(100'000'000);
  t.playing = false;
  t.ask.answer(PromptAnswer::OK);
  w.tmrWav_Timer();
  EXPECT_EQ(t.ask.shown().back().title, "Done");
  std::ifstream in(file, std::ios::binary);
  std::string header(44, '\0');
  in.read(header.data(), 44);
  // Bytes 0 and 8 of a standard 44-byte WAV header hold "RIFF" and "WAVE"; byte 22 starts the
  // channel count and byte 34 the bits per sample.
  EXPECT_EQ(header.substr(0, 4), "RIFF");
  EXPECT_EQ(header.substr(8, 4), "WAVE");
  EXPECT_EQ(static_cast<unsigned char>(header[22]), 2u) << "stereo";
  EXPECT_EQ(static_cast<unsigned char>(header[34]), 8u) << "8 bits";
  // Half a second at 22050 frames a second, two bytes a frame for stereo at 8 bits, gives 22050
  // data bytes, within 4.
  EXPECT_NEAR(static_cast<double>(fs::file_size(file) - 44), 0.5 * 22050 * 2, 4);
}

}  // namespace fl::exportwindow_tests
