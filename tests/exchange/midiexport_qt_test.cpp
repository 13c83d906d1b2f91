// The export window's MIDI panel: its caption, the file it asks for and writes, and the messages of
// a missing or unwritable file.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/qt/kvex_frmexport.h"
#include "midiexporttest.h"
#include "testprompter.h"

namespace fl::midiexportwindow_tests {

// Fixture shared by the window tests. It holds a one-track, two-bar song, a scripted prompter and
// a folder under the temp directory that the destructor deletes. The window is built on these,
// with a settings callback that always returns 96 ticks per quarter.
struct Window {
  Document doc = test::ExportSong(1, 2);
  test::TestPrompter ask;
  // The process id in the folder name keeps two test runs started at the same time from writing
  // into each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fl-midiexport-qt-" + std::to_string(::getpid()));
  std::unique_ptr<kvex_frmExport> window;
  Window() {
    std::filesystem::create_directories(folder);
    // The first bar gets a quarter note, so the export writes real notes and not just an empty
    // track.
    test::BeatsOf(doc, 0, 0) = {test::Frets(2, {{0, "3"}})};
    MidiExportSettings settings;
    settings.TicksPerQuarter = 96;
    // The lambda captures the settings by value, so the export reads 96 ticks per quarter whenever
    // it calls the callback. The test on the written file checks that value.
    window = std::make_unique<kvex_frmExport>(nullptr, ExportContext{doc, ask, [settings] { return settings; }});
    // The captions and message texts are set to fixed strings here, so the tests can compare
    // prompts and titles against literal values.
    window->str_BMPExport = "Bitmap";
    window->str_WAVExport = "Wave";
    window->str_MIDExport = "MIDI";
    window->str_PleaseSelectDestFile = "choose a file";
    window->str_Error = "Error";
    window->str_CantSave1 = "cannot save '";
    window->str_CantSave2 = "'";
  }
  ~Window() { std::filesystem::remove_all(folder); }
  kvex_frmExport& w() { return *window; }
};

// Kinds 0, 1 and 2 select the Bitmap, Wave and MIDI panels in that order. For each kind, panel k
// must be hidden exactly when k is not the kind just prepared.
TEST(kvex_frmExport, EachKindShowsItsPanelAloneUnderItsCaption) {
  Window t;
  const char* captions[] = {"Bitmap", "Wave", "MIDI"};
  for (int kind = 0; kind < 3; ++kind) {
    t.w().Prepare4Export(kind);
    EXPECT_EQ(t.w().windowTitle().toStdString(), captions[kind]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t.w().picExport[static_cast<std::size_t>(k)]->isHidden(), k != kind);
  }
}

TEST(kvex_frmExport, MIDIExportAsksForTheFileWritesItAndCloses) {
  Window t;
  t.w().Prepare4Export(2);
  // The name set here comes back as the suggested file name in the save question, as the test
  // checks below.
  t.w().SetMidiFileName("/songs/riff.mid");
  const std::string path = (t.folder / "riff.mid").string();
  // The answer is queued before the export runs, so the prompter returns this path when the window
  // asks for a file.
  t.ask.answerSaveFile(path);
  // The window is shown first, so the hidden window checked below shows that a finished export
  // closes it.
  t.w().show();
  t.w().MIDIExport();
  const FileQuestion& q = t.ask.shown().back().file;
  EXPECT_EQ(q.FileName, "/songs/riff.mid");
  EXPECT_EQ(q.Filter, "Midi Files|*.mid");
  EXPECT_EQ(q.DefaultExtension, "mid");
  EXPECT_TRUE(q.ConfirmOverwrite);
  EXPECT_EQ(t.w().Text4->text().toStdString(), path);
  EXPECT_FALSE(t.w().isVisible());
  const MidiFile back = ReadMidiFile(path);
  ASSERT_EQ(back.Tracks.size(), 2u);
  EXPECT_EQ(back.TicksPerQuarter, 96) << "the settings of the context";

  // A cancelled question writes nothing and says nothing.
  std::filesystem::remove(path);
  // A nullopt answer stands for the user cancelling the save question.
  t.ask.answerSaveFile(std::nullopt);
  t.w().MIDIExport();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(t.ask.pending(), 0u);
}

TEST(kvex_frmExport, AMissingOrUnwritableFileIsReported) {
  Window t;
  // This OK answers the information message that Command5_Click raises when no destination file
  // has been chosen.
  t.ask.answer(PromptAnswer::OK);
  t.w().Command5_Click();
  EXPECT_EQ(t.ask.shown().back().text, "choose a file");
  EXPECT_EQ(t.ask.shown().back().title, "Error");
  EXPECT_EQ(t.ask.shown().back().icon, PromptIcon::Information);

  // The "no folder" directory is never created, so writing into it has to fail.
  const std::string nowhere = (t.folder / "no folder" / "x.mid").string();
  t.ask.answerSaveFile(nowhere);
  t.ask.answer(PromptAnswer::OK);
  t.w().MIDIExport();
  // rfind with position 0 tests for a prefix: the message must start with the two fixed parts
  // around the path and a newline. Whatever reason follows is not checked.
  EXPECT_EQ(t.ask.shown().back().text.rfind("cannot save '" + nowhere + "'\n", 0), 0u) << t.ask.shown().back().text;
  EXPECT_EQ(t.ask.shown().back().icon, PromptIcon::Critical);
}

}  // namespace fl::midiexportwindow_tests
