// The arrow keys and the space bar.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// Cursor position compared field by field. The defaulted == lets EXPECT_EQ compare whole
// positions. row only matters off the tab staff: there it holds a semitone value on the notation
// staff or a drum code on the drum staff.
struct Where {
  int bar, beat, string, row;
  bool operator==(const Where&) const = default;
};
// gtest finds PrintTo by argument-dependent lookup in namespace fl, so a failed comparison prints
// the four fields by name.
void PrintTo(const Where& w, std::ostream* os) {
  *os << "bar " << w.bar << " beat " << w.beat << " string " << w.string << " row " << w.row;
}

// Reads the editor's four cursor fields in Where's order, so a whole position can be checked in
// one expectation.
Where At(const Editor& e) { return {e.edit.CursorBar, e.edit.CursorBeat, e.edit.CursorString, e.edit.CursorDrumRow}; }

// One row of the movement table: the track's shape (string count, drum or not), the staff holding
// the cursor, the start, the key and the expected end.
struct MoveCase {
  const char* name;
  int strings;  // of the track
  bool drums;
  bool inTab;
  Where from;
  std::int16_t key;
  Where to;
};

// Four bars of one track: bars 0 and 2 of two quarters, bar 1 and 3 of one.
Document FourBars(int strings, bool drums) {
  // Only the string count and bars 0 and 2 are changed. Bars 1 and 3 keep what the fixture gives
  // them.
  Document doc = drums ? test::DrumSong(4) : test::TabSong(4);
  doc.Tracks[0].Header.StringCount = static_cast<std::int16_t>(strings);
  // Two beats of duration code 2 put bar 0's and bar 2's last beat at index 1. The Left-from-bar-3
  // case expects exactly that.
  doc.Tracks[0].Bars[0].Beats() = {Frets(2, {}), Frets(2, {})};
  doc.Tracks[0].Bars[2].Beats() = {Frets(2, {}), Frets(2, {})};
  return doc;
}

TEST(CursorKeys, MoveOverStringsRowsBeatsAndBars) {
  // Bounds traced from the rows: the tab staff wraps over strings 0..count-1. The notation staff's
  // low end depends on the string count (40 for six, 35 for seven, 50 for four), and its top is
  // always 93. The drum staff wraps between 2 and 19, and a row without a drum (code 5) leaves Up
  // doing nothing.
  const MoveCase cases[] = {
      {"Left on the song's first beat stays", 6, false, true, {0, 0, 0, 0}, kKeyLeft, {0, 0, 0, 0}},
      {"Left from beat 0 of bar 3 goes to bar 2's last beat", 6, false, true, {3, 0, 0, 0}, kKeyLeft, {2, 1, 0, 0}},
      {"Left within a bar", 6, false, true, {2, 1, 0, 0}, kKeyLeft, {2, 0, 0, 0}},
      {"Right within a bar", 6, false, true, {0, 0, 0, 0}, kKeyRight, {0, 1, 0, 0}},
      {"tab staff: Up on string 0 wraps to the last", 6, false, true, {0, 0, 0, 0}, kKeyUp, {0, 0, 5, 0}},
      {"tab staff: Down on the last wraps to string 0", 6, false, true, {0, 0, 5, 0}, kKeyDown, {0, 0, 0, 0}},
      {"tab staff of four strings: Up on 0 gives 3", 4, false, true, {0, 0, 0, 0}, kKeyUp, {0, 0, 3, 0}},
      {"notation staff: Down from 40 wraps to 93", 6, false, false, {0, 0, 0, 40}, kKeyDown, {0, 0, 0, 93}},
      {"notation staff: Up from 93 wraps to 40", 6, false, false, {0, 0, 0, 93}, kKeyUp, {0, 0, 0, 40}},
      {"notation staff: Up a semitone", 6, false, false, {0, 0, 0, 60}, kKeyUp, {0, 0, 0, 61}},
      {"notation staff of seven strings reaches 35", 7, false, false, {0, 0, 0, 36}, kKeyDown, {0, 0, 0, 35}},
      {"notation staff of four strings ends at 50", 4, false, false, {0, 0, 0, 50}, kKeyDown, {0, 0, 0, 93}},
      {"drum staff: Down from 2 wraps to 19", 4, true, false, {0, 0, 0, 2}, kKeyDown, {0, 0, 0, 19}},
      {"drum staff: Up from 19 wraps to 2", 4, true, false, {0, 0, 0, 19}, kKeyUp, {0, 0, 0, 2}},
      {"drum staff: Down from 4 goes to 3", 4, true, false, {0, 0, 0, 4}, kKeyDown, {0, 0, 0, 3}},
      {"drum staff: code 5 has no row and stays", 4, true, false, {0, 0, 0, 5}, kKeyUp, {0, 0, 0, 5}},
      {"percussion tab staff: lines wrap", 4, true, true, {0, 0, 3, 0}, kKeyDown, {0, 0, 0, 0}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a fresh editor from a fresh song, so no cursor or document state carries
    // between rows.
    Editor e(FourBars(c.strings, c.drums));
    // 1 puts the cursor on the tab staff; 0 puts it on the notation or drum staff, where row
    // rather than string moves.
    e.edit.CursorInTab = c.inTab ? 1 : 0;
    e.Place(c.from.bar, c.from.beat, c.from.string);
    // Place takes no row, so the drum or pitch row is written straight into the edit state after
    // placing.
    e.edit.CursorDrumRow = static_cast<std::int16_t>(c.from.row);
    // Snapshot so the test can show that a pure cursor move changes nothing in the document.
    const Document before = e.doc;
    e.Key(c.key);
    EXPECT_EQ(At(e), c.to);
    EXPECT_EQ(e.doc, before);
    EXPECT_EQ(e.Steps(), 0) << "a cursor move leaves no step";
  }
}

// Durations in these bars count 64 to a full bar: code 1 is 32, code 2 is 16, code 3 is 8, and a
// dot adds half.
TEST(CursorKeys, RightAtTheEndOfABarByItsFill) {
  // Bar 0 exactly full (four quarters), bar 1 under-full (one dotted eighth triplet-free quarter),
  // on two tracks.
  Document song = test::TabSong(2);
  // A second track copied from the first, so appending a bar can be checked on every track, not
  // just the edited one.
  song.Tracks.push_back(song.Tracks[0]);
  Beat last = Frets(2, {{0, "3"}});
  last.Dotted = kTrue;
  last.IsTuplet = kFalse;
  // Chord name and minimum fret are set so the third block can show that an appended beat drops
  // them.
  last.HasChord = kTrue;
  last.Chord.mut().Name = "G";
  last.Chord.mut().MinFret = 3;
  song.Tracks[0].Bars[0].Beats() = {Frets(2, {}), Frets(2, {}), Frets(3, {}), last};  // 16+16+8+24 = 64
  song.Tracks[0].Bars[1].Beats() = {Frets(1, {})};                                    // 32 of 64
  // Track 1's bar 1 differs from track 0's, so the block that appends a bar can tell the two
  // tracks' new beats apart.
  song.Tracks[1].Bars[1].Beats() = {Frets(0, {{2, "7"}})};

  {
    SCOPED_TRACE("an exactly full bar that is not the last moves on and adds nothing");
    Editor e(song);
    // Beat 3 is bar 0's last beat, and bar 0 is full at 64.
    e.Place(0, 3);
    e.Key(kKeyRight);
    EXPECT_EQ(At(e), (Where{1, 0, 0, 0}));
    EXPECT_EQ(e.doc, song);
    EXPECT_EQ(e.Steps(), 0);
  }
  {
    SCOPED_TRACE("an under-full bar gets a beat of the same value, until it is full");
    Editor e(song);
    e.Place(1, 0);
    e.Key(kKeyRight);
    // The added beat copies duration code 1, which brings bar 1 from 32 to 64. Its fret is empty.
    ASSERT_EQ(e.Beats(1).size(), 2u);
    EXPECT_EQ(e.Beats(1)[1].Duration, 1);
    EXPECT_EQ(e.Beats(1)[1].Notes[0].Fret, "");
    EXPECT_EQ(At(e), (Where{1, 1, 0, 0}));
    EXPECT_EQ(e.Steps(), 1) << "the added beat is an edit";
    // Now exact, and the song's last bar: a bar is appended to every track.
    e.Key(kKeyRight);
    EXPECT_EQ(At(e), (Where{2, 0, 0, 0}));
    ASSERT_EQ(e.doc.Tracks[0].Bars.size(), 3u);
    ASSERT_EQ(e.doc.Tracks[1].Bars.size(), 3u);
    EXPECT_EQ(e.doc.BarInfos.size(), 3u);
    // Track 0's new bar starts with the duration of the beat the cursor left, code 1. Track 1
    // starts with a quarter (code 2).
    EXPECT_EQ(e.BeatAt(2, 0).Duration, 1) << "the length of the beat left";
    EXPECT_EQ(e.BeatAt(2, 0, 1).Duration, 2) << "other tracks keep the appended quarter";
    // Z undoes the whole append, so track 0 drops back from 3 bars to 2.
    e.Key(KeyOfLetter('Z'));
    EXPECT_EQ(e.doc.Tracks[0].Bars.size(), 2u) << "the appended bar is undone";
  }
  {
    SCOPED_TRACE("the appended bar's first beat takes dot and tuplet, not the chord");
    Document exactLast = song;
    // Copying the full bar 0 into bar 1 makes the song's last bar exactly full, with a dotted last
    // beat.
    exactLast.Tracks[0].Bars[1].Beats() = exactLast.Tracks[0].Bars[0].Beats();
    exactLast.Tracks[0].Bars[1].Beats()[3].IsTuplet = kFalse;
    // IsTuplet off but TupletKind 4 shows that the appended beat copies the kind field itself.
    exactLast.Tracks[0].Bars[1].Beats()[3].TupletKind = 4;
    Editor e(exactLast);
    e.Place(1, 3);
    e.Key(kKeyRight);
    const Beat& added = e.BeatAt(2, 0);
    // Duration 2 with the dot, taken from the dotted quarter the cursor left.
    EXPECT_EQ(added.Duration, 2);
    EXPECT_TRUE(IsTrue(added.Dotted));
    EXPECT_EQ(added.TupletKind, 4);
    EXPECT_FALSE(IsTrue(added.HasChord));
    EXPECT_EQ(added.Chord->Name, "");
    EXPECT_EQ(added.Chord->MinFret, 0);
  }
  {
    SCOPED_TRACE("an over-full bar: the message, and the cursor stays");
    Document over = song;
    // Code 0 (64) plus code 2 (16) is 80 of 64, so the bar is over-full.
    over.Tracks[0].Bars[1].Beats() = {Frets(0, {}), Frets(2, {})};
    Editor e(over);
    e.Place(1, 1);
    // The fake prompt is given its OK in advance, so the error box shown during the key press gets
    // an answer.
    e.ask.answer(PromptAnswer::OK);
    e.Key(kKeyRight);
    ASSERT_EQ(e.ask.shown().size(), 1u);
    EXPECT_EQ(e.ask.shown()[0].text, "complete");
    EXPECT_EQ(e.ask.shown()[0].title, "Error");
    EXPECT_EQ(e.ask.shown()[0].icon, PromptIcon::Critical);
    EXPECT_EQ(At(e), (Where{1, 1, 0, 0}));
    EXPECT_EQ(e.doc, over);
  }
}

TEST(CursorKeys, ShiftedUpAndDownMoveTheNoteToTheNeighbouringString) {
  // Masks 1, 2 and 4, and the combination 3, all move the note.
  for (std::int16_t mask : {1, 2, 4, 3}) {
    SCOPED_TRACE(mask);
    Editor e;
    e.Beats() = {Frets(2, {{1, "3"}})};
    e.Place(0, 0, 1);
    e.Key(kKeyDown, mask);
    EXPECT_EQ(e.Fret(0, 0, 1), "");
    EXPECT_EQ(e.Fret(0, 0, 2), "7") << "a major third lower, the same pitch";
    EXPECT_EQ(e.edit.CursorString, 2);
    EXPECT_EQ(e.Steps(), 1);
    // Up with the same mask moves the note back, so fret "3" returns on string 1.
    e.Key(kKeyUp, mask);
    EXPECT_EQ(e.Fret(0, 0, 1), "3");
  }
  // In the notation staff too; on a percussion track nothing moves and no step is left.
  Editor notation;
  // No Place is called, so the cursor is at bar 0, beat 0, string 0. Fret 5 there moves to string
  // 1 as fret 10, five frets higher for the same pitch.
  notation.edit.CursorInTab = 0;
  notation.Beats() = {Frets(2, {{0, "5"}})};
  notation.Key(kKeyDown, 1);
  EXPECT_EQ(notation.Fret(0, 0, 1), "10");
  Editor drums(test::DrumSong());
  drums.Beats() = {Frets(2, {{1, "o"}})};
  drums.Place(0, 0, 1);
  // On the drum track both Up and Down with a mask are tried; neither moves the note, changes the
  // cursor's string or records a step.
  drums.Key(kKeyUp, 1);
  drums.Key(kKeyDown, 2);
  EXPECT_EQ(drums.Fret(0, 0, 1), "o");
  EXPECT_EQ(drums.edit.CursorString, 1);
  EXPECT_EQ(drums.Steps(), 0);
}

TEST(CursorKeys, SpacePlaysAndStops) {
  struct Case {
    std::int16_t mask;
    const char* call;
  };
  // Only mask 1 plays from the cursor's bar ("play here", bar 2). Masks 0, 2 and 5 play from the
  // start, bar 0.
  for (const Case& c : {Case{0, "play start"}, Case{1, "play here"}, Case{2, "play start"}, Case{5, "play start"}}) {
    SCOPED_TRACE(c.mask);
    Editor e(test::TabSong(3));
    e.Place(2, 0);
    e.Key(kKeySpace, c.mask);
    EXPECT_EQ(e.window.calls, std::vector<std::string>{c.call});
    EXPECT_TRUE(e.rig.engine.IsPlaying());
    EXPECT_EQ(e.rig.engine.Snapshot().PlayBar, c.call == std::string("play here") ? 2 : 0);
    // The main window's own key-down: Space stops whatever the mask.
    e.keys.HandlePlaybackKey(kKeySpace, 3);
    EXPECT_FALSE(e.rig.engine.IsPlaying());
  }
  Editor other;
  // Enter is not a playback key here, so the window receives no call.
  other.keys.HandlePlaybackKey(kKeyEnter, 0);
  EXPECT_TRUE(other.window.calls.empty());
}

}  // namespace
}  // namespace fl
