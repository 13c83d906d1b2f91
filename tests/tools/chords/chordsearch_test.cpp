/*
 * Tests chord-list filtering. FilterChordList takes the library's file names, a
 * ChordSearchCriteria, a reader that turns a name into a ChordRecord, and a predicate that says
 * whether the song holds a chord. The name search works on the names alone. The string-count and
 * tab searches read files through the reader, and the tab search judges each record with
 * ChordTabMatches. A fixture records every read, so the tests can check which searches touch files
 * and in what order; results keep library order.
 */
#include "tools/chords/chordsearch.h"

#include <gtest/gtest.h>

#include <map>

namespace fl {
namespace {

// The cases fit a case-blind match of the text against the name either as written or with its
// blanks taken out, while the text's own blanks stay. So "mmaj" finds "A m maj7" through "ammaj7",
// "A M" misses "Am", and a doubled blank matches nothing.
TEST(ChordNameSearch, IgnoresCaseAndTheNamesBlanksButNotTheTextsBlanks) {
  // Results keep this order, which is why the empty text's expected list is the library itself.
  const std::vector<std::string> library = {"A m", "A m7", "A m7-5", "A Maj", "A maj7", "A m maj7", "A# m", "Am"};
  const struct {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      {"", library},
      {"A M", {"A m", "A m7", "A m7-5", "A Maj", "A maj7", "A m maj7"}},
      {"am", {"A m", "A m7", "A m7-5", "A Maj", "A maj7", "A m maj7", "Am"}},
      {"am7", {"A m7", "A m7-5"}},
      {"m maj", {"A m maj7"}},
      {"mmaj", {"A m maj7"}},
      {"a#", {"A# m"}},
      {"A  m", {}},
  };
  for (const auto& c : cases) {
    ChordSearchCriteria search;
    search.NameText = c.text;
    // Both callbacks are null, so a name-only search must call neither of them.
    EXPECT_EQ(FilterChordList(library, search, nullptr, nullptr), c.found) << "\"" << c.text << "\"";
  }
}

// Only the string count and frets are set; every other field keeps a default ChordRecord's value.
ChordRecord Chord(std::int16_t strings, std::array<std::string, 7> frets) {
  ChordRecord c;
  c.StringCount = strings;
  c.Frets = std::move(frets);
  return c;
}

// "?" in a box matches any fret, so only the boxes named in the list take part in the search.
std::array<std::string, 7> Boxes(std::initializer_list<std::pair<int, const char*>> set) {
  std::array<std::string, 7> b;
  b.fill("?");
  for (const auto& [k, text] : set) b[static_cast<std::size_t>(k)] = text;
  return b;
}

// The cases fit this rule: box k is compared with Frets[6 - k], and boxes below 7 - StringCount
// are skipped. Each comparison is exact text: "X" differs from "x", "03" from "3", and " " from
// "". A seven-string chord uses box 0; a four-string chord skips boxes 0 to 2.
TEST(ChordTabSearch, EachBoxAsksItsOwnStringWhereTheChordHasIt) {
  const ChordRecord six = Chord(6, {"0", "1", "0", "2", "3", "x", ""});
  const ChordRecord seven = Chord(7, {"0", "1", "0", "2", "3", "x", "5"});
  const ChordRecord four = Chord(4, {"3", "3", "2", "0", "", "", ""});
  // A barre at the fifth fret: its file counts from fret 5, the song's frets from the nut.
  ChordRecord barre = Chord(6, {"0", "0", "1", "2", "2", "0", ""});
  // Each numbered fret is raised by MinFret before the comparison. For example, box 2 reads
  // Frets[4], which is "2", and 2 + 5 gives 7. The open "0" strings become 5.
  barre.MinFret = 5;
  const struct {
    const char* what;
    ChordRecord chord;
    std::array<std::string, 7> boxes;
    bool passes;
  } cases[] = {
      {"all boxes ?", six, Boxes({}), true},
      {"box 0 on a six-string chord is ignored", six, Boxes({{0, "5"}}), true},
      {"box 0 on a seven-string chord", seven, Boxes({{0, "5"}}), true},
      {"box 0 mismatch on seven strings", seven, Boxes({{0, "3"}}), false},
      {"box 1 compares Frets(5)", six, Boxes({{1, "x"}}), true},
      {"X is not x", six, Boxes({{1, "X"}}), false},
      {"box 1 holding 0 against x", six, Boxes({{1, "0"}}), false},
      {"box 2 compares Frets(4)", six, Boxes({{2, "3"}}), true},
      {"box 6 compares Frets(0) on four strings", four, Boxes({{6, "3"}}), true},
      {"box 6 mismatch on four strings", four, Boxes({{6, "2"}}), false},
      {"boxes 1 and 2 ignored on four strings", four, Boxes({{1, "9"}, {2, "9"}}), true},
      {"03 is not 3", four, Boxes({{6, "03"}}), false},
      {"an empty box equals only an empty fret", four, Boxes({{3, ""}}), false},
      {"a blank box is not the empty fret", Chord(6, {"0", "0", "0", "0", "0", "", ""}), Boxes({{1, " "}}), false},
      {"several boxes at once", six, Boxes({{3, "2"}, {4, "0"}, {5, "1"}, {6, "0"}}), true},
      {"a chord above the nut by the song's frets", barre, Boxes({{1, "5"}, {2, "7"}, {3, "7"}, {4, "6"}, {5, "5"}, {6, "5"}}), true},
      {"not by its file's frets", barre, Boxes({{2, "2"}}), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ChordTabMatches(c.chord, c.boxes), c.passes) << c.what;
}

// Every case starts from a fresh fixture, so reads begins empty. Chord records fill only Frets[0],
// which is the slot box 6 reads.
class ChordListFilling : public ::testing::Test {
 protected:
  std::vector<std::string> files = {"A", "B", "C", "D"};
  std::map<std::string, ChordRecord> chords = {{"A", Chord(6, {"0"})},
                                              {"B", Chord(4, {"2"})},
                                              {"C", Chord(6, {"2"})},
                                              {"D", Chord(7, {"0"})}};
  std::vector<std::string> reads;
  // Logs each name before returning its record, so a test can compare the read order with the file
  // list.
  std::function<ChordRecord(const std::string&)> read = [this](const std::string& n) {
    reads.push_back(n);
    return chords[n];
  };
};

// StringCount must equal the record's count, so the four-string B and the seven-string D are
// dropped. Every file is read exactly once, in library order.
TEST_F(ChordListFilling, StringCountKeepsLibraryOrderAndReadsEveryFile) {
  ChordSearchCriteria search;
  search.ByStringCount = true;
  search.StringCount = 6;
  EXPECT_EQ(FilterChordList(files, search, read, nullptr), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(reads, files);
  // With ByStringCount still set, a count of 0 matches no record.
  search.StringCount = 0;  // no option chosen: nothing passes
  EXPECT_TRUE(FilterChordList(files, search, read, nullptr).empty());
}

TEST_F(ChordListFilling, TheNameSearchReadsNoFile) {
  ChordSearchCriteria search;
  search.NameText = "c";
  EXPECT_EQ(FilterChordList(files, search, read, nullptr), std::vector<std::string>{"C"});
  EXPECT_TRUE(reads.empty());
}

// String-count hits come first, then tab hits are appended. A chord passing both searches, here C,
// is listed twice. Box 6 matches B's and C's Frets[0] of "2".
TEST_F(ChordListFilling, BothFileSearchesAtOnceListAChordTwice) {
  ChordSearchCriteria search;
  search.ByStringCount = true;
  search.StringCount = 6;
  search.ByTab = true;
  search.Boxes = Boxes({{6, "2"}});
  EXPECT_EQ(FilterChordList(files, search, read, nullptr), (std::vector<std::string>{"A", "C", "B", "C"}));
}

// InCurrentFile overrides NameText, and the result is decided by the predicate alone, without
// reading any file.
TEST_F(ChordListFilling, TheSongSearchAsksTheSongForEachChord) {
  ChordSearchCriteria search;
  search.InCurrentFile = true;
  search.NameText = "A";  // not looked at
  auto inSong = [](const std::string& n) { return n == "B" || n == "D"; };
  EXPECT_EQ(FilterChordList(files, search, read, inSong), (std::vector<std::string>{"B", "D"}));
  EXPECT_TRUE(reads.empty());
}

}  // namespace
}  // namespace fl
