/*
 * Tests of the shipped built-in chord table (a chord name and six frets per line), of refusing a
 * malformed table, and of making or restoring the chord library folder from a table. ShippedTable
 * reads the table that ships and fails the running test when it cannot, and the library tests then
 * read back what was written through ListChordFiles, ChordExists and LoadChord. Each test makes
 * its own ProgramFolderForTest, so Data and Chords paths are never shared between tests.
 */
#include "tools/chords/builtinchords.h"

#include <gtest/gtest.h>

#include <map>

#include "chordtestfolder.h"
#include "tools/chords/chordfile.h"

namespace fl {
namespace {

using chordtest::ProgramFolderForTest;
using chordtest::ReadBytes;
using chordtest::WriteBytes;

// An unreadable table records a failure and yields an empty table, so the checks that follow fail
// on sizes and names instead of reading past the end.
std::vector<BuiltInChord> ShippedTable() {
  auto table = ReadBuiltInChordTable(chordtest::ShippedBuiltInTable());
  EXPECT_TRUE(table);
  return table.value_or(std::vector<BuiltInChord>{});
}

// Joins the frets with '-', adding the separator only once the text is non-empty: {1, 2, 2, 3, 0,
// 1} becomes "1-2-2-3-0-1".
std::string FretText(const std::array<std::int16_t, 6>& frets) {
  std::string s;
  for (std::int16_t f : frets) s += (s.empty() ? "" : "-") + std::to_string(f);
  return s;
}

// Twelve roots times thirty-three types is 396 chords, all of A's types (indices 0 to 32) before
// A#'s, whose first is at index 33.
TEST(BuiltInChordTable, HoldsTwelveRootsOfThirtyThreeTypesInWritingOrder) {
  const auto table = ShippedTable();
  ASSERT_EQ(table.size(), 396u);
  EXPECT_EQ(table.front().Name, "A +");
  EXPECT_EQ(table[1].Name, "A 0");
  EXPECT_EQ(table[32].Name, "A sus4");
  EXPECT_EQ(table[33].Name, "A# +");
  EXPECT_EQ(table.back().Name, "G# sus4");
  for (const BuiltInChord& c : table) {
    // No shipped shape reaches past the fourth fret.
    for (std::int16_t f : c.Frets) EXPECT_LE(f, 4) << c.Name;
  }
}

TEST(BuiltInChordTable, ShapesOfChordsThatAreEasyToGetWrong) {
  std::map<std::string, std::string> frets;
  for (const BuiltInChord& c : ShippedTable()) frets[c.Name] = FretText(c.Frets);
  const struct {
    const char* name;
    const char* frets;
  } cases[] = {
      {"A +", "1-2-2-3-0-1"},     {"A 11", "0-0-0-0-0-0"},    {"A 13", "0-0-0-0-0-0"},
      {"A m11", "0-0-0-0-0-0"},   {"A m13", "0-0-0-0-0-0"},   {"C maj13", "0-0-0-0-0-0"},
      // Open where the lowest-fret rule puts a finger on the fourth fret, and one where it does not.
      {"B m", "2-0-0-0-2-2"},     {"B Maj", "2-0-4-1-2-2"},   {"D# Maj", "3-0-0-1-1-3"},
      {"A# sus4", "1-0-3-1-1-1"}, {"F# 7sus4", "0-0-0-2-2-0"}, {"F# m", "2-2-2-4-0-2"},
      {"C m", "3-1-0-1-3-3"},     {"F# sus4", "2-0-0-4-2-2"},
  };
  // A name missing from the table reads as "" through the map's operator[], so it fails the
  // comparison instead of throwing.
  for (const auto& c : cases) EXPECT_EQ(frets[c.name], c.frets) << c.name;
  // maj7-5 is played as maj7 on every root.
  for (const char* root : {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"}) {
    // Each root's maj7-5 shape must equal its maj7 shape.
    EXPECT_EQ(frets[std::string(root) + " maj7-5"], frets[std::string(root) + " maj7"]) << root;
  }
}

// One bad line rejects the whole table: the cases are an empty file, a comment alone, five frets,
// seven frets, a space instead of the tab, a fret of 25, a name with a path in it, and a fret that
// is not a number.
TEST(BuiltInChordTable, AMalformedTableIsNotUsed) {
  ProgramFolderForTest folder;
  const auto path = folder.Data() / "table.txt";
  for (const char* bad : {"", "# only a comment\n", "A +\t1 2 2 3 0\n", "A +\t1 2 2 3 0 1 7\n", "A + 1 2 2 3 0 1\n",
                          "A +\t1 2 2 3 0 25\n", "../x\t0 0 0 0 0 0\n", "A +\t1 2 2 3 0 a\n"}) {
    WriteBytes(path, bad);
    EXPECT_FALSE(ReadBuiltInChordTable(path)) << bad;
  }
  // Windows line ends, blank lines and comment lines are read past, leaving the one chord.
  WriteBytes(path, "# made by hand\r\n\r\nC Maj\t0 1 0 2 3 0\r\n");
  EXPECT_EQ(ReadBuiltInChordTable(path), (std::vector<BuiltInChord>{{"C Maj", {0, 1, 0, 2, 3, 0}}}));
  EXPECT_FALSE(ReadBuiltInChordTable(folder.Data() / "missing.txt"));
}

// Creating into a folder that does not exist yet writes all 396 chords and reports no error.
TEST(CreateAllChords, FillsAMissingFolderWithTheWholeTable) {
  ProgramFolderForTest folder;
  const auto table = ShippedTable();
  std::vector<std::string> errors;
  EXPECT_TRUE(CreateAllChords(folder.Chords(), table, [&](const std::string& e) { errors.push_back(e); }));
  EXPECT_TRUE(errors.empty());
  const auto names = ListChordFiles(folder.Chords());
  ASSERT_EQ(names.size(), 396u);
  // The library's order is the table's: names compared without regard to case.
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], table[i].Name);
  // Names with '#', '+' and inner spaces must survive as file names.
  for (const char* name : {"A# 7+9-5", "F# 6 9", "G# m maj7"}) EXPECT_TRUE(ChordExists(folder.Chords(), name));
  const ChordReadResult bm = LoadChord(folder.Chords(), "B m");
  EXPECT_FALSE(bm.Error);
  // The stored record has seven fret slots; a six-string chord leaves the seventh empty, with
  // lowest fret 0 and no barre for B m.
  EXPECT_EQ(bm.Chord.Frets, (std::array<std::string, 7>{"2", "0", "0", "0", "2", "2", ""}));
  EXPECT_EQ(bm.Chord.StringCount, 6);
  EXPECT_EQ(bm.Chord.MinFret, 0);
  EXPECT_FALSE(bm.Chord.Barre);
}

// Any existing folder, even an empty one, makes CreateAllChords refuse and write nothing.
TEST(CreateAllChords, NeverTouchesAnExistingFolder) {
  ProgramFolderForTest folder;
  const auto table = ShippedTable();
  std::filesystem::create_directories(folder.Chords());
  EXPECT_FALSE(CreateAllChords(folder.Chords(), table, nullptr));
  EXPECT_TRUE(ListChordFiles(folder.Chords()).empty());

  WriteBytes(folder.Chords() / "My own", "mine");
  WriteBytes(folder.Chords() / "A +", "changed");
  // A folder with the user's own files, including one under a table name, is left exactly as it
  // was.
  EXPECT_FALSE(CreateAllChords(folder.Chords(), table, nullptr));
  EXPECT_EQ(ListChordFiles(folder.Chords()), (std::vector<std::string>{"A +", "My own"}));
  EXPECT_EQ(ReadBytes(folder.Chords() / "A +"), "changed");
}

// An empty table makes no folder, and neither does a Chords path whose Data parent is missing.
TEST(CreateAllChords, WithoutATableOrADataFolderNothingIsMade) {
  ProgramFolderForTest folder;
  EXPECT_FALSE(CreateAllChords(folder.Chords(), {}, nullptr));
  EXPECT_FALSE(std::filesystem::exists(folder.Chords()));
  EXPECT_FALSE(CreateAllChords(folder.Root() / "no Data" / "My Chords", ShippedTable(), nullptr));
}

// A table with one unwritable name among good ones reports that one error and leaves no library
// behind.
TEST(CreateAllChords, AChordThatCannotBeWrittenIsReportedAndNoLibraryIsMade) {
  ProgramFolderForTest folder;
  std::vector<std::string> errors;
  const std::vector<BuiltInChord> table = {{"A +", {1, 2, 2, 3, 0, 1}}, {"bad/name", {}}, {"A 0", {2, 1, 2, 1, 0, 2}}};
  EXPECT_FALSE(CreateAllChords(folder.Chords(), table, [&](const std::string& e) { errors.push_back(e); }));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.Chords())) << "a library cut short would be taken for the made one";
  // Data holding no entries at all means no partial or staging folder is left either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Data()), {}), 0);
}

// Restoring rewrites the table's chords, drops user chords not in the table, brings back the
// table's "A +" frets, and keeps subfolders with their files, naming them in Kept.
TEST(RestoreAllChords, TheTablesChordsAloneAndTheUsersFolderKept) {
  ProgramFolderForTest folder;
  const auto table = ShippedTable();
  ASSERT_TRUE(CreateAllChords(folder.Chords(), table, nullptr));
  WriteBytes(folder.Chords() / "Mine", "mine");
  WriteBytes(folder.Chords() / "A +", "changed");
  std::filesystem::create_directory(folder.Chords() / "Old chords");
  WriteBytes(folder.Chords() / "Old chords" / "X", "x");
  const LibraryRebuild done = RestoreAllChords(folder.Chords(), table);
  ASSERT_FALSE(done.Error) << *done.Error;
  EXPECT_EQ(done.Kept, std::vector<std::string>{"Old chords"});
  EXPECT_EQ(ListChordFiles(folder.Chords()).size(), 396u);
  EXPECT_FALSE(ChordExists(folder.Chords(), "Mine"));
  EXPECT_EQ(LoadChord(folder.Chords(), "A +").Chord.Frets[0], "1");
  EXPECT_EQ(ReadBytes(folder.Chords() / "Old chords" / "X"), "x");
  // Restoring from an empty table is an error.
  EXPECT_TRUE(RestoreAllChords(folder.Chords(), {}).Error);
}

}  // namespace
}  // namespace fl
