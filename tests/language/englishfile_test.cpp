// The English language file that ships with the program.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/languagefile.h"
#include "language/languagetable.h"

namespace fl {
namespace {

std::string ReadBytes(const std::string& relative) {
  std::ifstream in(std::string(FL_SOURCE_DATA_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class EnglishFile : public testing::Test {
 protected:
  void SetUp() override {
    bytes_ = ReadBytes("Languages/English.txt");
    file_ = LanguageFile::FromBytes(bytes_);
  }
  std::string line(int n) const { return file_.line(static_cast<std::size_t>(n)).value_or("(past the end)"); }

  std::string bytes_;
  LanguageFile file_;
};

TEST_F(EnglishFile, Has1640LfLinesInAsciiAndEqualsTheCurrentLanguageFile) {
  ASSERT_FALSE(bytes_.empty());
  EXPECT_EQ(file_.lineCount(), 1640u);
  EXPECT_EQ(bytes_.find('\r'), std::string::npos);
  EXPECT_EQ(bytes_.back(), '\n');
  for (char c : bytes_) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "non-ASCII byte";
  EXPECT_EQ(bytes_, ReadBytes("CurrentLanguage.txt"));
}

TEST_F(EnglishFile, DesignLinesHoldTheDesignTexts) {
  int designLines = 0;
  for (const LanguageBlock& block : LanguageBlocks()) {
    for (const LanguageLine& l : block.lines) {
      if (l.designText == nullptr) continue;
      ++designLines;
      EXPECT_EQ(line(l.line), l.designText) << block.window << " line " << l.line;
    }
  }
  EXPECT_EQ(designLines, 941);
  // Mended design texts.
  EXPECT_EQ(line(708), "Slide Into Down");
  EXPECT_EQ(line(709), "Slide Into Up");
  EXPECT_EQ(line(1554), "Which tracks would you like to transpose?");
  EXPECT_EQ(line(1330), "Line");
}

TEST_F(EnglishFile, MarkersStandBeforeEveryBlockAndOtherFreeLinesAreEmpty) {
  std::set<int> blockLines;
  for (const LanguageBlock& block : LanguageBlocks()) {
    EXPECT_EQ(line(block.first - 1), std::string("[") + block.window + "]") << block.window;
    for (const LanguageLine& l : block.lines) {
      blockLines.insert(l.line);
      if (l.targets[0].kind == LanguageTargetKind::ReadNotUsed) {
        EXPECT_EQ(line(l.line), "") << l.line;
      }
    }
  }
  EXPECT_EQ(line(kValueBoxFirstLine - 1), "[valBox]");
  EXPECT_FALSE(line(1).empty());  // the header names the language
  for (int n = 13; n <= kLanguageFileLines; ++n) {
    if (blockLines.count(n) || (n >= kValueBoxFirstLine && n <= kValueBoxLastLine)) continue;
    if (blockLines.count(n + 1) || n + 1 == kValueBoxFirstLine) continue;  // a marker line
    EXPECT_EQ(line(n), "") << "free line " << n;
  }
}

// The windows whose own words are in the file. A window's author adds it here when writing the
// lines that its table leaves open; until then they stay empty, so a half-worded window shows.
const std::set<std::string> kWordedWindows = {
    "frmBandManager",
    "frmChordEditor",
    "frmChordManager",
    "frmChordPrinter",
    "frmDrumBeatGenerator",
    "frmDrumMachine",
    "frmFileProperties",
    "frmFretboardKnowledge",
    "frmGlossary",
    "frmGuitarTuner",
    "frmLessons",
    "frmMain",
    "frmMetronome",
    "frmOptions",
    "frmPitchPerfector",
    "frmScaleEditor",
    "frmScaleManager",
    "frmScalePrinter",
    "frmTrackProperties",
    "frmWebsites",
    "frm_BatchDrumImport",
    "kvex_frmASCIIImport",
    "kvex_frmAddGoToPoint",
    "kvex_frmAddTrack",
    "kvex_frmBatch",
    "kvex_frmBatchConvert",
    "kvex_frmCoda",
    "kvex_frmCutCopyPaste",
    "kvex_frmEditLines",
    "kvex_frmExport",
    "kvex_frmFindReplace",
    "kvex_frmGotoPoints",
    "kvex_frmInsertBar",
    "kvex_frmMIDIImport",
    "kvex_frmPassword",
    "kvex_frmPrint",
    "kvex_frmPrintPreview",
    "kvex_frmRandomBacking",
    "kvex_frmRemoveBar",
    "kvex_frmSpeedTrainer",
    "kvex_frmTranspose",
    "kvex_frmUpload",
};

TEST_F(EnglishFile, WordedWindowsHaveWordsForEveryOpenLineAndOthersStayEmpty) {
  for (const LanguageBlock& block : LanguageBlocks()) {
    const bool worded = kWordedWindows.count(block.window) != 0;
    for (const LanguageLine& l : block.lines) {
      if (l.designText != nullptr || l.targets[0].kind == LanguageTargetKind::ReadNotUsed) continue;
      if (worded) {
        EXPECT_FALSE(line(l.line).empty()) << block.window << " line " << l.line;
      } else {
        EXPECT_EQ(line(l.line), "") << block.window << " line " << l.line << ": its words come with the window";
      }
    }
  }
  EXPECT_EQ(line(1622), "Please enter a number from");
  EXPECT_EQ(line(1623), "to");
  EXPECT_EQ(line(1624), "Value out of range");
}

TEST_F(EnglishFile, WordsFitTheirJoins) {
  // Texts that the windows join with a name, a path or a number: the quotes and blanks that the
  // joins leave out are in the words.
  struct Row {
    int line;
    const char* start;  // "" when free
    const char* end;
  };
  const Row rows[] = {
      {470, "", "'"},  // + file name + "' ?"
      {451, "", "'"},  {452, "'", ""},  // diary entry name between
      {477, "", "'"},  {478, "'", ""},  // path between
      {494, "", "'"},  {495, "'", ""},  // track name between
      {800, " ", ""},                   // str_AddCapo1 & " " & fret & str_AddCapo2
      {88, "", "'"},   {89, "'", ""},   // chord name between
      {95, "", "'"},   {96, "'", ""},   // chord name between
      {108, "", "'"},  {109, "'", ""},  // search text between
      {173, "", "'"},  {174, "'", ""},  // printer name between
      {392, "", "'"},  {393, "'", ""},  // tuning name between
      {396, "", "'"},  {397, "'", ""},  // tuning name between
      {1030, "", "'"}, {1031, "'", ""}, // scale name between
      {1033, "", "'"}, {1034, "'", ""}, // typed rate between
      {1041, "", "'"}, {1042, "'", ""}, // scale name between
      {1085, "", "'"}, {1086, "'", ""}, // search text between
      {1089, "", "'"}, {1090, "'", ""}, // keyword text between
      {1205, "", ": "},                 // str_ErrorImporting & the failure's description
      {1372, "", "'"}, {1373, "'", ""}, // file name between
      {1164, "", "'"}, {1165, "'", ""}, // go-to point name between
      {1387, "", "'"}, {1388, "'", ""}, // go-to point name between
      {828, "", "'"},  {829, "'", ""},  // typed time signature between
      {831, "'", ""},                   // str_CantPlay1 & numerator & " " & denominator & str_CantPlay3
      {1517, "", "'"}, {1518, "'", ""}, // pattern name between
  };
  for (const Row& row : rows) {
    const std::string text = line(row.line);
    EXPECT_EQ(text.rfind(row.start, 0), 0u) << row.line << ": " << text;
    EXPECT_TRUE(text.size() >= std::string(row.end).size() &&
                text.compare(text.size() - std::string(row.end).size(), std::string::npos, row.end) == 0)
        << row.line << ": " << text;
  }
  for (int n : {110, 111, 454, 455, 459, 460, 461, 462, 465, 466, 467, 503, 504, 505, 509, 799, 1166, 1167, 1168,
                1639}) {
    const std::string text = line(n);
    EXPECT_TRUE(text.front() != ' ' && text.back() != ' ') << n << ": the join adds the blanks";
  }
}

}  // namespace
}  // namespace fl
