// The pattern editor of the Music Generator: the list from the file, the strip and its cells, the
// mouse edits, "+" and "-", scrolling and "Save As:".
#include <gtest/gtest.h>

#include "common/drawing.h"
#include "render/pixelcanvas.h"
#include "rhythmtesting.h"
#include "testprompter.h"
#include "tools/rhythm/patterneditor.h"

namespace fl {
namespace patterneditor_test {

class PatternEditorTest : public test::ProgramFolderTest {
 protected:
  PatternEditorTest() { test::WriteRhythms(file(), {"08c08p|Two", "04c04c04c|Three", "64p01c|Ends"}); }
  std::filesystem::path file() const { return root() / "Data" / "Rhythms.txt"; }

  PatternEditor& editor() {
    if (!editor_) {
      editor_ = std::make_unique<PatternEditor>(
          PatternEditorServices{ask, texts, [this]() -> Canvas& { return strip; }, nullptr, file()});
      editor_->LoadRhythmList();
    }
    return *editor_;
  }
  // A click on the middle of visible cell k.
  void ClickCell(int k, int button, int shift = 0) { editor().p_MouseDown(button, shift, k * 25 + 12.0); }

  PixelCanvas strip{425, 61};
  test::TestPrompter ask;
  kvex_frmRandomBackingMessages texts = test::KeyedMessages<kvex_frmRandomBackingMessages>();
  std::unique_ptr<PatternEditor> editor_;
};

TEST_F(PatternEditorTest, ListShowsTheNamesAndAChoiceLoadsItsLine) {
  EXPECT_EQ(editor().lstRhythms, (std::vector<std::string>{"Two", "Three", "Ends"}));
  EXPECT_EQ(editor().txtPatternName, "New Pattern");
  editor().lstRhythms_Click(0);
  EXPECT_EQ(editor().CurrentPattern, "08c08p|Two");
  EXPECT_EQ(editor().txtPatternName, "Two");
  // An eighth with a chord, an eighth without: the chord cell has the hover fill, the other the
  // 3-D highlight; nothing past the second cell.
  const Colour highlight = strip.Resolve(kSysButtonHighlight);
  EXPECT_EQ(strip.PixelAt(2, 45), ButtonHoverFill);
  EXPECT_EQ(strip.PixelAt(27, 45), highlight);
  EXPECT_EQ(strip.PixelAt(0, 0), strip.Resolve(kSysButtonShadow));
  EXPECT_EQ(strip.PixelAt(60, 20), strip.Resolve(strip.BackColor()));
  EXPECT_GT(strip.Count(0), 20);  // two black note symbols
  // Typing the combo away from its entries chooses the first again.
  editor().lstRhythms_Click(2);
  editor().lstRhythms_Change();
  EXPECT_EQ(editor().CurrentPattern, "08c08p|Two");
}

TEST_F(PatternEditorTest, MouseMakesBeatsShorterLongerAndTogglesTheChord) {
  editor().lstRhythms_Click(2);  // 64p01c
  ClickCell(0, kPatternLeftButton);  // a sixty-fourth becomes whole
  EXPECT_EQ(editor().Pattern(), "01p01c");
  ClickCell(1, 2);  // right: a whole becomes a sixty-fourth
  EXPECT_EQ(editor().Pattern(), "01p64c");
  ClickCell(1, 4);  // the middle button counts as "not left"
  EXPECT_EQ(editor().Pattern(), "01p32c");
  ClickCell(1, kPatternLeftButton, kPatternShiftKey);  // Shift: the chord beat loses its chord
  EXPECT_EQ(editor().Pattern(), "01p32p");
  EXPECT_EQ(strip.PixelAt(27, 45), strip.Resolve(kSysButtonHighlight));
  ClickCell(1, kPatternLeftButton, 2);  // Ctrl
  ClickCell(0, kPatternLeftButton, kPatternShiftKey | 2);
  ClickCell(2, kPatternLeftButton);  // right of the last beat
  EXPECT_EQ(editor().CurrentPattern, "01p32p|Ends");
}

TEST_F(PatternEditorTest, PlusCopiesTheLastBeatAndMinusKeepsTwo) {
  editor().lstRhythms_Click(1);  // three beats
  editor().Command5_Click();
  EXPECT_EQ(editor().Pattern(), "04c04c");
  ask.answer(PromptAnswer::OK);
  editor().Command5_Click();
  EXPECT_EQ(editor().Pattern(), "04c04c");
  EXPECT_EQ(ask.shown().at(0).text, "str_PatternMustHave2Beats");
  EXPECT_EQ(ask.shown().at(0).icon, PromptIcon::Critical);
  editor().Command2_Click();
  EXPECT_EQ(editor().CurrentPattern, "04c04c04c|Three");

  std::string thousand;
  for (int i = 0; i < kPatternMaxBeats; ++i) thousand += "16p";
  editor().CurrentPattern = thousand + "|Long";
  editor().Command2_Click();
  EXPECT_EQ(GetBeatCount(editor().Pattern()), kPatternMaxBeats);
}

TEST_F(PatternEditorTest, ScrollShowsLaterBeatsOneStepAtATime) {
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += i == 19 ? "01c" : "16p";
  editor().CurrentPattern = twenty + "|Twenty";
  editor().DrawPattern();
  EXPECT_EQ(editor().GetVisibleBeats(), 17);
  EXPECT_EQ(editor().ScrollMax, 3);
  for (int k = 0; k < 5; ++k) editor().MouseWheel(-120);
  EXPECT_EQ(editor().ScrollValue, 3);
  // The last beat, a whole with a chord, is the last visible cell; a click there edits it.
  EXPECT_EQ(strip.PixelAt(16 * 25 + 2, 45), ButtonHoverFill);
  ClickCell(16, 2);
  EXPECT_EQ(GetBeatLength(editor().Pattern(), 19), 6);
  editor().MouseWheel(120);
  EXPECT_EQ(editor().ScrollValue, 2);
}

TEST_F(PatternEditorTest, SaveAsAppendsAnEntryAfterAskingAboutTheName) {
  editor().lstRhythms_Click(0);
  ClickCell(0, kPatternLeftButton);  // 16c08p, not written back to "Two"
  editor().txtPatternName = "   ";
  ask.answer(PromptAnswer::OK);
  editor().Command7_Click();
  EXPECT_EQ(ask.shown().back().text, "str_NamePlease");

  editor().txtPatternName = "Two";
  ask.answer(PromptAnswer::No);
  const std::string before = test::ReadFileBytes(file());
  editor().Command7_Click();
  EXPECT_EQ(ask.shown().back().text, "str_PatternExists1Twostr_PatternExists2");
  EXPECT_EQ(ask.shown().back().buttons, PromptButtons::YesNo);
  EXPECT_EQ(test::ReadFileBytes(file()), before);

  ask.answer(PromptAnswer::Yes);
  editor().Command7_Click();
  EXPECT_EQ(editor().lstRhythms, (std::vector<std::string>{"Two", "Three", "Ends", "Two"}));
  // The stored version of the entry that was selected is shown again.
  EXPECT_EQ(editor().ListIndex, 0);
  EXPECT_EQ(editor().CurrentPattern, "08c08p|Two");
  EXPECT_EQ(ReadRhythmFile(file())->Lines.back(), "16c08p|Two");

  editor().txtPatternName = " Blank ";
  editor().Command7_Click();
  EXPECT_EQ(editor().lstRhythms.back(), " Blank ");
}

TEST_F(PatternEditorTest, NameThatCannotBeOneLineIsRefusedAndATabIsNoBlank) {
  editor().lstRhythms_Click(1);
  const std::string before = test::ReadFileBytes(file());
  editor().txtPatternName = "Split\nFour|x";
  ask.answer(PromptAnswer::OK);
  editor().Command7_Click();
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].title, "str_Error");
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_EQ(test::ReadFileBytes(file()), before);
  EXPECT_EQ(editor().lstRhythms.size(), 3u);
  // Only blanks make a name empty.
  editor().txtPatternName = "\t";
  editor().Command7_Click();
  EXPECT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(editor().lstRhythms.back(), "\t");
}

TEST_F(PatternEditorTest, NoListMeansNoPatternToEdit) {
  test::WriteFileBytes(file(), "1\r\n2\r\n3\r\n");  // shorter than its header
  editor();
  EXPECT_TRUE(editor().lstRhythms.empty());
  editor().Command2_Click();
  editor().Command5_Click();
  ClickCell(0, kPatternLeftButton);
  EXPECT_EQ(editor().CurrentPattern, "");
  EXPECT_TRUE(ask.shown().empty());
}

}  // namespace patterneditor_test
}  // namespace fl
