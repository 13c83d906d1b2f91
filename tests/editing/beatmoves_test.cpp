// Shift+M, Shift+N and Shift+O: beats moved over the bar lines of the cursor track.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// Two tracks of three bars; the cursor track's bars hold A B | C | D -: A and B halves (bar 0 is
// full), C and D quarters, the rest a sixteenth; each note's fret on string 0 spells it (A 1, B 2,
// C 3, D 4). B carries a go-to point.
Document ThreeBars() {
  Document doc = test::TabSong(3);
  doc.Tracks.push_back(doc.Tracks[0]);
  doc.Tracks[1].Bars[1].Beats() = {Frets(1, {{4, "9"}})};
  Beat b = Frets(1, {{0, "2"}});
  b.GotoPoint = "verse";
  doc.Tracks[0].Bars[0].Beats() = {Frets(1, {{0, "1"}}), b};
  doc.Tracks[0].Bars[1].Beats() = {Frets(2, {{0, "3"}})};
  doc.Tracks[0].Bars[2].Beats() = {Frets(2, {{0, "4"}}), Frets(4, {})};
  return doc;
}

// The cursor track's frets on string 0, bar by bar ("-" for a rest).
std::string Spelled(const Editor& e) {
  std::string out;
  for (const Bar& bar : e.doc.Tracks[0].Bars) {
    if (!out.empty()) out += "|";
    for (const Beat& beat : bar.Beats()) out += beat.Notes[0].Fret.empty() ? "-" : beat.Notes[0].Fret;
  }
  return out;
}

struct MoveCase {
  const char* name;
  int bar, beat;
  char key;
  const char* spelled;
  int toBar, toBeat;
  bool step;
};

TEST(BeatMoves, RunThroughTheBarLines) {
  const MoveCase cases[] = {
      {"M within a bar", 0, 0, 'M', "21|3|4-", 0, 1, true},
      {"M over a bar line: both bars keep their beats", 0, 1, 'M', "13|2|4-", 1, 0, true},
      {"M on the song's last beat appends a bar", 2, 1, 'M', "12|3|4-|-", 3, 0, true},
      {"N within a bar", 2, 1, 'N', "12|3|-4", 2, 0, true},
      {"N over a bar line", 2, 0, 'N', "12|4|3-", 1, 0, true},
      {"N on the song's first beat does nothing", 0, 0, 'N', "12|3|4-", 0, 0, false},
      {"O pushes the rest of the track on", 0, 1, 'O', "1-|2|34-", 1, 0, true},
      {"O on the song's last beat", 2, 1, 'O', "12|3|4--", 2, 2, true},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(ThreeBars());
    const Track other = e.doc.Tracks[1];
    e.Place(c.bar, c.beat);
    e.Key(KeyOfLetter(c.key), 1);
    EXPECT_EQ(Spelled(e), c.spelled);
    EXPECT_EQ(e.edit.CursorBar, c.toBar);
    EXPECT_EQ(e.edit.CursorBeat, c.toBeat);
    EXPECT_EQ(e.Steps(), c.step ? 1 : 0);
    if (e.doc.Tracks[1].Bars.size() == 3) {
      EXPECT_EQ(e.doc.Tracks[1], other) << "the other track stays";
    } else {
      EXPECT_EQ(e.doc.Tracks[1].Bars.size(), 4u) << "only the appended bar reaches it";
    }
    if (c.step) {
      e.Key(KeyOfLetter('Z'));
      EXPECT_EQ(e.doc, ThreeBars()) << "one Undo takes the move back";
    }
  }
}

TEST(BeatMoves, ShiftOEmptiesTheCursorBeatButKeepsItsLength) {
  Editor e(ThreeBars());
  e.Place(0, 1);
  e.Key(KeyOfLetter('O'), 1);
  const Beat& opened = e.BeatAt(0, 1);
  EXPECT_EQ(opened.Duration, 1) << "the length of B, which now follows";
  EXPECT_EQ(opened.GotoPoint, "") << "the go-to point moved on with B";
  EXPECT_EQ(e.BeatAt(1, 0).GotoPoint, "verse");
  // A track of one bar of one beat.
  Editor single;
  single.Beats() = {Frets(1, {{0, "5"}})};
  single.Key(KeyOfLetter('O'), 1);
  ASSERT_EQ(single.Beats().size(), 2u);
  EXPECT_EQ(single.Fret(0, 0, 0), "");
  EXPECT_EQ(single.BeatAt(0, 0).Duration, 1);
  EXPECT_EQ(single.Fret(0, 1, 0), "5");
}

TEST(BeatMoves, ShiftOInAnUnderFullBarLeavesTheStepOfItsRightArrowToo) {
  // On the last beat of an under-full bar that is not the last, the Right arrow that Shift+O sends
  // adds a beat to the bar: the nested key keeps a step of its own.
  Editor e(test::TabSong(2));
  e.SetUndoLevels(2);
  e.Beats(0) = {Frets(2, {{0, "5"}})};
  e.Beats(1) = {Frets(2, {{0, "7"}})};
  const Document before = e.doc;
  e.Key(KeyOfLetter('O'), 1);
  EXPECT_EQ(e.Beats(0).size(), 2u);
  EXPECT_EQ(e.Fret(1, 0, 0), "5");
  EXPECT_EQ(e.edit.CursorBeat, 1);
  EXPECT_EQ(e.Steps(), 2);
  // The Shift+O key stores last: one Undo takes the whole key back.
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.doc, before);
  EXPECT_EQ(e.edit.CursorBeat, 0);
}

TEST(BeatMoves, ARestMovesLikeAnyBeat) {
  Editor e(ThreeBars());
  e.Place(2, 1);
  e.Key(KeyOfLetter('N'), 1);
  EXPECT_EQ(e.BeatAt(2, 0).Duration, 4);
  EXPECT_EQ(e.Fret(2, 0, 0), "");
}

}  // namespace
}  // namespace fl
