/*
 * Checks how chord records are written to and read from one file per chord in a chords folder.
 * Each file has 24 CR LF lines: barre, lowest fret, string count, seven open notes, seven fingers
 * and seven frets. The fixture makes the chords folder before each test. Each test writes raw
 * bytes or records, then compares bytes, read-back records, or read errors that name the failing
 * line. The last tests check which names and entries the listing, exists and delete accept.
 */
#include "tools/chords/chordfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "chordtestfolder.h"

namespace fl {
namespace {

using chordtest::ProgramFolderForTest;
using chordtest::ReadBytes;
using chordtest::WriteBytes;

class ChordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder.Chords()); }
  ProgramFolderForTest folder;
};

// The 24 lines of a file, joined with CR LF and ended by one.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  // Every line, the last one too, gets its own CR LF, as the saved files below expect.
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

TEST_F(ChordFileTest, SavedChordHasTheNumberFormAndABlankForAnEmptyFret) {
  ChordRecord c;
  c.Barre = true;
  c.MinFret = 3;
  c.StringCount = 6;
  c.OpenNotes = {64, 59, 55, 50, 45, 40, 35};
  c.Fingers = {0, 3, 2, 1, 0, 0, 0};
  // Rows 2 and 6 are empty, so they become a single space in the file.
  c.Frets = {"2", "x", "", "0", "12", "1", ""};
  SaveChord(folder.Chords(), "G# m maj7", c);
  // Number lines are padded with one space on each side, fret lines are written as they are, and
  // an empty fret is written as " ".
  EXPECT_EQ(ReadBytes(folder.Chords() / "G# m maj7"),
            Lines({"1", " 3 ", " 6 ", " 64 ", " 59 ", " 55 ", " 50 ", " 45 ", " 40 ", " 35 ", " 0 ", " 3 ", " 2 ",
                   " 1 ", " 0 ", " 0 ", " 0 ", "2", "x", " ", "0", "12", "1", " "}));
  // The caller's record holds the blanks too, and reading gives back exactly that record.
  EXPECT_EQ(c.Frets[2], " ");
  EXPECT_EQ(c.Frets[6], " ");
  const ChordReadResult back = LoadChord(folder.Chords(), "G# m maj7");
  EXPECT_FALSE(back.Error);
  // Equality holds because SaveChord wrote the blanks back into c, and the file's " " lines read
  // back as " ".
  EXPECT_EQ(back.Chord, c);
}

TEST_F(ChordFileTest, SavingUnderAStoredNameReplacesTheFileAndLeavesNoOtherFile) {
  ChordRecord first;
  first.StringCount = 4;
  SaveChord(folder.Chords(), "Mine", first);
  ChordRecord second;
  second.StringCount = 7;
  // The second save replaces the first, and the listing shows no other file left beside it.
  SaveChord(folder.Chords(), "Mine", second);
  EXPECT_EQ(LoadChord(folder.Chords(), "Mine").Chord.StringCount, 7);
  EXPECT_EQ(ListChordFiles(folder.Chords()), std::vector<std::string>{"Mine"});
}

TEST_F(ChordFileTest, BuiltInFileHasPlainOpenNotesAndFretsAndReadsAlike) {
  ASSERT_FALSE(WriteBuiltInChord(folder.Chords(), 6, "A +", false, {1, 2, 2, 3, 0, 1}, 0));
  // Unlike SaveChord's output, open notes here are unpadded and the unset barre and the missing
  // seventh fret are empty lines. Lowest fret and fingers come out as padded zeros.
  EXPECT_EQ(ReadBytes(folder.Chords() / "A +"),
            Lines({"", " 0 ", " 6 ", "64", "59", "55", "50", "45", "40", "35", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ",
                   " 0 ", " 0 ", "1", "2", "2", "3", "0", "1", ""}));
  const ChordReadResult read = LoadChord(folder.Chords(), "A +");
  EXPECT_FALSE(read.Error);
  ChordRecord expected;
  expected.StringCount = 6;
  expected.OpenNotes = kStandardOpenNotes;
  expected.Frets = {"1", "2", "2", "3", "0", "1", ""};
  // The read gives a record equal to a default one with these strings, notes and frets: no barre,
  // lowest fret 0 and all fingers 0.
  EXPECT_EQ(read.Chord, expected);
}

TEST_F(ChordFileTest, OnlyALineOfExactlyOneMakesABarre) {
  const struct {
    const char* line;
    bool barre;
  } cases[] = {{"1", true}, {"1 ", false}, {" 1", false}, {"True", false}, {"", false}, {"-1", false}};
  for (const auto& c : cases) {
    // Unpadded number lines such as "0" and "6" read fine, but the barre line is compared exactly,
    // so "1 " and " 1" give no barre.
    WriteBytes(folder.Chords() / "B", Lines({c.line, "0", "6", "64", "59", "55", "50", "45", "40", "35", "0", "0",
                                             "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", ""}));
    const ChordReadResult read = LoadChord(folder.Chords(), "B");
    EXPECT_FALSE(read.Error) << c.line;
    EXPECT_EQ(read.Chord.Barre, c.barre) << "\"" << c.line << "\"";
  }
}

TEST_F(ChordFileTest, AShortOrBrokenFileGivesWhatWasReadAndTheReason) {
  // Cut after line 10: barre, lowest fret, strings and open notes are read, the rest stays empty.
  WriteBytes(folder.Chords() / "Short", Lines({"1", " 2 ", " 5 ", "64", "59", "55", "50", "45", "40", "35"}));
  ChordReadResult read = LoadChord(folder.Chords(), "Short");
  ASSERT_TRUE(read.Error);
  EXPECT_NE(read.Error->find("line 11"), std::string::npos) << *read.Error;
  EXPECT_TRUE(read.Chord.Barre);
  EXPECT_EQ(read.Chord.MinFret, 2);
  EXPECT_EQ(read.Chord.StringCount, 5);
  EXPECT_EQ(read.Chord.OpenNotes, kStandardOpenNotes);
  EXPECT_EQ(read.Chord.Fingers, (std::array<std::int16_t, 7>{}));
  EXPECT_EQ(read.Chord.Frets, (std::array<std::string, 7>{}));

  // A number line that is no number, or does not fit 16 bits, ends the read at that line.
  for (const char* bad : {"abc", "", "40000"}) {
    WriteBytes(folder.Chords() / "Bad", Lines({"", "0", bad, "64"}));
    read = LoadChord(folder.Chords(), "Bad");
    ASSERT_TRUE(read.Error) << bad;
    EXPECT_NE(read.Error->find("line 3"), std::string::npos) << *read.Error;
    EXPECT_EQ(read.Chord.StringCount, 0);
  }

  // A file that does not exist gives an error and an all-default record.
  read = LoadChord(folder.Chords(), "Nothing here");
  EXPECT_TRUE(read.Error);
  EXPECT_EQ(read.Chord, ChordRecord{});
}

TEST_F(ChordFileTest, FilesWithLoneLineFeedsAndWindows1252TextRead) {
  WriteBytes(folder.Chords() / "Lf",
             "\n3\n4\n64\n59\n55\n50\n45\n40\n35\n1\n2\n3\n4\n5\n0\n0\n2\n\xe9\nx\n0\n\n\n\n");
  const ChordReadResult read = LoadChord(folder.Chords(), "Lf");
  EXPECT_FALSE(read.Error);
  EXPECT_EQ(read.Chord.MinFret, 3);
  EXPECT_EQ(read.Chord.Fingers[4], 5);
  EXPECT_EQ(read.Chord.Frets[1], "\xc3\xa9");  // é, as the program's text holds it
  EXPECT_EQ(read.Chord.Frets[2], "x");
}

TEST_F(ChordFileTest, NamesThatLeaveTheFolderAreRefused) {
  std::filesystem::create_directories(folder.Data() / "My Chords" / "sub");
  WriteBytes(folder.Data() / "outside", Lines({"1"}));
  // Each name is empty, a dot name, or holds a slash or a backslash. Every chord call refuses it,
  // and the file one level up must survive.
  for (const char* name : {"", ".", "..", "../outside", "sub/x", "a\\b"}) {
    EXPECT_FALSE(IsChordName(name)) << name;
    EXPECT_TRUE(LoadChord(folder.Chords(), name).Error) << name;
    ChordRecord c;
    EXPECT_THROW(SaveChord(folder.Chords(), name, c), std::runtime_error) << name;
    EXPECT_FALSE(ChordExists(folder.Chords(), name)) << name;
    EXPECT_FALSE(DeleteChordFile(folder.Chords(), name)) << name;
  }
  EXPECT_TRUE(std::filesystem::exists(folder.Data() / "outside"));
  EXPECT_TRUE(IsChordName("A# m7-5"));
  // Dots alone do not make a name refused: "..A" is accepted.
  EXPECT_TRUE(IsChordName("..A"));
}

TEST_F(ChordFileTest, TheIndexListsNormalFilesByNameIgnoringCase) {
  for (const char* name : {"A m", "a Maj", "A maj13", "A Maj7", "A# +", "A +", ".hidden"}) {
    // Empty files are listed too, since each one is still a regular file.
    WriteBytes(folder.Chords() / name, "");
  }
  std::filesystem::create_directories(folder.Chords() / "A folder");
  // The sort ignores case and puts space before "#": "A +" comes first, "A m" before "a Maj", and
  // "A# +" last. ".hidden" and the folder are left out.
  EXPECT_EQ(ListChordFiles(folder.Chords()),
            (std::vector<std::string>{"A +", "A m", "a Maj", "A maj13", "A Maj7", "A# +"}));
  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(ListChordFiles(folder.Data() / "missing").empty());
}

TEST_F(ChordFileTest, ExistsAndDeleteSeeOnlyChordFiles) {
  WriteBytes(folder.Chords() / "C", "");
  std::filesystem::create_directories(folder.Chords() / "D");
  EXPECT_TRUE(ChordExists(folder.Chords(), "C"));
  // A folder named like a chord does not count, so exists is false for it and delete leaves it in
  // place.
  EXPECT_FALSE(ChordExists(folder.Chords(), "D"));
  EXPECT_FALSE(ChordExists(folder.Chords(), "E"));
  EXPECT_FALSE(DeleteChordFile(folder.Chords(), "D"));
  EXPECT_TRUE(std::filesystem::exists(folder.Chords() / "D"));
  EXPECT_TRUE(DeleteChordFile(folder.Chords(), "C"));
  EXPECT_FALSE(ChordExists(folder.Chords(), "C"));
  // Deleting a chord that is already gone returns false.
  EXPECT_FALSE(DeleteChordFile(folder.Chords(), "C"));
}

}  // namespace
}  // namespace fl
