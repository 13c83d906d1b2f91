// Find and replace of one-beat tablature fragments.
#include <gtest/gtest.h>

#include "barsongs.h"
#include "dialogs/core/fragmentsearch.h"

namespace fl {
namespace {

using test::MarkedSong;

// Leading cells come from first, in order; every other cell holds rest. first may hold no more
// cells than the fragment has.
TabFragment Cells(std::initializer_list<const char*> first, const char* rest = "?") {
  TabFragment f;
  f.fill(rest);
  std::size_t i = 0;
  for (const char* c : first) f[i++] = c;
  return f;
}

TEST(FragmentCells, AreNormalisedAndChecked) {
  struct Case {
    const char* cell;
    const char* normalised;
    bool valid;
  };
  // 29 passes and 30 fails, a sign fails, and x is the one letter accepted; normalising trims
  // blanks and lowercases but keeps a leading zero.
  const Case cases[] = {
      {"", "", true},    {" 7 ", "7", true}, {"07", "07", true}, {"2.5", "2.5", true}, {"29", "29", true},
      {"X", "x", true},  {"?", "?", true},   {"30", "30", false}, {"-1", "-1", false}, {"h", "h", false},
      {"xx", "xx", false},
  };
  for (const Case& c : cases) {
    TabFragment find = Cells({c.cell}), replace = Cells({});
    EXPECT_EQ(ValidateFragments(find, replace), c.valid) << c.cell;
    // The normalised cell is written back even when it fails, so "30" stays as typed.
    EXPECT_EQ(find[0], c.normalised);
  }
  // Every cell is normalised, even after an invalid one, and hidden cells count.
  TabFragment find = Cells({"bad", "Q"}), replace = Cells({}, "?");
  // Cell 6 lies past the compared strings (see the seventh-cell case below) but is still checked
  // and normalised.
  replace[6] = " X ";
  EXPECT_FALSE(ValidateFragments(find, replace));
  EXPECT_EQ(find[1], "q");
  EXPECT_EQ(replace[6], "x");
}

// One track of three bars: frets on string 0 at beats (bar, beat).
class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = MarkedSong(1, 3);
    // Added beats copy each bar's beat 0; string 0 then holds 5 at (0,1), (1,2) and (2,0), and 7
    // at (2,2).
    for (Bar& bar : doc.Tracks[0].Bars) bar.Beats().resize(3, bar.Beats()[0]);
    Fret(0, 1) = "5";
    Fret(1, 2) = "5";
    Fret(2, 0) = "5";
    Fret(2, 2) = "7";
  }
  std::string& Fret(int bar, int beat, int string = 0) {
    return doc.Tracks[0].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)].Notes[static_cast<std::size_t>(string)].Fret;
  }
  // With next the search steps off the cursor beat first; without it the cursor beat itself may
  // match.
  std::optional<BeatPosition> Find(const TabFragment& f, int bar, int beat, bool down, bool next) {
    edit.CursorBar = static_cast<std::int16_t>(bar);
    edit.CursorBeat = static_cast<std::int16_t>(beat);
    return FindFragment(doc, edit, f, down, next);
  }
  Document doc;
  EditState edit;
};

TEST_F(Search, FindsTheFirstMatchInItsDirectionWithoutWrapping) {
  const TabFragment five = Cells({"5"}, "");
  struct Case {
    int bar, beat;
    bool down, next;
    std::optional<BeatPosition> want;
  };
  // E.g. down from (0,1) with next: (0,2) holds no 5, so the search crosses into bar 1 and stops
  // at (1,2).
  const Case cases[] = {
      {0, 1, true, false, BeatPosition{0, 1}},   // Find on a match finds it
      {0, 1, true, true, BeatPosition{1, 2}},    // Find Next goes past it, across the bar line
      {1, 2, true, true, BeatPosition{2, 0}},
      {2, 0, true, true, std::nullopt},          // no wrapping at the end
      {2, 2, true, true, std::nullopt},          // from the very last beat
      {2, 0, false, true, BeatPosition{1, 2}},   // up, across the bar line
      {0, 1, false, true, std::nullopt},
      {0, 0, false, true, std::nullopt},         // up from the very first beat
      {2, 2, false, false, BeatPosition{2, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(five, c.bar, c.beat, c.down, c.next), c.want)
        << c.bar << ":" << c.beat << (c.down ? " down" : " up") << (c.next ? " next" : "");
  }
}

TEST_F(Search, CellsCompareAsTextOnTheTracksStringsOnly) {
  // Cells compare as text, so 07 misses the 7 at (2,2).
  EXPECT_EQ(Find(Cells({"07"}), 0, 0, true, false), std::nullopt) << "07 is not 7";
  EXPECT_EQ(Find(Cells({"7"}), 0, 0, true, false), (BeatPosition{2, 2}));
  EXPECT_EQ(Find(Cells({"2.5"}), 0, 0, true, false), std::nullopt);
  EXPECT_EQ(Find(Cells({"", "", "", "", "", "", "3"}, ""), 0, 0, true, false), (BeatPosition{0, 0}))
      << "the seventh cell is not compared";
  Fret(1, 1) = "x";
  EXPECT_EQ(Find(Cells({"x"}), 0, 0, true, false), (BeatPosition{1, 1}));
}

TEST_F(Search, ReplaceWritesOnlyFretsAndLeavesQuestionMarks) {
  Note& note = doc.Tracks[0].Bars[0].Beats()[1].Notes[0];
  note.Volume = 5;
  note.LetRing = -1;
  Fret(0, 1, 1) = "3";
  TabFragment replace = Cells({"", "07", "2.5"});
  TabFragment find = Cells({});
  ASSERT_TRUE(ValidateFragments(find, replace));
  // As the expectations show, 07 loses its zero and 2.5 becomes 2.
  RewriteReplaceNumbers(replace);
  EXPECT_EQ(replace[1], "7");
  EXPECT_EQ(replace[2], "2");
  edit.CursorBar = 0;
  edit.CursorBeat = 1;
  ReplaceCursorBeat(doc, edit, replace);
  EXPECT_EQ(Fret(0, 1), "") << "an empty cell removes the fret";
  EXPECT_EQ(note.Volume, 5) << "and keeps the note's other fields";
  EXPECT_EQ(note.LetRing, -1);
  EXPECT_EQ(Fret(0, 1, 1), "7");
  EXPECT_EQ(Fret(0, 1, 2), "2");
  EXPECT_EQ(Fret(0, 1, 3), "") << "a ? leaves the string";
}

TEST_F(Search, ReplaceAllCoversTheCursorBeatAndOnwardOnly) {
  TabFragment replace = Cells({"8"});
  // EditState{0, 1, 0} is track 0, bar 1, beat 0, so going down replaces the 5s at (1,2) and (2,0)
  // but not the one at (0,1): 2 in all.
  EXPECT_EQ(ReplaceAllFragments(doc, edit = EditState{0, 1, 0}, Cells({"5"}), replace, true), 2);
  EXPECT_EQ(Fret(0, 1), "5") << "before the cursor";
  EXPECT_EQ(Fret(1, 2), "8");
  EXPECT_EQ(Fret(2, 0), "8");
  EXPECT_EQ(edit.CursorBar, 2);
  EXPECT_EQ(edit.CursorBeat, 0) << "the cursor rests on the last replaced beat";
}

TEST_F(Search, ReplaceAllEndsWhenTheReplacementStillMatches) {
  TabFragment unchanged = Cells({}, "?");
  edit = EditState{0, 2, 2};
  // The all-? replacement leaves every match a match, yet each is counted once: 3 going up from
  // (2,2), ending on the topmost, (0,1).
  EXPECT_EQ(ReplaceAllFragments(doc, edit, Cells({"5"}), unchanged, false), 3) << "every match counted, upwards";
  EXPECT_EQ(edit.CursorBar, 0);
  EXPECT_EQ(edit.CursorBeat, 1);
  TabFragment same = Cells({"5"});
  edit = EditState{0, 0, 0};
  // A replacement equal to the find fragment likewise counts 3, and a fragment found nowhere gives
  // 0.
  EXPECT_EQ(ReplaceAllFragments(doc, edit, Cells({"5"}), same, true), 3);
  EXPECT_EQ(ReplaceAllFragments(doc, edit = EditState{}, Cells({"12"}), same, true), 0);
}

}  // namespace
}  // namespace fl
