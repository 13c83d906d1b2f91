// The scale editor: its chart (lines, numbers, dots, clicks) and its Save and Delete commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "render/recordingcanvas.h"
#include "scalestest.h"
#include "testprompter.h"
#include "tools/scales/scaleeditor.h"
#include "tools/scales/scalemanager.h"

namespace fl {
namespace {

std::vector<double> HorizontalLineYs(const RecordingCanvas& canvas, double fromX) {
  std::vector<double> ys;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Line && c.Args[1] == c.Args[3] && c.Args[0] == fromX && c.Args[2] == 198) ys.push_back(c.Args[1]);
  }
  return ys;
}

std::vector<std::string> Prints(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print) out.push_back(c.Text + "@" + CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
  }
  return out;
}

TEST(ScaleEditorChart, StringLinesNumbersAndNamesFollowTheStringCount) {
  struct Case {
    int n;
    std::vector<double> lines;
    double numbersY;
  };
  const Case cases[] = {
      {6, {22, 35, 48, 61, 74, 87}, 94},
      {7, {22, 33, 44, 55, 66, 77, 88}, 95},
      {4, {22, 42, 62, 82}, 89},
      {5, {22, 38, 54, 70, 86}, 93},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas(217, 129);
    EditorChart chart;
    chart.Strings = c.n;
    DrawTheScale(canvas, chart, false);
    EXPECT_EQ(HorizontalLineYs(canvas, 30), c.lines) << c.n;
    const std::vector<std::string> prints = Prints(canvas);
    ASSERT_EQ(prints.size(), static_cast<std::size_t>(c.n + 7));
    EXPECT_EQ(prints[0], "E@7,19");
    EXPECT_EQ(prints[static_cast<std::size_t>(c.n)], " 0 @25," + CoordinateText(c.numbersY));
    EXPECT_EQ(prints.back(), " 6 @193," + CoordinateText(c.numbersY));
  }
}

TEST(ScaleEditorChart, DotsOnTheStringsInUseAndTheRealFretsWhilePlaying) {
  EditorChart chart;
  chart.Strings = 5;
  chart.Cells[1][1] = true;  // string 1, position 1
  chart.Cells[6][4] = true;
  chart.Cells[0][5] = true;  // a hidden string: kept, not drawn
  RecordingCanvas canvas(217, 129);
  DrawTheScale(canvas, chart, false);
  std::vector<std::string> circles;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Circle) {
      circles.push_back(CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]) + " r" + CoordinateText(c.Args[2]) +
                        " " + ColourText(c.Color) + " fill " + ColourText(c.FillColor));
    }
  }
  EXPECT_EQ(circles, (std::vector<std::string>{"58,37 r6 0x00008000 fill 0x00008000", "58,37 r5 0x0000C000 fill 0x0000C000",
                                               "198,85 r6 0x00008000 fill 0x00008000", "198,85 r5 0x0000C000 fill 0x0000C000"}));
  // While editing the nut stands at x = 28.
  EXPECT_EQ(HorizontalLineYs(canvas, 28).size(), 0u);
  int nut = 0;
  for (const CanvasCall& c : canvas.Calls()) nut += c.Op == CanvasCall::Kind::Line && c.Args[0] == 28 && c.Args[2] == 28 ? 1 : 0;
  EXPECT_EQ(nut, 1);

  // Key A with "Octave Up" while a note plays: frets 17 to 23 and no nut.
  chart.KeyIndex = 5;
  chart.OctaveShift = 12;
  canvas.Clear();
  DrawTheScale(canvas, chart, true);
  const std::vector<std::string> prints = Prints(canvas);
  EXPECT_EQ(prints[5], " 17 @25,93");
  EXPECT_EQ(prints[11], " 23 @193,93");
  nut = 0;
  for (const CanvasCall& c : canvas.Calls()) nut += c.Op == CanvasCall::Kind::Line && c.Args[0] == 28 ? 1 : 0;
  EXPECT_EQ(nut, 0);
  // In the key of E the nut stays while playing.
  chart.KeyIndex = 0;
  canvas.Clear();
  DrawTheScale(canvas, chart, true);
  nut = 0;
  for (const CanvasCall& c : canvas.Calls()) nut += c.Op == CanvasCall::Kind::Line && c.Args[0] == 28 && c.Args[2] == 28 ? 1 : 0;
  EXPECT_EQ(nut, 1);
}

TEST(ScaleEditorChart, AClickPicksTheNearestCell) {
  struct Case {
    double x, y;
    int n;
    std::optional<EditorCell> cell;
  };
  const Case cases[] = {
      {58, 35, 6, EditorCell{1, 1}},
      {44, 22, 6, EditorCell{0, 0}},   // half-way between positions 0 and 1: the even one
      {72, 22, 6, EditorCell{0, 2}},   // half-way between 1 and 2
      {5, 87, 6, EditorCell{5, 0}},    // left of the first position line
      {215, 22, 6, EditorCell{0, 6}},  // right of the last
      {100, 0, 6, EditorCell{0, 2}},   // above the top string; 70 / 28 = 2.5 gives the even position
      {114, 91, 6, EditorCell{5, 3}},  // rows count from y = 20: (91 − 20) / 13 is below 5.5
      {114, 92, 6, std::nullopt},      // more than half a row below the lowest string
      {114, 88, 7, EditorCell{6, 3}},
      {114, 82, 4, EditorCell{3, 3}},
      {114, 95, 4, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(EditorCellAt(c.x, c.y, c.n), c.cell) << c.x << "," << c.y << " n" << c.n;
}

class ScaleEditorCommands : public test::ProgramFolderTest {
 protected:
  ScaleEditorCommands() {
    std::filesystem::create_directories(ScaleFolder());
    texts.str_ScaleExists1 = "Replace '";
    texts.str_ScaleExists2 = "'?";
    texts.str_ConfirmationRequired = "Confirm";
    texts.str_CantDeleteUnsaved = "Not saved";
    texts.str_Error = "Error";
    texts.str_ConfirmDelete1 = "Delete '";
    texts.str_ConfirmDelete2 = "'?";
    managerTexts.str_CantSaveScale = "Cannot save";
    managerTexts.str_Error = "Error!";
    scale.Name = "Mine";
    scale.KeyWords = "mine";
    scale.StringsIndex = 0;
    scale.TuningTexts = {"E", "-A#", "G", "+D", "A", "E", "B"};
    scale.Cells[2][1] = true;
    scale.Cells[3][6] = true;  // a string beyond the four in use
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& s : ask.shown()) out.push_back(s.text + " | " + s.title);
    return out;
  }
  frmScaleEditorMessages texts;
  frmScaleManagerMessages managerTexts;
  test::TestPrompter ask;
  EditorScale scale;
};

TEST_F(ScaleEditorCommands, SavingKeepsHiddenCellsAndZeroesTheTuningsNotInUse) {
  EXPECT_TRUE(SaveEditorScale(ask, texts, managerTexts, scale));
  const ScaleDiagram saved = LoadScale("Mine");
  EXPECT_EQ(saved.Strings, 4);
  EXPECT_EQ(saved.Tunings, (ScaleTunings{64, 58, 55, 62, 0, 0, 0}));
  EXPECT_TRUE(saved.Values[2][1]);
  EXPECT_TRUE(saved.Values[3][6]);
  EXPECT_EQ(saved.KeyWords, "mine");
  EXPECT_TRUE(ask.shown().empty());

  // An existing name asks first; No writes nothing and the window stays.
  scale.KeyWords = "changed";
  ask.answer(PromptAnswer::No);
  EXPECT_FALSE(SaveEditorScale(ask, texts, managerTexts, scale));
  EXPECT_EQ(LoadScale("Mine").KeyWords, "mine");
  ask.answer(PromptAnswer::Yes);
  scale.StringsIndex = -1;  // nothing selected: six strings
  EXPECT_TRUE(SaveEditorScale(ask, texts, managerTexts, scale));
  EXPECT_EQ(scale.StringsIndex, 2);
  EXPECT_EQ(LoadScale("Mine").Strings, 6);
  EXPECT_EQ(LoadScale("Mine").Tunings[5], 40);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Replace 'Mine'? | Confirm", "Replace 'Mine'? | Confirm"}));
}

TEST_F(ScaleEditorCommands, ANameThatCannotBeAFileShowsTheManagersMessage) {
  for (const char* name : {"", "a/b", ".."}) {
    scale.Name = name;
    ask.answer(PromptAnswer::OK);
    EXPECT_FALSE(SaveEditorScale(ask, texts, managerTexts, scale)) << name;
  }
  EXPECT_EQ(Shown(), std::vector<std::string>(3, "Cannot save | Error!"));
  EXPECT_EQ(ask.shown().front().icon, PromptIcon::Critical);
  EXPECT_TRUE(ListLibraryFiles(ScaleFolder()).empty());
}

TEST_F(ScaleEditorCommands, AFailedWriteOverAnOlderScaleKeepsTheWindowOpen) {
  // The older "scale" stands where no new file can be made beside it, whoever runs the test: a link
  // to a file of /proc. Its replacement fails while the old one stays, so it still exists.
  const std::filesystem::path fixed = "/proc/self/status";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fixed, ec)) GTEST_SKIP() << "no /proc";
  std::filesystem::create_symlink(fixed, ScaleFolder() / "Mine", ec);
  ASSERT_FALSE(ec) << ec.message();
  ASSERT_TRUE(ScaleExists("Mine"));

  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  EXPECT_FALSE(SaveEditorScale(ask, texts, managerTexts, scale));
  // The name is fine: the message gives the reason the file could not be written, not the name's.
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Replace 'Mine'? | Confirm");
  EXPECT_EQ(shown[1].rfind("The scale \"Mine\" could not be saved: ", 0), 0u) << shown[1];
  EXPECT_EQ(shown[1].substr(shown[1].size() - 10), ". | Error!") << shown[1];
  EXPECT_GT(shown[1].size(), std::string("The scale \"Mine\" could not be saved: . | Error!").size()) << "with a reason";
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_TRUE(ScaleExists("Mine"));
}

TEST_F(ScaleEditorCommands, DeletingNeedsAFileAndAYes) {
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(DeleteEditorScale(ask, texts, "Mine"));
  ASSERT_TRUE(SaveEditorScale(ask, texts, managerTexts, scale));
  ask.answer(PromptAnswer::No).answer(PromptAnswer::Yes);
  EXPECT_FALSE(DeleteEditorScale(ask, texts, "Mine"));
  EXPECT_TRUE(ScaleExists("Mine"));
  EXPECT_TRUE(DeleteEditorScale(ask, texts, "Mine"));
  EXPECT_FALSE(ScaleExists("Mine"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Not saved | Error", "Delete 'Mine'? | Confirm", "Delete 'Mine'? | Confirm"}));
}

}  // namespace
}  // namespace fl
