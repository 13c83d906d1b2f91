// The scale library's files: the layout as written and read, the name checks, and the built-in
// scales that an empty library receives.
#include <gtest/gtest.h>

#include <filesystem>

#include "scalestest.h"
#include "tools/scales/scalefile.h"

namespace fl {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

class ScaleFiles : public test::ProgramFolderTest {};

// The 58 lines of a file, each given without its CR LF.
std::string FileOf(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one too, gets CR LF, so the text ends in "\r\n" just as WriteScaleFile's
  // output does in the first test.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Builds the 58 lines of a scale file: the strings count, 49 cell lines, seven tuning lines all
// equal to tuning, then the keywords.
std::vector<std::string> Lines(const std::string& strings, const std::string& cell, const std::string& tuning,
                               const std::string& keywords) {
  std::vector<std::string> lines{strings};
  // Only the first cell line, position 0 of string 0, takes the given text; the other 48 stay "0".
  for (int i = 0; i < 49; ++i) lines.push_back(i == 0 ? cell : "0");
  for (int i = 0; i < 7; ++i) lines.push_back(tuning);
  lines.push_back(keywords);
  return lines;
}

TEST_F(ScaleFiles, WritesEveryCellAndTuningAndReadsThemBack) {
  std::filesystem::create_directories(ScaleFolder());
  // Four strings: the cells and tunings of strings 4 to 6 are written all the same.
  ScaleDiagram d = test::ScaleWith({{0, 0}, {6, 6}, {3, 5}, {2, 4}}, 4);
  // The -3 on string 5 lies beyond the four strings in use and must still be written and read
  // back.
  d.Tunings = {64, 59, 55, 50, 0, -3, 0};
  d.KeyWords = "odd, test";
  WriteScaleFile("Odd", d.Strings, d.Values, d.Tunings, d.KeyWords);

  const std::string text = ReadFileBytes(ScaleFolder() / "Odd");
  std::vector<std::string> lines{" 4 "};
  for (int p = 0; p < 7; ++p) {
    for (int s = 0; s < 7; ++s) lines.push_back(d.Values[p][s] ? "1" : "0");
  }
  // Each number gets a trailing blank and, when not negative, a leading one; the minus sign of -3
  // takes that leading place.
  for (const char* t : {" 64 ", " 59 ", " 55 ", " 50 ", " 0 ", "-3 ", " 0 "}) lines.push_back(t);
  lines.push_back("odd, test");
  EXPECT_EQ(text, FileOf(lines));
  EXPECT_EQ(LoadScale("Odd"), d);
  EXPECT_TRUE(ScaleExists("Odd"));
  // Names match only with the same case.
  EXPECT_FALSE(ScaleExists("odd"));

  // Saving again replaces the file.
  d.KeyWords = "";
  WriteScaleFile("Odd", d.Strings, d.Values, d.Tunings, d.KeyWords);
  EXPECT_EQ(LoadScale("Odd"), d);
}

TEST_F(ScaleFiles, ReadsNumbersWithOrWithoutBlanksAndOnlyExactCellTexts) {
  struct Case {
    const char* strings;
    const char* cell;
    const char* tuning;
    std::int16_t wantStrings;
    bool wantCell;
    std::int16_t wantTuning;
  };
  // Numbers read with blanks on either side or none, but only the exact text "1" sets a cell, so
  // "1 ", " 1" and "yes" leave it clear.
  const Case cases[] = {
      {" 6 ", "1", " 64 ", 6, true, 64},
      {"6", "1", "64", 6, true, 64},
      {"  7", "1 ", "-2 ", 7, false, -2},  // a cell "1 " is not "1"
      {"5 ", " 1", "40", 5, false, 40},
      {"4", "yes", "0", 4, false, 0},
  };
  std::filesystem::create_directories(ScaleFolder());
  for (const Case& c : cases) {
    WriteFileBytes(ScaleFolder() / "S", FileOf(Lines(c.strings, c.cell, c.tuning, "k")));
    const ScaleDiagram d = LoadScale("S");
    EXPECT_EQ(d.Strings, c.wantStrings) << c.strings;
    EXPECT_EQ(d.Values[0][0], c.wantCell) << '"' << c.cell << '"';
    EXPECT_EQ(d.Tunings[6], c.wantTuning) << c.tuning;
    EXPECT_EQ(d.KeyWords, "k");
  }
  // A number line that is no number is an error for the caller, as is a short file.
  for (const auto& lines : {Lines("six", "1", "64", "k"), Lines("6", "1", "E", "k")}) {
    WriteFileBytes(ScaleFolder() / "S", FileOf(lines));
    EXPECT_THROW(LoadScale("S"), ScaleFileError);
  }
  std::vector<std::string> shortFile = Lines("6", "1", "64", "k");
  // Dropping the keywords line leaves 57 lines, and LoadScale throws instead of reading an empty
  // keywords text.
  shortFile.pop_back();
  WriteFileBytes(ScaleFolder() / "S", FileOf(shortFile));
  EXPECT_THROW(LoadScale("S"), ScaleFileError);
}

TEST_F(ScaleFiles, NamesThatLeaveTheLibraryAreRefusedAndWriteNothing) {
  std::filesystem::create_directories(ScaleFolder());
  WriteFileBytes(root() / "Data" / "Outside", "x");
  const ScaleDiagram d = test::ScaleWith({{0, 0}});
  // Each name is empty, a dot name or holds a slash or backslash; each fails ScaleExists and makes
  // WriteScaleFile throw.
  for (const char* name : {"", ".", "..", "../Outside", "a/b", "a\\b"}) {
    EXPECT_FALSE(ScaleExists(name)) << name;
    EXPECT_THROW(WriteScaleFile(name, 6, d.Values, d.Tunings, ""), ScaleFileError) << name;
  }
  // The file beside the library is unchanged, so "../Outside" wrote nothing outside it.
  EXPECT_EQ(ReadFileBytes(root() / "Data" / "Outside"), "x");
  EXPECT_TRUE(ListLibraryFiles(ScaleFolder()).empty());
  // Without the library folder nothing can be written.
  std::filesystem::remove(ScaleFolder());
  // WriteScaleFile throws and, as the next check shows, does not make the folder for itself.
  EXPECT_THROW(WriteScaleFile("New", 6, d.Values, d.Tunings, ""), ScaleFileError);
  EXPECT_FALSE(std::filesystem::exists(ScaleFolder()));
}

TEST_F(ScaleFiles, ListsOnlyNormalFilesByName) {
  std::filesystem::create_directories(ScaleFolder() / "Sub");
  for (const char* name : {"b", "A", "a", "2nd"}) WriteFileBytes(ScaleFolder() / name, "");
  // The "Sub" folder is left out, and names sort by byte value: digits, then capitals, then small
  // letters.
  EXPECT_EQ(ListLibraryFiles(ScaleFolder()), (std::vector<std::string>{"2nd", "A", "a", "b"}));
  // A folder that does not exist lists as empty instead of throwing.
  EXPECT_TRUE(ListLibraryFiles(root() / "Missing").empty());
}

TEST(BuiltInScales, PatternTextsSetTheirDigitsOnTheirStrings) {
  ASSERT_EQ(BuiltInScales().size(), 38u);
  const BuiltInScale& major = BuiltInScales()[1];
  ASSERT_EQ(major.Name, "Major");
  const ScaleDiagram d = BuiltInScaleDiagram(major);
  EXPECT_EQ(d.Strings, 6);
  EXPECT_EQ(d.Tunings, (ScaleTunings{64, 59, 55, 50, 45, 40, 35}));
  EXPECT_EQ(d.KeyWords, "major, classical, acoustic, happy");
  auto row = [&d](int s) {
    std::string cells;
    for (int p = 0; p < 7; ++p) cells += d.Values[p][s] ? '1' : '0';
    return cells;
  };
  EXPECT_EQ(row(0), "0000000");  // "9": no note
  // Each digit of a string's pattern sets that position: "245" sets positions 2, 4 and 5.
  EXPECT_EQ(row(1), "0010110");  // "245"
  EXPECT_EQ(row(5), "1010100");  // "024"
  EXPECT_EQ(row(6), "1000000");  // the seventh string: position 0 alone

  // A digit that stands twice sets its cell once; characters other than 0-6 set nothing.
  const BuiltInScale odd{"Odd", {"0099", "7", "66", "", "x1", "3"}, ""};
  const ScaleDiagram o = BuiltInScaleDiagram(odd);
  EXPECT_TRUE(o.Values[0][5]);
  EXPECT_TRUE(o.Values[6][3]);
  EXPECT_TRUE(o.Values[1][1]);
  EXPECT_TRUE(o.Values[3][0]);
  int set = 0;
  for (const auto& position : o.Values) {
    for (bool cell : position) set += cell ? 1 : 0;
  }
  EXPECT_EQ(set, 5);  // the four above and the seventh string's
}

TEST_F(ScaleFiles, AMissingLibraryGetsTheBuiltInsAsTheyShip) {
  // With no library folder every built-in is written, and the count comes back.
  EXPECT_EQ(CreateAllScales(), 38);
  const std::filesystem::path shipped = test::SourceDataFolder() / "My Scales";
  const std::vector<std::string> names = ListLibraryFiles(ScaleFolder());
  EXPECT_EQ(names, ListLibraryFiles(shipped));
  ASSERT_EQ(names.size(), 38u);
  for (const std::string& name : names) {
    EXPECT_EQ(ReadFileBytes(ScaleFolder() / name), ReadFileBytes(shipped / name)) << name;
  }
  // Index 37 of the built-in list is "Blues Scale".
  EXPECT_EQ(LoadScale("Blues Scale"), BuiltInScaleDiagram(BuiltInScales()[37]));
}

TEST_F(ScaleFiles, AnExistingLibraryIsLeftAsItIs) {
  ASSERT_EQ(CreateAllScales(), 38);
  std::filesystem::remove(ScaleFolder() / "Major");
  WriteFileBytes(ScaleFolder() / "Dorian", "edited");
  // The folder exists, so nothing is written: "Major" stays gone and "Dorian" stays edited.
  EXPECT_EQ(CreateAllScales(), 0);
  EXPECT_FALSE(ScaleExists("Major"));
  EXPECT_EQ(ReadFileBytes(ScaleFolder() / "Dorian"), "edited");

  // Emptying the library removes the folder, so the built-ins come back whole.
  WriteFileBytes(ScaleFolder() / "Mine", "x");
  // Deletion takes the user's "Mine" along with the built-ins and the folder itself.
  EXPECT_TRUE(DeleteAllScales());
  EXPECT_FALSE(std::filesystem::exists(ScaleFolder()));
  EXPECT_EQ(CreateAllScales(), 38);
  EXPECT_TRUE(ScaleExists("Major"));
  EXPECT_FALSE(ScaleExists("Mine"));
  EXPECT_EQ(LoadScale("Dorian"), BuiltInScaleDiagram(BuiltInScales()[26]));
}

}  // namespace
}  // namespace fl
