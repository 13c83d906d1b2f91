// Pattern strings and the pattern file: what a line holds, the beats of a pattern string and its
// edits, and the file read and rewritten with its header kept.
#include <gtest/gtest.h>

#include "rhythmtesting.h"
#include "tools/rhythm/rhythmpattern.h"

namespace fl {
namespace rhythmpattern_test {

// Only the first '|' splits the line, so later bars stay in the name. A line with no bar is all
// pattern with an empty name.
TEST(RhythmPattern, LineSplitsAtItsFirstBar) {
  struct Case {
    const char* line;
    const char* pattern;
    const char* name;
  };
  const Case cases[] = {
      {"04c08p|Two", "04c08p", "Two"},
      {"04c|a|b", "04c", "a|b"},
      {"|Empty", "", "Empty"},
      {"08c08p", "08c08p", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPatternPart(c.line), c.pattern) << c.line;
    EXPECT_EQ(GetPatternName(c.line), c.name) << c.line;
  }
}

TEST(RhythmPattern, BeatsReadFromTheirThreeCharacters) {
  // Each beat is three characters: a two-digit length code and a flag. The codes "01" to "64" read
  // as 0 to 6. "03" is not a code and reads as 0, like "01". The flags 'c' and 'C' mark a chord,
  // while 'p' and 'x' do not.
  const std::string p = "01c02p04C08p16x32c64p03c";
  EXPECT_EQ(GetBeatCount(p), 8);
  const int lengths[] = {0, 1, 2, 3, 4, 5, 6, 0};
  const bool chords[] = {true, false, true, false, false, true, false, true};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(GetBeatLength(p, i), lengths[i]) << i;
    EXPECT_EQ(IsChordBeat(p, i), chords[i]) << i;
  }
  // An index past the last beat reads as length 0 and as no chord.
  EXPECT_EQ(GetBeatLength(p, 8), 0);
  EXPECT_FALSE(IsChordBeat(p, 8));
  // Counts of fragments: halves to even.
  for (const auto& [pattern, count] : std::vector<std::pair<std::string, int>>{
           {"", 0}, {"0", 0}, {"04", 1}, {"04c0", 1}, {"04c04", 2}, {"04c04c0", 2}, {"04c04c04", 3}}) {
    // For example, "04c04" has five characters and counts as two beats; "04c0" has four and counts
    // as one.
    EXPECT_EQ(GetBeatCount(pattern), count) << pattern;
  }
}

TEST(RhythmPattern, EditsKeepWholeBeats) {
  struct Case {
    const char* before;
    int edit;  // 0 length of beat 1 to 6, 1 chord of beat 1 on, 2 add, 3 remove
    const char* after;
  };
  // A trailing fragment is handled by each edit in turn. "04c04" gets its flag from SetBeatChord
  // or a 'p' before the added beat. "04c0" loses its "0" and gains a copy of beat 0. Remove drops
  // the fragment with the last beat. An empty pattern gains "01p". Length 6 is written as "64".
  const Case cases[] = {
      {"04c08p", 0, "04c64p"}, {"04c08p", 1, "04c08c"}, {"04c08p", 2, "04c08p08p"}, {"04c08p08c", 3, "04c08p"},
      {"04c04", 1, "04c04c"},  {"04c04", 2, "04c04p04p"}, {"04c04", 0, "04c64p"},    {"04c0", 2, "04c04c"},
      {"04c08p0", 3, "04c"},   {"", 2, "01p"},
  };
  for (const Case& c : cases) {
    std::string p = c.before;
    switch (c.edit) {
      case 0: SetBeatLength(p, 1, 6); break;
      case 1: SetBeatChord(p, 1, true); break;
      case 2: AddPatternBeat(p); break;
      case 3: RemovePatternBeat(p); break;
    }
    EXPECT_EQ(p, c.after) << c.before << " edit " << c.edit;
  }
  // Length 7 and beat index 2, one past the two beats, are ignored, so the pattern is unchanged.
  std::string p = "04c08p";
  SetBeatLength(p, 0, 7);
  SetBeatLength(p, 2, 1);
  SetBeatChord(p, 2, true);
  EXPECT_EQ(p, "04c08p");
}

class RhythmFiles : public test::ProgramFolderTest {
 protected:
  // The fixture's file is the same path that RhythmFilePath returns, which is checked below.
  std::filesystem::path file() const { return root() / "Data" / "Rhythms.txt"; }
};

TEST_F(RhythmFiles, HeaderOfEightLinesComesBeforeTheEntries) {
  test::WriteRhythms(file(), {});
  // The first eight lines are kept as Header even when no entries follow them. A missing file
  // reads as no value at all.
  std::optional<RhythmFile> read = ReadRhythmFile(file());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Header.size(), 8u);
  EXPECT_TRUE(read->Lines.empty());
  test::WriteRhythms(file(), {"08c08p|Two"});
  read = ReadRhythmFile(file());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Lines, std::vector<std::string>{"08c08p|Two"});
  EXPECT_EQ(RhythmFilePath(), file());
  EXPECT_FALSE(ReadRhythmFile(root() / "none.txt"));
}

TEST_F(RhythmFiles, SavingKeepsTheHeaderDropsEmptyLinesAndAppends) {
  test::WriteFileBytes(file(), "one\r\n\r\nthree\r\n4\r\n5\r\n6\r\n7\r\n8\r\n04c|A\r\n\r\n\r\n08p|B\r\n\r\n");
  // The name holds '|' and a UTF-8 "é". An empty returned string means the entry was saved. Empty
  // lines between entries are dropped, while the empty second header line stays.
  ASSERT_EQ(AppendRhythmPattern(file(), "16c16p", "Caf\xC3\xA9 |x"), "");
  // The empty last line stays, the new entry after it; the name goes out in Windows-1252.
  EXPECT_EQ(test::ReadFileBytes(file()),
            "one\r\n\r\nthree\r\n4\r\n5\r\n6\r\n7\r\n8\r\n04c|A\r\n08p|B\r\n\r\n16c16p|Caf\xE9 |x\r\n");
  const std::optional<RhythmFile> read = ReadRhythmFile(file());
  ASSERT_TRUE(read);
  // Reading converts the name back to UTF-8, and the split at the first bar keeps " |x" in the
  // name.
  EXPECT_EQ(GetPatternName(read->Lines.back()), "Caf\xC3\xA9 |x");

  const std::filesystem::path fresh = root() / "Data" / "New.txt";
  ASSERT_EQ(AppendRhythmPattern(fresh, "04c04p", "First"), "");
  // A file that does not exist is created with eight empty header lines ahead of the entry.
  EXPECT_EQ(test::ReadFileBytes(fresh), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n04c04p|First\r\n");
  // A folder that does not exist gives a non-empty error and writes nothing.
  EXPECT_NE(AppendRhythmPattern(root() / "no folder" / "x.txt", "04c", "A"), "");
}

TEST_F(RhythmFiles, ALineBreakInANameOrPatternIsRefusedAndTheFileStays) {
  test::WriteRhythms(file(), {"04c|A"});
  const std::string before = test::ReadFileBytes(file());
  const std::pair<const char*, const char*> cases[] = {
      {"04c", "Two\r\n08p|Three"}, {"04c", "Two\n"}, {"04c", "\rTwo"}, {"04c\r\n08c", "Two"}};
  for (const auto& [pattern, name] : cases) {
    EXPECT_NE(AppendRhythmPattern(file(), pattern, name), "") << name;
    EXPECT_EQ(test::ReadFileBytes(file()), before) << name;
  }
}

TEST(RhythmFileShipped, EveryShippedPatternIsWholeAndNamed) {
  // The data file shipped with the sources must keep the eight-line header and hold at least one
  // entry.
  const std::optional<RhythmFile> file = ReadRhythmFile(test::SourceDataFolder() / "Rhythms.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Header.size(), 8u);
  ASSERT_FALSE(file->Lines.empty());
  for (const std::string& line : file->Lines) {
    const std::string pattern = GetPatternPart(line);
    EXPECT_FALSE(GetPatternName(line).empty()) << line;
    EXPECT_EQ(pattern.size() % 3, 0u) << line;
    EXPECT_GE(GetBeatCount(pattern), kPatternMinBeats) << line;
    for (int i = 0; i < GetBeatCount(pattern); ++i) {
      const std::string_view code = std::string_view(pattern).substr(static_cast<std::size_t>(i) * 3, 2);
      // A code that survives the round trip through its value is one of the known codes, so "03"
      // would fail here. Each flag must be a lowercase 'c' or 'p'.
      EXPECT_TRUE(LengthCodeText(LengthCodeValue(code)) == std::string(code)) << line;
      const char flag = pattern[static_cast<std::size_t>(i) * 3 + 2];
      EXPECT_TRUE(flag == 'c' || flag == 'p') << line;
    }
  }
}

}  // namespace rhythmpattern_test
}  // namespace fl
