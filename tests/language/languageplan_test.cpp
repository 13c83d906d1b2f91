/*
 * Tests PlanLanguage, which turns a window name and a language file into the ordered list of
 * LanguageAction records a load would apply, and PlanDesignTexts, which builds the same kind of
 * list from a window's design texts. Most files are made of lines reading "#n", so every action's
 * text names the line it came from and expected actions can be written out in full. The tests
 * cover the actions of single lines and their order, empty plans for a null file or unknown name,
 * files cut short, junk on lines no target uses, the English file under three line-ending styles,
 * and which kinds a design plan may hold.
 */
#include "language/languageplan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/languagefile.h"

namespace fl {

// Failures show the actions in full.
void PrintTo(const LanguageAction& a, std::ostream* os) {
  *os << "{line " << a.line << ", kind " << int(a.kind) << ", " << a.object << ", " << a.number << ", \"" << a.text
      << "\", " << a.message << "}";
}

namespace {

using K = LanguageTargetKind;

// Lines "#from" to "#lines", each ending in "\n": Numbered(3) is "#1\n#2\n#3\n" and Numbered(0) is
// empty.
std::string Numbered(int lines, int from = 1) {
  std::string out;
  for (int n = from; n <= lines; ++n) out += "#" + std::to_string(n) + "\n";
  return out;
}

// Rows below pass -1 as number where the target has no index; message stays empty for actions not
// tied to a message key.
LanguageAction Action(K kind, int line, std::string object, int number, std::string text, std::string message = {}) {
  LanguageAction a;
  a.kind = kind;
  a.line = line;
  a.object = std::move(object);
  a.number = number;
  a.text = std::move(text);
  a.message = std::move(message);
  return a;
}

std::vector<LanguageAction> ActionsOfLine(const std::vector<LanguageAction>& plan, int line) {
  std::vector<LanguageAction> out;
  // Keeps the plan's order, so comparisons also check the order of one line's actions.
  std::copy_if(plan.begin(), plan.end(), std::back_inserter(out), [line](const LanguageAction& a) { return a.line == line; });
  return out;
}

std::string ReadEnglish() {
  // Binary mode keeps the file's line ends as stored; a missing file yields an empty string, which
  // the test using it rejects.
  std::ifstream in(std::string(FL_SOURCE_DATA_DIR) + "/Languages/English.txt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PlanLanguage, EachLineFillsItsTargetsInOrder) {
  const LanguageFile file = LanguageFile::FromBytes(Numbered(kLanguageFileLines));
  struct Row {
    const char* window;
    int line;
    std::vector<LanguageAction> actions;
  };
  std::vector<LanguageAction> tabs;
  for (int k = 1; k <= 7; ++k) tabs.push_back(Action(K::TabCaption, 1330, "TabStrip1", k, "#1330 " + std::to_string(k)));
  // number holds a list item's 0-based position (789 is item 0, 792 item 3), a tip's index (803 is
  // 0, 818 is 15), the toolbar button or the tab; an empty list marks a line read but not used.
  const std::vector<Row> rows = {
      {"frmWebsites", 14, {Action(K::WindowCaption, 14, "", -1, "#14")}},
      {"frmWebsites", 19, {Action(K::Message, 19, "", -1, "#19", "lngstr_TheWebsite")}},
      {"frmMain", 681, {Action(K::ToolTip, 681, "picToolbarButton_78", -1, "#681")}},
      {"frmMain", 708, {Action(K::ToolTip, 708, "picToolbarButton_39", -1, "#708")}},
      {"frmMain", 788,
       {Action(K::Caption, 788, "lblMisc_2", -1, "#788"), Action(K::ListEmptied, 788, "cmbPianoDisplay", -1, "")}},
      {"frmMain", 789, {Action(K::ItemAppended, 789, "cmbPianoDisplay", 0, "#789")}},
      {"frmMain", 792,
       {Action(K::ItemAppended, 792, "cmbPianoDisplay", 3, "#792"), Action(K::SelectionSet, 792, "cmbPianoDisplay", 0, "")}},
      {"frmMain", 803, {Action(K::TipText, 803, "", 0, "#803")}},
      {"frmMain", 818, {Action(K::TipText, 818, "", 15, "#818")}},
      {"frmMain", 678, {}},
      {"frmMain", 819, {}},
      {"frmDrumMachine", 225, {Action(K::ToolbarButtonToolTip, 225, "Toolbar1", 5, "#225")}},
      {"frmFileProperties", 285,
       {Action(K::TabCaption, 285, "TabStrip1", 1, "#285"), Action(K::WindowCaption, 285, "", -1, "#285")}},
      {"kvex_frmEditLines", 1330, tabs},
      {"frmGuitarTuner", 391,
       {Action(K::Message, 391, "", -1, "#391", "str_Play"),
        Action(K::CaptionFromMessage, 391, "Command3", -1, "#391", "str_Play")}},
      {"frmLessons", 413,
       {Action(K::Caption, 413, "mnuNovice", -1, "#413"), Action(K::Message, 413, "", -1, "#413", "str_Novice")}},
      {"frmOptions", 933,
       {Action(K::Caption, 933, "lblMisc_0", -1, "#933"), Action(K::Caption, 933, "Label1", -1, "#933")}},
      {"frmOptions", 913, {}},
      {"frmScaleEditor", 1008, {Action(K::ItemAppended, 1008, "cmbPresets", 1, "#1008")}},
      {"kvex_frmTrill", 1582,
       {Action(K::ToolTip, 1582, "optTrillPeriod_0", -1, "#1582"), Action(K::ToolTip, 1582, "Image1", -1, "#1582")}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ActionsOfLine(PlanLanguage(row.window, &file), row.line), row.actions) << row.window << " " << row.line;
  }
}

TEST(PlanLanguage, NothingForNoFileOrAnUnknownName) {
  const LanguageFile file = LanguageFile::FromBytes(Numbered(kLanguageFileLines));
  EXPECT_TRUE(PlanLanguage("frmMain", nullptr).empty());
  // Window names match case-sensitively and frmSplash has no block, so both plan nothing, like a
  // null file.
  EXPECT_TRUE(PlanLanguage("FRMMAIN", &file).empty());
  EXPECT_TRUE(PlanLanguage("frmSplash", &file).empty());
  EXPECT_FALSE(PlanLanguage("frmMain", &file).empty());
}

TEST(PlanLanguage, ShortFilesPlanTheirLinesOnlyAndSelectOnlyAppendedItems) {
  struct Row {
    int lines;
    int lastPlannedLine;  // 0: none
    int itemsAppended;
    bool emptied;
    bool selected;
  };
  const Row rows[] = {
      {0, 0, 0, false, false},        {431, 0, 0, false, false},      {432, 432, 0, false, false},
      {787, 787, 0, false, false},    {788, 788, 0, true, false},     {791, 791, 3, true, false},
      {792, 792, 4, true, true},      {1640, 818, 4, true, true},
  };
  for (const Row& row : rows) {
    const LanguageFile file = LanguageFile::FromBytes(Numbered(row.lines));
    const std::vector<LanguageAction> plan = PlanLanguage("frmMain", &file);
    EXPECT_EQ(plan.empty() ? 0 : plan.back().line, row.lastPlannedLine) << row.lines << " lines";
    int appended = 0;
    bool emptied = false;
    bool selected = false;
    for (const LanguageAction& a : plan) {
      // No action may come from a line past the file's end.
      EXPECT_LE(a.line, row.lines);
      appended += a.kind == K::ItemAppended;
      emptied = emptied || a.kind == K::ListEmptied;
      selected = selected || a.kind == K::SelectionSet;
    }
    EXPECT_EQ(appended, row.itemsAppended) << row.lines << " lines";
    EXPECT_EQ(emptied, row.emptied) << row.lines << " lines";
    EXPECT_EQ(selected, row.selected) << row.lines << " lines";
  }
}

TEST(PlanLanguage, FreeLinesUnusedLinesAndLinesAfterTheLastChangeNothing) {
  // Every line that no window uses holds the same junk; it must reach no target.
  std::vector<bool> used(kLanguageFileLines + 1, false);
  std::vector<bool> unused(kLanguageFileLines + 1, false);
  for (const LanguageBlock& block : LanguageBlocks()) {
    for (const LanguageLine& line : block.lines) {
      used[static_cast<std::size_t>(line.line)] = true;
      // A line counts as unused only when its single target is ReadNotUsed.
      if (line.targets.size() == 1 && line.targets[0].kind == K::ReadNotUsed) unused[static_cast<std::size_t>(line.line)] = true;
    }
  }
  for (int n : {678, 819, 820, 821, 913, 946, 1147}) EXPECT_TRUE(unused[static_cast<std::size_t>(n)]) << n;
  std::string junk;
  for (int n = 1; n <= kLanguageFileLines; ++n) {
    // Lines no block names and read-not-used lines get junk, every other line keeps "#n", so each
    // noisy plan must equal the clean one.
    const bool blank = !used[static_cast<std::size_t>(n)] || unused[static_cast<std::size_t>(n)];
    junk += (blank ? "JUNK " + std::to_string(n) : "#" + std::to_string(n)) + "\n";
  }
  // Lines past the table's end carry junk as well and must be ignored.
  for (int n = kLanguageFileLines + 1; n <= 2000; ++n) junk += "JUNK after the end\n";
  const LanguageFile clean = LanguageFile::FromBytes(Numbered(kLanguageFileLines));
  const LanguageFile noisy = LanguageFile::FromBytes(junk);
  for (const LanguageBlock& block : LanguageBlocks()) {
    const std::vector<LanguageAction> plan = PlanLanguage(block.window, &noisy);
    EXPECT_EQ(plan, PlanLanguage(block.window, &clean)) << block.window;
    for (const LanguageAction& a : plan) EXPECT_EQ(a.text.find("JUNK"), std::string::npos) << block.window << " " << a.line;
  }
}

TEST(PlanLanguage, EnglishGivesTheSamePlansWhateverItsLineEnds) {
  const std::string lf = ReadEnglish();
  ASSERT_FALSE(lf.empty());
  std::string crlf;
  std::string cr;
  for (char c : lf) {
    // Each "\n" becomes "\r\n" in one copy and "\r" in the other, giving three byte-different
    // versions of the same text.
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  const LanguageFile a = LanguageFile::FromBytes(lf);
  const LanguageFile b = LanguageFile::FromBytes(crlf);
  const LanguageFile c = LanguageFile::FromBytes(cr);
  // The English file, read with its stored "\n" ends, holds 1640 lines.
  EXPECT_EQ(a.lineCount(), 1640u);
  for (const LanguageBlock& block : LanguageBlocks()) {
    const std::vector<LanguageAction> plan = PlanLanguage(block.window, &a);
    EXPECT_EQ(plan, PlanLanguage(block.window, &b)) << block.window;
    EXPECT_EQ(plan, PlanLanguage(block.window, &c)) << block.window;
  }
}

TEST(PlanDesignTexts, DesignTextsAndDesignItemsOnly) {
  const std::vector<LanguageAction> main = PlanDesignTexts("frmMain");
  EXPECT_EQ(ActionsOfLine(main, 788), (std::vector<LanguageAction>{Action(K::Caption, 788, "lblMisc_2", -1, "Key:"),
                                                                   Action(K::ListEmptied, 788, "cmbPianoDisplay", -1, "")}));
  EXPECT_EQ(ActionsOfLine(main, 790),
            (std::vector<LanguageAction>{Action(K::ItemAppended, 790, "cmbPianoDisplay", 1, "This Chord & Next")}));
  EXPECT_EQ(ActionsOfLine(main, 792),
            (std::vector<LanguageAction>{Action(K::ItemAppended, 792, "cmbPianoDisplay", 3, "This Chord & Scale")}));
  EXPECT_EQ(ActionsOfLine(main, 708), (std::vector<LanguageAction>{Action(K::ToolTip, 708, "picToolbarButton_39", -1, "Slide Into Down")}));
  // Design plans never carry messages, tip texts or a selection.
  for (const LanguageAction& a : main) {
    EXPECT_NE(a.kind, K::Message) << a.line;
    EXPECT_NE(a.kind, K::TipText) << a.line;
    EXPECT_NE(a.kind, K::SelectionSet) << a.line;
  }
  EXPECT_TRUE(ActionsOfLine(main, 679).empty());  // no design caption for the word game's item
  EXPECT_TRUE(ActionsOfLine(PlanDesignTexts("frmOptions"), 903).empty());
  EXPECT_EQ(ActionsOfLine(PlanDesignTexts("frmGuitarTuner"), 391),
            (std::vector<LanguageAction>{Action(K::Caption, 391, "Command3", -1, "Play")}));
  const std::vector<LanguageAction> tabs = ActionsOfLine(PlanDesignTexts("kvex_frmEditLines"), 1330);
  ASSERT_EQ(tabs.size(), 7u);
  // Design tab captions are separate texts per tab, not one shared text plus a number.
  EXPECT_EQ(tabs[0].text, "Line 1");
  EXPECT_EQ(tabs[6].text, "Line 7");
  // A window with no block has no design plan.
  EXPECT_TRUE(PlanDesignTexts("frmSplash").empty());
}

}  // namespace
}  // namespace fl
