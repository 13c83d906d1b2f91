// The scale manager's rules: view types, the key menu, the searches, the grid's geometry, its texts,
// what a click puts into the editor, and the restore of the built-ins.
#include <gtest/gtest.h>

#include "scalestest.h"
#include "testprompter.h"
#include "tools/scales/scalemanager.h"

namespace fl {
namespace {

TEST(ScaleViewTypes, EachTypeSetsItsOwnFieldsAndKeepsTheOthers) {
  ScaleView view;
  // The last two fields, 170 and 105, are the grid cell's width and height that the geometry test
  // uses.
  SetViewType(view, 1);
  EXPECT_EQ(view.Layout, (ScaleViewLayout{95, 158, 0, 0, 32, 25, 0, 0, 170, 105}));
  SetViewType(view, 2);  // tablature only: the chart's place stays
  EXPECT_EQ(view.Layout, (ScaleViewLayout{78, 238, 0, 0, 32, 25, 22, 15, 250, 90}));
  SetViewType(view, 6);
  EXPECT_EQ(view.Layout, (ScaleViewLayout{260, 238, 22, 115, 72, 18, 22, 188, 250, 275}));
  EXPECT_EQ(view.ViewType, 6);
  SetViewType(view, 7);
  EXPECT_EQ(view.ViewType, 6);

  std::string parts;
  // Each of the types 0 to 6 shows a different mix of notation, chart and tablature, none of them
  // empty.
  for (int t = 0; t < 7; ++t) parts += std::string(ShowsNotation(t) ? "N" : "") + (ShowsChart(t) ? "C" : "") + (ShowsTab(t) ? "T" : "") + " ";
  EXPECT_EQ(parts, "N C T NT NC CT NCT ");
}

TEST(ScaleViewKeys, TheMenuStartsAtATheOffsetsAtE) {
  // Menu item i gives offset (i + 5) mod 12: item 7 gives 12 mod 12 = 0, item 6 gives 11.
  EXPECT_EQ(KeyOffsetOfMenuItem(7), 0);   // E
  EXPECT_EQ(KeyOffsetOfMenuItem(0), 5);   // A
  EXPECT_EQ(KeyOffsetOfMenuItem(6), 11);  // D#
  for (int item = 0; item < 12; ++item) EXPECT_EQ(KeyMenuItemOfOffset(KeyOffsetOfMenuItem(item)), item);
  ScaleView view;
  view.KeyOf = "Key of";
  view.KeyOffset = static_cast<std::int16_t>(KeyOffsetOfMenuItem(9));
  // Item 9 is offset 14 mod 12 = 2; the title joins the name, " - ", KeyOf, a blank and the key's
  // name.
  EXPECT_EQ(ScaleCellTitle("Major", view), "Major - Key of F#");
}

class ScaleLibrary : public test::ProgramFolderTest {
 protected:
  // Each test starts with the 38 built-ins that CreateAllScales writes.
  ScaleLibrary() { CreateAllScales(); }
};

TEST_F(ScaleLibrary, SearchesByNameKeywordsAndStrings) {
  const std::vector<std::string> names = ListLibraryFiles(ScaleFolder());
  const std::vector<std::string> minors = {"Diminished Scale HW", "Diminished Scale WH", "Harmonic Minor", "Hungarian Minor",
                                           "Lydian Dominant",     "Melodic Minor",       "Minor Pentatonic", "Natural Minor"};
  // Name search ignores case and matches any part of a name, so "Lydian Dominant" passes on "min";
  // results keep the input's order.
  for (const char* text : {"min", "MIN", "mIn"}) EXPECT_EQ(FilterScales(names, {ScaleSearchMode::Name, text}), minors) << text;
  EXPECT_EQ(FilterScales(names, {ScaleSearchMode::Name, ""}), names);
  EXPECT_EQ(FilterScales(names, {ScaleSearchMode::Keywords, "rock"}),
            (std::vector<std::string>{"Basic Pentatonic", "Blues Scale", "Major Pentatonic", "Minor Pentatonic",
                                      "Suspended Pentatonic"}));
  // The keyword text is one piece: its comma and blank must stand so in the keywords.
  EXPECT_EQ(FilterScales(names, {ScaleSearchMode::Keywords, "happy, rock"}), (std::vector<std::string>{"Major Pentatonic"}));
  // Strings mode ignores the text; all 38 built-ins pass with 6 and with 0, none with 7.
  EXPECT_TRUE(FilterScales(names, {ScaleSearchMode::Strings, "", 7}).empty());
  EXPECT_EQ(FilterScales(names, {ScaleSearchMode::Strings, "", 6}).size(), 38u);
  EXPECT_EQ(FilterScales(names, {ScaleSearchMode::Strings, "", 0}).size(), 38u);

  // A file that is no scale is listed by name and passes no search that reads it.
  test::WriteFileBytes(ScaleFolder() / "Broken rock", "nothing");
  const std::vector<std::string> all = ListLibraryFiles(ScaleFolder());
  EXPECT_EQ(FilterScales(all, {ScaleSearchMode::Name, "broken"}), (std::vector<std::string>{"Broken rock"}));
  EXPECT_EQ(FilterScales(all, {ScaleSearchMode::Keywords, "rock"}).size(), 5u);
  EXPECT_EQ(FilterScales(all, {ScaleSearchMode::Strings, "", 0}).size(), 38u);
}

TEST(ScaleGridGeometry, RowsColumnsScrollAndHits) {
  ScaleView view;
  SetViewType(view, 1);  // cells 170 × 105
  // A 700 × 367 window holds 4 columns of 170 and 3 rows of 105; 38 items over 4 columns need 10
  // rows, and the scroll reaches 8.
  const ScaleGrid g38 = ScaleGridOf(view.Layout, 4 * 170 + 20, 3 * 105 + 52, 38);
  EXPECT_EQ(g38.Columns, 4);
  EXPECT_EQ(g38.VisibleRows, 3);
  EXPECT_EQ(g38.TotalRows, 10);  // 9.5: halves to even
  EXPECT_EQ(g38.ScrollMax, 8);
  // 37 items give 9.25 rows, which comes to 9.
  EXPECT_EQ(ScaleGridOf(view.Layout, 4 * 170 + 20, 3 * 105, 37).TotalRows, 9);
  // A window smaller than one cell still gets one column and one visible row.
  EXPECT_EQ(ScaleGridOf(view.Layout, 100, 20, 5).Columns, 1);
  EXPECT_EQ(ScaleGridOf(view.Layout, 100, 20, 5).VisibleRows, 1);
  EXPECT_EQ(ScaleGridOf(view.Layout, 700, 600, 3).ScrollMax, 0);

  // Cell origins start 10 pixels in; the second argument is the row and the third the column.
  EXPECT_EQ(ScaleCellOrigin(view.Layout, 2, 3), (std::pair<int, int>{10 + 3 * 170, 10 + 2 * 105}));
  struct Case {
    double x, y;
    int scroll, items, want;
  };
  // A hit is (scroll + row) × columns + column: with scroll 1, row 1 and column 2 give (1 + 1) × 4
  // + 2 = 10. Far points fall on row 2, column 3, item 11. No items, or scroll 8 at that cell
  // (item 43 of 38), give -1.
  const Case cases[] = {
      {15, 15, 0, 38, 0},        {10 + 170, 15, 0, 38, 1},  {5, 5, 0, 38, 0},
      {10 + 2 * 170 + 5, 10 + 105 + 5, 1, 38, (1 + 1) * 4 + 2},
      {2000, 2000, 0, 38, 2 * 4 + 3},  // clamped to the last visible cell
      {15, 15, 0, 0, -1},        {10 + 3 * 170, 10 + 2 * 105, 8, 38, -1},  // below the last item
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleItemAt(view.Layout, g38, c.scroll, c.items, c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(ScaleManagerTexts, StatusAndEmptyGrid) {
  frmScaleManagerMessages t;
  t.str_Scale = "scale";
  t.str_Scales = "scales";
  t.str_NoScalesInstalled = "None";
  t.str_toInstall = "Restore";
  t.str_SearchUnsuccessful = "Nothing found";
  t.str_NoScalesWithName1 = "No name '";
  t.str_NoScalesWithName2 = "'";
  t.str_NoString1 = "No";
  t.str_NoString2 = "string scales";
  t.str_NoKeywords1 = "No keyword '";
  t.str_NoKeywords2 = "'";
  // Only a count of 1 takes the singular word; 0 takes the plural.
  EXPECT_EQ(ScaleCountText(0, t), "0 scales");
  EXPECT_EQ(ScaleCountText(1, t), "1 scale");
  using Lines = std::pair<std::string, std::string>;
  // With the first argument true the lines report an empty library, whatever the search.
  EXPECT_EQ(EmptyGridLines(true, {ScaleSearchMode::Name, "x"}, t), (Lines{"None", "Restore"}));
  EXPECT_EQ(EmptyGridLines(false, {ScaleSearchMode::Name, "xyz"}, t), (Lines{"Nothing found", "No name 'xyz'"}));
  // A strings search puts its count between str_NoString1 and str_NoString2, with a blank on each
  // side, 0 included.
  EXPECT_EQ(EmptyGridLines(false, {ScaleSearchMode::Strings, "", 6}, t), (Lines{"Nothing found", "No 6 string scales"}));
  EXPECT_EQ(EmptyGridLines(false, {ScaleSearchMode::Strings, "", 0}, t), (Lines{"Nothing found", "No 0 string scales"}));
  EXPECT_EQ(EmptyGridLines(false, {ScaleSearchMode::Keywords, "jazz"}, t), (Lines{"Nothing found", "No keyword 'jazz'"}));
}

TEST(ScaleEditorFill, AClickedScaleFillsTheEditor) {
  ScaleDiagram scale = test::ScaleWith({{1, 2}, {4, 6}}, 5);
  scale.KeyWords = "k";
  scale.Tunings = {64, 57, 55, 80, 45, 0, 0};  // string 3 beyond its list's reach
  ScaleView view;
  view.KeyOffset = 5;
  view.HighOctave = true;
  const ScaleEditorFill fill = EditorFillOf("Mine", scale, view);
  EXPECT_EQ(fill.Scale.Name, "Mine");
  EXPECT_EQ(fill.Scale.KeyWords, "k");
  // Five strings give index 1, one past four strings at index 0.
  EXPECT_EQ(fill.Scale.StringsIndex, 1);
  // Tuning 57 on string 1 reads as "-A"; string 3's 80 and the zeros of strings 5 and 6 come out
  // as plain note names.
  EXPECT_EQ(fill.Scale.TuningTexts, (std::array<std::string, 7>{"E", "-A", "G", "D", "A", "E", "B"}));
  EXPECT_EQ(fill.Scale.Cells, scale.Values);
  // Offset 5 becomes KeyIndex 5, and HighOctave becomes OctaveUp.
  EXPECT_EQ(fill.KeyIndex, 5);
  EXPECT_TRUE(fill.OctaveUp);
  scale.Strings = 9;
  // A count of 9, beyond seven strings, gives index 3.
  EXPECT_EQ(EditorFillOf("Mine", scale, view).Scale.StringsIndex, 3);
}

TEST_F(ScaleLibrary, RestoringLeavesOnlyTheBuiltIns) {
  frmScaleManagerMessages t;
  t.str_ConfirmScaleRestore = "Restore?";
  t.str_ConfirmationRequired = "Confirm";
  t.str_RestoringNow = "Wait";
  t.str_ScaleReset = "Reset";
  t.str_RestoredOK = "Done";
  test::TestPrompter ask;
  test::WriteFileBytes(ScaleFolder() / "Mine", "x");
  std::filesystem::remove(ScaleFolder() / "Major");

  ask.answer(PromptAnswer::No);
  // Answering No restores nothing and returns false.
  EXPECT_FALSE(RestoreScales(ask, t, {}));
  EXPECT_TRUE(ScaleExists("Mine"));

  std::vector<bool> enabled;
  // Yes to the question, then OK for the "Wait" and "Done" notices; the callback gets false and
  // then true.
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  EXPECT_TRUE(RestoreScales(ask, t, [&enabled](bool on) { enabled.push_back(on); }));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  // "Mine" is gone and "Major" is back: the names equal the shipped folder's.
  EXPECT_EQ(ListLibraryFiles(ScaleFolder()), ListLibraryFiles(test::SourceDataFolder() / "My Scales"));
  ASSERT_EQ(ask.shown().size(), 4u);
  EXPECT_EQ(ask.shown()[2].text + " | " + ask.shown()[2].title, "Wait | Reset");
  EXPECT_EQ(ask.shown()[3].text + " | " + ask.shown()[3].title, "Done | Reset");

  // A folder of the user's in the library stays, with what it holds, and the notice names it.
  std::filesystem::create_directories(ScaleFolder() / "Sub");
  test::WriteFileBytes(ScaleFolder() / "Sub" / "kept", "mine");
  test::WriteFileBytes(ScaleFolder() / "Dorian", "edited");
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  EXPECT_TRUE(RestoreScales(ask, t, {}));
  // Still 38, since the listing skips the kept "Sub" folder; the edited Dorian gets its built-in
  // keywords again.
  EXPECT_EQ(ListLibraryFiles(ScaleFolder()).size(), 38u);
  EXPECT_EQ(LoadScale("Dorian").KeyWords, "dorian, majorish");
  EXPECT_TRUE(std::filesystem::exists(ScaleFolder() / "Sub" / "kept"));
  EXPECT_EQ(ask.shown().back().text.rfind("Done", 0), 0u);
  EXPECT_NE(ask.shown().back().text.find("\"Sub\""), std::string::npos) << ask.shown().back().text;

  // A restore that cannot finish (a folder of the user's under a built-in scale's name) says so
  // and leaves every scale as it was.
  test::WriteFileBytes(ScaleFolder() / "Mine", "x");
  std::filesystem::remove(ScaleFolder() / "Major");
  std::filesystem::create_directory(ScaleFolder() / "Major");
  const std::vector<std::string> before = ListLibraryFiles(ScaleFolder());
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  EXPECT_TRUE(RestoreScales(ask, t, {}));
  // The listing, which skips folders, matches the one from before, so "Mine" stayed.
  EXPECT_EQ(ListLibraryFiles(ScaleFolder()), before);
  EXPECT_TRUE(ScaleExists("Mine"));
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_NE(ask.shown().back().text.find("could not be restored"), std::string::npos);
}

}  // namespace
}  // namespace fl
