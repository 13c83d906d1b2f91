// Canvas text placement, paths and files, the number test, the error box, the undo reset and the
// redraw timing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/helpers.h"
#include "render/recordingcanvas.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

TEST(CanvasText, SetFontSetsFiveFieldsAndTheColourAndKeepsStrikethrough) {
  RecordingCanvas canvas;
  canvas.Font.Strikethrough = true;
  canvas.FillStyle = kFillSolid;
  // The five flag and size fields and the fore colour are written; strikethrough and fill style
  // are left as they were.
  SetFont(canvas, true, true, "Small Fonts", 6, true, kSysHighlight);
  EXPECT_EQ(canvas.Font, (CanvasFont{"Small Fonts", 6, true, true, true, true}));
  EXPECT_EQ(canvas.ForeColor, kSysHighlight);
  EXPECT_EQ(canvas.FillStyle, kFillSolid);
  // 40000 is past the 16-bit range, so the size is stored as 32767.
  SetFont(canvas, false, false, "Arial", 40000, false, 0);  // a size past 16 bits is held at the top
  EXPECT_EQ(canvas.Font, (CanvasFont{"Arial", 32767, false, false, false, true}));

  // The print position keeps fractions and negative values as given.
  SetCurrentXY(canvas, 12.5, -20);
  canvas.Print("x");
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].ToString(),
            "Print (12.5, -20) \"x\" | font \"Arial\" 32767 strike | fore 0x00000000 | fill 0 0x00000000");

  // The measurer takes the same font.
  TextMeasurer& m = canvas.Measurer();
  m.Font.Strikethrough = true;
  // The measurer takes the same settings; its own strikethrough again survives.
  SetFont(m, false, true, "Tahoma", 7, false, 0xFF);
  EXPECT_EQ(m.Font, (CanvasFont{"Tahoma", 7, false, true, false, true}));
  EXPECT_EQ(m.ForeColor, 0xFFu);
}

// The name is what follows the last separator, either backslash or slash, even mixed in one path;
// a trailing separator leaves an empty name.
TEST(Paths, StripPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Songs\\Blues.flm", "Blues.flm"},
      {"Blues.flm", "Blues.flm"},
      {"C:\\Songs\\", ""},
      {"", ""},
      {"/home/u/Songs/Blues.flm", "Blues.flm"},
      {"/home/u/Songs/", ""},
      {"a/b\\c.flm", "c.flm"},
      {"a\\b/c.flm", "c.flm"},
  };
  for (auto [path, name] : cases) EXPECT_EQ(StripPath(path), name) << path;
}

// A folder unique to this process, holding a file, a link to it, a link to nothing, a subfolder
// and a link to that.
class FileExistsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fl-fileexists-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "song.flm") << "x";
    fs::create_symlink(dir_ / "song.flm", dir_ / "link.flm");
    fs::create_symlink(dir_ / "gone.flm", dir_ / "dangling.flm");
    fs::create_symlink(dir_ / "folder", dir_ / "folderlink");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Only regular files count, links followed: folders, links to folders, dangling links, paths
// through a file and a name with an embedded NUL all give false.
TEST_F(FileExistsTest, OnlyFilesCount) {
  const std::pair<std::string, bool> cases[] = {
      {"", false},
      {(dir_ / "folder").string(), false},
      {(dir_ / "missing.flm").string(), false},
      {(dir_ / "song.flm").string(), true},
      {(dir_ / "link.flm").string(), true},
      {(dir_ / "dangling.flm").string(), false},
      {(dir_ / "folderlink").string(), false},
      {(dir_ / "song.flm" / "below").string(), false},  // a file used as a folder
      {std::string("bad\0name", 8), false},
  };
  for (const auto& [path, exists] : cases) EXPECT_EQ(FileExists(path), exists) << path;
}

// True only when the whole text, blanks aside, reads as a number strictly above the limit; partial
// numbers, hex and a lone sign are rejected, and equal is not above.
TEST(NumberInput, IsNumberAbove) {
  const struct {
    const char* value;
    double limit;
    bool above;
  } cases[] = {
      {"12", 5, true},      {"5", 5, false},      {"letters", 5, false}, {"", 0, false},
      {" 12 ", 5, true},    {"1e3", 999, true},   {"1e3", 1000, false},  {"1,5", 1, true},
      {"1.5", 1.5, false},  {"-", -100, false},   {"0x10", 0, false},    {"12abc", 0, false},
      {"-32768", -32769, true},  // a value box's minimum − 1 stays a double
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumberAbove(c.value, c.limit), c.above) << c.value << " > " << c.limit;
  EXPECT_TRUE(IsNumberAbove(5.5, 5));
  EXPECT_FALSE(IsNumberAbove(5.0, 5));
}

// ShowError takes the one scripted answer, leaving none pending.
TEST(ErrorBox, ShowsTheMessageWithTheStopIconAndOK) {
  ScriptedPrompter prompter;
  prompter.answer(PromptAnswer::OK);
  ShowError(prompter, "Subscript out of range");
  ASSERT_EQ(prompter.shown().size(), 1u);
  const auto& shown = prompter.shown()[0];
  EXPECT_EQ(shown.text, "Subscript out of range");
  EXPECT_EQ(shown.title, "Error");
  EXPECT_EQ(shown.buttons, PromptButtons::OK);
  EXPECT_EQ(shown.icon, PromptIcon::Critical);
  EXPECT_EQ(prompter.pending(), 0u);
}

// The buffer ends with levels + 1 empty records and the slot at levels; zero or negative levels
// leave one record and slot 0, e.g. 20 gives 21 records, slot 20.
TEST(Undo, ResetUndoBufferLeavesLevelsPlusOneEmptySteps) {
  UndoRecord used;
  used.Snapshot.Info.Title = "Blues";
  used.CursorBar = 3;
  const struct {
    int levels;
    std::size_t records;
    std::int16_t slot;
  } cases[] = {{1, 2, 1}, {0, 1, 0}, {-1, 1, 0}, {-32768, 1, 0}, {20, 21, 20}};
  for (const auto& c : cases) {
    std::vector<UndoRecord> buffer(5, used);
    std::int16_t slot = 2;
    ResetUndoBuffer(buffer, slot, c.levels);
    EXPECT_EQ(buffer.size(), c.records) << c.levels;
    EXPECT_EQ(slot, c.slot) << c.levels;
    for (const UndoRecord& r : buffer) EXPECT_EQ(r, UndoRecord{}) << c.levels;
  }
}

// The draw runs once in every case; the measured time (1234.5678 ms, shown as 1234.57) is kept
// only when both settings are on, otherwise 0 is written over the −1.
TEST(RedrawTiming, KeepsTheTimeOnlyWithBothSettings) {
  const struct {
    bool hiPrecision, follow;
    double kept;
  } cases[] = {{true, true, 1234.57}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
  for (const auto& c : cases) {
    // The clock starts away from zero, so the kept time must be a difference.
    ManualClock clock(10'000);
    EditState state;
    state.RelayoutNeeded = 0;
    int draws = 0;
    double redrawTimeMs = -1;
    MeasureRedrawTime(
        state, clock,
        [&] {
          ++draws;
          EXPECT_EQ(state.RelayoutNeeded, 1);  // the timed redraw lays the pages out anew
          clock.Advance(1'234'567'800);
        },
        RedrawTimingSettings{c.hiPrecision, c.follow}, redrawTimeMs);
    EXPECT_EQ(draws, 1);
    EXPECT_DOUBLE_EQ(redrawTimeMs, c.kept) << c.hiPrecision << c.follow;
  }
}

// Runs again under the German test locale: the kept time is the number, whatever the separators.
TEST(RedrawTimingLocale, TimeDoesNotDependOnSeparators) {
  ManualClock clock;
  EditState state;
  double redrawTimeMs = 0;
  // The kept value is the rounded double, the same under any locale's separators.
  MeasureRedrawTime(state, clock, [&] { clock.Advance(1'234'560'000); }, RedrawTimingSettings{true, true},
                    redrawTimeMs);
  EXPECT_DOUBLE_EQ(redrawTimeMs, 1234.56);
}

}  // namespace
}  // namespace fl
