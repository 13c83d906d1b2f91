// The metronome's program: its defaults, inserting and removing beat sets, and the K4M file
// written and read back, with the forms other writers use and the files a reader must refuse.
#include <gtest/gtest.h>

#include "scalestest.h"
#include "tools/metronome/metronomeprogram.h"

namespace fl {
namespace metronomeprogram_test {

// ProgramOf builds a program holding exactly the given sets. A default program already holds one
// set (nineteen inserts make twenty in the table tests), so each of the four parallel columns is
// cleared first. One value is then pushed to each column per set, which keeps all four the same
// length.
MetronomeProgram ProgramOf(std::initializer_list<BeatSet> sets) {
  MetronomeProgram p;
  p.BeatSetNumerator.clear();
  p.BeatSetDenominator.clear();
  p.BeatSetTempo.clear();
  p.BeatSetBars.clear();
  for (const BeatSet& s : sets) {
    p.BeatSetNumerator.push_back(s.Numerator);
    p.BeatSetDenominator.push_back(s.Denominator);
    p.BeatSetTempo.push_back(s.Tempo);
    p.BeatSetBars.push_back(s.Bars);
  }
  return p;
}

// Reads the sets back through Count and At, so a whole program's sets compare in one EXPECT_EQ.
std::vector<BeatSet> SetsOf(const MetronomeProgram& p) {
  std::vector<BeatSet> sets;
  for (int i = 0; i < p.Count(); ++i) sets.push_back(p.At(i));
  return sets;
}

// Prints a set as numerator/denominator, then tempo after "@" and bars after "x" (e.g. "3/8 @90
// x7"), when a comparison fails.
void PrintTo(const BeatSet& s, std::ostream* os) {
  *os << s.Numerator << "/" << s.Denominator << " @" << s.Tempo << " x" << s.Bars;
}

TEST(MetronomeProgram, NewProgramIsOneDefaultSetAndItsFileIsElevenLines) {
  MetronomeProgram p = ProgramOf({{3, 8, 90, 7}, {5, 4, 100, 2}});
  p.BeatPitch = 40;
  p.IsUntitled = 0;
  // mNewFile resets both the sets and the sound fields and marks the program untitled. Two sets
  // with pitch 40 and IsUntitled 0 end as one 4/4 set at 60 for one bar, with pitch 90.
  mNewFile(p);
  EXPECT_EQ(SetsOf(p), (std::vector<BeatSet>{{4, 4, 60, 1}}));
  EXPECT_EQ(p.BeatPitch, 90);
  EXPECT_EQ(p.BeatInstrument, 115);
  EXPECT_EQ(p.BeatVolume, 90);
  EXPECT_EQ(p.FirstBeatVolume, 127);
  EXPECT_EQ(p.IsUntitled, 1);
  // The instrument comes before the pitch.
  EXPECT_EQ(WriteK4M(p, true), "FL4M\r\n 115 \r\n 90 \r\n 90 \r\n 127 \r\nTrue\r\n 0 \r\n 4 \r\n 4 \r\n 60 \r\n 1 \r\n");
}

TEST(MetronomeProgram, InsertAndRemoveKeepTheOtherSetsInOrder) {
  const BeatSet a{3, 8, 90, 2}, b{5, 4, 120, 3}, fresh{4, 4, 60, 1};
  MetronomeProgram p = ProgramOf({a, b});
  // The fresh set is always 4/4 at 60 for one bar; the sets already there shift one place back.
  EXPECT_EQ(InsertBeatSet(p, 0), BeatSetEdit::Done);
  EXPECT_EQ(SetsOf(p), (std::vector<BeatSet>{fresh, a, b}));
  EXPECT_EQ(InsertBeatSet(p, 3), BeatSetEdit::Done);  // the number of sets appends
  EXPECT_EQ(SetsOf(p), (std::vector<BeatSet>{fresh, a, b, fresh}));
  // With four sets, indexes 0 to 4 are accepted, so 5 is refused and nothing changes.
  EXPECT_EQ(InsertBeatSet(p, 5), BeatSetEdit::OutOfRange);
  EXPECT_EQ(RemoveBeatSet(p, 1), BeatSetEdit::Done);
  EXPECT_EQ(SetsOf(p), (std::vector<BeatSet>{fresh, b, fresh}));
  // Removal needs an existing set: with three sets only 0 to 2 qualify.
  EXPECT_EQ(RemoveBeatSet(p, 3), BeatSetEdit::OutOfRange);

  MetronomeProgram two = ProgramOf({a, b});
  EXPECT_EQ(RemoveBeatSet(two, 1), BeatSetEdit::Done);
  EXPECT_EQ(SetsOf(two), (std::vector<BeatSet>{a}));
  // The last set can never be removed; the refusal leaves the program as it was.
  EXPECT_EQ(RemoveBeatSet(two, 0), BeatSetEdit::MustHaveAtLeastOneBeatSet);
  EXPECT_EQ(SetsOf(two), (std::vector<BeatSet>{a}));
}

TEST(MetronomeProgram, AtMostTenThousandAndOneSets) {
  MetronomeProgram p;
  // Starting from the one default set, kMaxBeatSets - 1 appends reach the limit of 10001 checked
  // below.
  for (int i = 1; i < kMaxBeatSets; ++i) ASSERT_EQ(InsertBeatSet(p, p.Count()), BeatSetEdit::Done);
  ASSERT_EQ(p.Count(), 10001);
  EXPECT_EQ(InsertBeatSet(p, 0), BeatSetEdit::NoMoreBeatSets);
  EXPECT_EQ(p.Count(), 10001);
  // The largest program goes through its file.
  std::string error;
  // The second argument to WriteK4M is the loop flag; the read-back below shows it as Loop.
  const std::optional<K4MContent> back = ReadK4M(WriteK4M(p, false), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Program.Count(), 10001);
}

TEST(MetronomeProgram, FileReadsBackWhatWasWritten) {
  // Each field at both ends of what the reader accepts: tempo 10000 or numerator 33 is refused
  // further down.
  MetronomeProgram p = ProgramOf({{1, 1, 1, 1}, {32, 32, 9999, 9999}, {7, 16, 133, 12}});
  p.BeatPitch = 30;
  p.BeatInstrument = 0;
  p.BeatVolume = 127;
  p.FirstBeatVolume = 64;
  std::string error;
  // The comparison covers the whole program, including the four sound fields, not only the sets.
  const std::optional<K4MContent> back = ReadK4M(WriteK4M(p, false), error);
  ASSERT_TRUE(back) << error;
  EXPECT_FALSE(back->Loop);
  EXPECT_EQ(back->Program, p);
}

TEST(MetronomeProgram, ReaderTakesWhatOtherWritersWrite) {
  struct Case {
    const char* name;
    const char* bytes;
    bool loop;
    BeatSet first;
  };
  // The reader ignores the first line and lines after the last set. It takes LF, CR or CRLF ends,
  // a missing final end, and spaces around numbers. It reads the loop flag in any letter case or
  // as 0 and -1, and rounds fractions half to even (60.5 to 60, 1.5 to 2).
  const Case cases[] = {
      {"any first line, LF ends", "whatever\n115\n90\n90\n127\nFalse\n0\n4\n4\n60\n1\n", false, {4, 4, 60, 1}},
      {"CR ends, no last end", "FL4M\r115\r90\r90\r127\rtrue\r0\r3\r8\r90\r2", true, {3, 8, 90, 2}},
      {"fractions to even", "FL4M\r\n 115 \r\n 90 \r\n 90 \r\n 127 \r\nTRUE\r\n 0 \r\n 4 \r\n 4 \r\n 60.5 \r\n 1.5 \r\n",
       true, {4, 4, 60, 2}},
      {"loop as 0", "FL4M\r\n115\r\n90\r\n90\r\n127\r\n 0 \r\n0\r\n4\r\n4\r\n60\r\n1\r\n", false, {4, 4, 60, 1}},
      {"loop as -1", "FL4M\r\n115\r\n90\r\n90\r\n127\r\n-1\r\n0\r\n4\r\n4\r\n60\r\n1\r\n", true, {4, 4, 60, 1}},
      {"fALSe, lines after the last set", "FL4M\n115\n90\n90\n127\nfALSe\n0\n4\n4\n60\n1\nmore\n", false, {4, 4, 60, 1}},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<K4MContent> read = ReadK4M(c.bytes, error);
    ASSERT_TRUE(read) << c.name << ": " << error;
    EXPECT_EQ(read->Loop, c.loop) << c.name;
    ASSERT_EQ(read->Program.Count(), 1) << c.name;
    EXPECT_EQ(read->Program.At(0), c.first) << c.name;
    EXPECT_EQ(read->Program.BeatInstrument, 115) << c.name;
  }
}

TEST(MetronomeProgram, ReaderRefusesValuesTheWindowCannotHaveWritten) {
  // The good file, line by line; each case replaces one line (or cuts the file).
  const std::vector<std::string> good = {"FL4M", "115", "90", "90", "127", "True", "1",
                                         "4",    "4",   "60", "1",  "3",   "8",    "90", "2"};
  // The good file holds the header, four sound lines, the loop flag, the set count minus one (1
  // for two sets), then four lines per set.
  struct Case {
    int line;  // 1-based; 0: the file ends after `cut` lines
    const char* text;
    std::size_t cut;
  };
  const Case cases[] = {
      {2, "128", 0},  {2, "-1", 0},    {3, "x", 0},    {3, "29", 0},      {4, "", 0},    {5, "200", 0},
      {6, "maybe", 0},
      {7, "-1", 0},   {7, "10001", 0}, {7, "2", 0},    {8, "0", 0},       {8, "33", 0},  {9, "3", 0},
      {9, "0", 0},    {10, "0", 0},    {10, "10000", 0}, {11, "0", 0},    {11, "1e3", 0}, {13, "64", 0},
      {0, "", 13},    {0, "", 6},      {0, "", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    if (c.line > 0) lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    if (c.line == 0) lines.resize(c.cut);
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    std::string error;
    // Each refusal must also leave a message in error.
    EXPECT_FALSE(ReadK4M(bytes, error)) << "line " << c.line << " '" << c.text << "' cut " << c.cut;
    EXPECT_FALSE(error.empty());
  }
}

TEST(MetronomeProgram, ACountTheRestOfTheFileCannotHoldIsRefusedBeforeTheSetsAreMade) {
  std::string error;
  EXPECT_FALSE(ReadK4M("FL4M\r\n115\r\n90\r\n90\r\n127\r\nTrue\r\n10000\r\n4\r\n4\r\n60\r\n1\r\n", error));
  EXPECT_EQ(error, "line 7: the program declares 10001 beat sets, more than the 13 bytes after it can hold");
  // One set in the fewest bytes it can take, without an end to the last line.
  EXPECT_TRUE(ReadK4M("FL4M\r115\r90\r90\r127\rTrue\r0\r4\r4\r9\r1", error)) << error;
}

// The fixture provides the temporary folder returned by root().
class MetronomeFiles : public test::ProgramFolderTest {};

TEST_F(MetronomeFiles, SaveReplacesTheFileAndLoadReportsWhatFails) {
  const std::string path = (root() / "click.k4m").string();
  // The file starts as "old"; reading back the new set shows the save replaced it.
  test::WriteFileBytes(path, "old");
  MetronomeProgram p = ProgramOf({{3, 4, 80, 4}});
  // SaveK4MFile returns an empty string on success and a message otherwise, as the missing folder
  // below shows.
  EXPECT_EQ(SaveK4MFile(path, p, true), "");
  std::string error;
  const std::optional<K4MContent> back = LoadK4MFile(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Program.At(0), (BeatSet{3, 4, 80, 4}));

  EXPECT_FALSE(LoadK4MFile((root() / "none.k4m").string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_NE(SaveK4MFile((root() / "no folder" / "x.k4m").string(), p, true), "");
}

}  // namespace metronomeprogram_test
}  // namespace fl
