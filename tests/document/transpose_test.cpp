// Transposing a track and moving notes between strings.
#include "document/transpose.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "document/errors.h"
#include "document/numbers.h"
#include "songbuilder.h"

namespace fl {
namespace {

using Frets = std::map<int, std::string>;

// Builds the song from test::NewSong and sets each listed text as the fret of that string, in beat
// 0 of bar 0 of track 0. Strings that are not listed keep the texts NewSong gave them.
Document SongWithFrets(const Frets& frets) {
  Document doc = test::NewSong();
  for (const auto& [s, text] : frets) test::BeatOf(doc, 0, 0, 0).Notes[static_cast<std::size_t>(s)].Fret = text;
  return doc;
}

// The non-empty fret texts of beat 0.
Frets FretsOf(const Document& doc, int beat = 0) {
  Frets frets;
  const Beat& b = doc.Tracks[0].Bars[0].Beats()[static_cast<std::size_t>(beat)];
  for (std::size_t s = 0; s < b.Notes.size(); ++s) {
    // Empty texts are left out of the map. A note that was dropped therefore shows as a missing
    // key, and a note that was moved shows under its new string, so a whole beat can be compared
    // with one expected map.
    if (!b.Notes[s].Fret.empty()) frets[static_cast<int>(s)] = b.Notes[s].Fret;
  }
  return frets;
}

// One row of the table: a label for SCOPED_TRACE, the frets before, the shift in semitones, and
// the frets expected after TransposeTrack.
struct TransposeCase {
  const char* what;
  Frets before;
  std::int16_t semitones;
  Frets after;
};

// The rows show where a fret ends up. It is rewritten on its own string while the result stays
// within 0..29. Below 0 it tries the next string down, and above 29 the next string up, and only
// if that string is free. Otherwise the note is dropped. For example, "5" shifted by 3 becomes
// "8". Shifted by 0, a fret is only normalised: "07" and " 7 " become "7", and "7,5" becomes
// "7.5".
TEST(TransposeTrack, RewritesMovesOrDropsEachFret) {
  const TransposeCase cases[] = {
      {"up three", {{2, "5"}}, 3, {{2, "8"}}},
      {"by 0 in plain form", {{0, "07"}, {1, "7"}, {2, " 7 "}, {3, "7,5"}}, 0,
       {{0, "7"}, {1, "7"}, {2, "7"}, {3, "7.5"}}},
      {"a fraction is kept", {{0, "7.5"}}, 1, {{0, "8.5"}}},
      {"texts that are no number stay", {{0, "x"}, {1, "3a"}, {2, "X"}}, 5, {{0, "x"}, {1, "3a"}, {2, "X"}}},
      {"below 0: down to a free string", {{1, "2"}}, -5, {{2, "1"}}},
      {"below 0, the string below taken: dropped", {{1, "2"}, {2, "7"}}, -5, {{2, "2"}}},
      {"above 29 with no string above: dropped", {{0, "27"}}, 5, {}},
      {"above 29: up to a free string", {{3, "25"}}, 5, {{2, "25"}}},
      {"above 29, the move would need fret -1: dropped", {{2, "3"}}, 27, {}},
      {"below 0 on the last string: dropped", {{5, "20"}}, -21, {}},
      // Moved, but still outside 0..29 on the new string: dropped too, never written as it is.
      {"moved down and still below 0", {{1, "0"}}, -29, {}},
      {"moved up and still above 29", {{4, "29"}}, 29, {}},
      {"moved down, the next string is scanned after it", {{1, "2"}, {3, "5"}}, -5, {{2, "1"}, {3, "0"}}},
  };
  // The whole map must match exactly. After that, every fret that parses as a number is also
  // checked to lie in 0..kMaxFret. Texts such as "x" or "3a" give no number and skip the range
  // check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc = SongWithFrets(c.before);
    TransposeTrack(doc, 0, c.semitones);
    EXPECT_EQ(FretsOf(doc), c.after);
    for (const auto& [s, text] : FretsOf(doc)) {
      if (const auto fret = ParseNumber(text)) {
        EXPECT_GE(*fret, 0);
        EXPECT_LE(*fret, kMaxFret);
      }
    }
  }
}

// test::SongOf(2, 3) must give at least two tracks and three bars, because the test indexes track
// 1 and bars 0 to 2.
TEST(TransposeTrack, VisitsEveryBeatOfEveryBarAndNoOtherTrack) {
  Document doc = test::SongOf(2, 3);
  for (int b = 0; b < 3; ++b) {
    // Each bar of track 0 gets two empty beats and the fret goes on beat 1. This checks that beats
    // after the first are reached in every bar, not just the first beat.
    doc.Tracks[0].Bars[static_cast<std::size_t>(b)].Beats().assign(2, Beat{});
    test::SetFrets(test::BeatOf(doc, 0, b, 1), {{0, "1"}});
  }
  // A bend flag on another note of track 0 must survive, which shows that only fret texts are
  // rewritten.
  doc.Tracks[0].Bars[1].Beats()[0].Notes[0].HasBend = kTrue;
  test::SetFrets(test::BeatOf(doc, 1, 0, 0), {{0, "1"}});
  const Document before = doc;
  TransposeTrack(doc, 0, 2);
  // Fret 1 shifted by 2 gives "3" in each of the three bars, while track 1's fret "1" is compared
  // unchanged against the copy.
  for (int b = 0; b < 3; ++b) EXPECT_EQ(test::BeatOf(doc, 0, b, 1).Notes[0].Fret, "3");
  EXPECT_EQ(doc.Tracks[1], before.Tracks[1]);
  EXPECT_EQ(doc.Tracks[0].Bars[1].Beats()[0].Notes[0].HasBend, kTrue);
}

TEST(TransposeTrack, LeavesPercussionTracksAlone) {
  Document doc = SongWithFrets({{0, "5"}, {1, "X"}});
  doc.Tracks[0].IsPercussion = 1;  // any non-zero value
  const Document before = doc;
  TransposeTrack(doc, 0, 3);
  // The whole document must equal the copy, so neither the number "5" nor the text "X" is touched
  // on a percussion track.
  EXPECT_EQ(doc, before);
}

// Each failing call must throw before it rewrites any note. The frets are compared with the
// untouched copy after each throw.
TEST(TransposeTrack, FailsBeforeAnyNoteChanges) {
  Document doc = SongWithFrets({{1, "2"}, {0, "5"}});
  const Document before = doc;
  // This song is expected to have no track 1, so the call gives IndexError.
  EXPECT_THROW(TransposeTrack(doc, 1, 3), IndexError);
  doc.Tracks[0].Header.TuningOffset[3] = 32767;  // an interval a move may need is outside 16 bits
  EXPECT_THROW(TransposeTrack(doc, 0, -5), OverflowError);
  EXPECT_EQ(FretsOf(doc), FretsOf(before));
  // The tuning offset is reset so that only the string count of 8 can cause the next IndexError.
  doc.Tracks[0].Header.TuningOffset[3] = 0;
  doc.Tracks[0].Header.StringCount = 8;
  EXPECT_THROW(TransposeTrack(doc, 0, 1), IndexError);
  EXPECT_EQ(FretsOf(doc), FretsOf(before));
}

// ShiftNoteDown and ShiftNoteUp take the string by reference. The row gives the string passed in,
// the string expected afterwards, the returned text, and the frets after the call.
struct ShiftCase {
  const char* what;
  bool down;
  Frets before;
  std::int16_t string, stringAfter;
  const char* result;
  Frets after;
};

// A returned "" with the string unchanged means the move was refused. The next test gives string 0
// as pitch 64 and the untuned string 1 as 59 (66 minus 7). So "3" on string 0 (67) becomes "8" on
// string 1. A fraction such as "7.5" comes out as a whole fret, and a dead note "x" moves as it
// is.
TEST(ShiftNote, MovesTheFretTextAtTheSamePitch) {
  const ShiftCase cases[] = {
      {"down from the last string", true, {{5, "3"}}, 5, 5, "", {{5, "3"}}},
      {"down onto a taken string", true, {{0, "3"}, {1, "1"}}, 0, 1, "", {{0, "3"}, {1, "1"}}},
      {"down past fret 29", true, {{0, "27"}}, 0, 1, "", {{0, "27"}}},
      {"down", true, {{0, "3"}}, 0, 1, "8", {{1, "8"}}},
      {"down, a fraction becomes a whole fret", true, {{0, "7.5"}}, 0, 1, "12", {{1, "12"}}},
      {"down, a dead note moves as it is", true, {{2, "x"}}, 2, 3, "x", {{3, "x"}}},
      {"down from an empty string", true, {}, 2, 3, "", {}},
      {"up from string 0", false, {{0, "3"}}, 0, 0, "", {{0, "3"}}},
      {"up", false, {{1, "8"}}, 1, 0, "3", {{0, "3"}}},
      {"up below fret 0", false, {{1, "2"}}, 1, 0, "", {{1, "2"}}},
      {"up from beyond the string count", false, {{6, "5"}}, 6, 5, "0", {{5, "0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc = SongWithFrets(c.before);
    // A copy of the row's string, because the call writes the note's new string back into it.
    std::int16_t string = c.string;
    const std::string result =
        c.down ? ShiftNoteDown(doc, 0, 0, 0, string) : ShiftNoteUp(doc, 0, 0, 0, string);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(string, c.stringAfter);
    EXPECT_EQ(FretsOf(doc), c.after);
  }
}

// Only the fret text moves. The bend flag and the bend curve stay on string 1, and the accent on
// string 2 stays without gaining a bend.
TEST(ShiftNote, OnlyTheFretTextMoves) {
  Document doc = SongWithFrets({{1, "5"}});
  Beat& beat = test::BeatOf(doc, 0, 0, 0);
  beat.Notes[1].HasBend = kTrue;
  beat.Notes[1].Bend.mut().Curve.fill(4);
  beat.Notes[2].Accent = kTrue;
  std::int16_t string = 1;
  EXPECT_EQ(ShiftNoteDown(doc, 0, 0, 0, string), "9");
  const Beat& after = test::BeatOf(doc, 0, 0, 0);
  EXPECT_EQ(after.Notes[1].HasBend, kTrue);
  EXPECT_EQ(after.Notes[1].Bend->Curve[25], 4);
  EXPECT_EQ(after.Notes[2].Accent, kTrue);
  EXPECT_EQ(after.Notes[2].HasBend, kFalse);
}

TEST(ShiftNote, TheNoteKeepsItsPitchWhateverTheTuning) {
  // String 1 tuned up by 7 sounds 66, above string 0's 64.
  struct Case {
    const char* what;
    bool down;
    int from;
    const char* fret;
    const char* moved;  // "" when the note stays
  };
  const Case cases[] = {
      {"down onto the higher string", true, 0, "5", "3"},   // 69 = 66 + 3
      {"down below its fret 0", true, 0, "1", ""},          // 65 is under 66
      {"up onto the lower string", false, 1, "3", "5"},     // 69 = 64 + 5
      {"up past fret 29", false, 1, "28", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc = SongWithFrets({{c.from, c.fret}});
    doc.Tracks[0].Header.TuningOffset[1] = 7;
    // The pitch before the move: the open pitch of the starting string plus its fret. With string
    // 1 tuned up by 7, its open pitch is 66.
    const int pitch = (c.from == 0 ? 64 : 66) + std::stoi(c.fret);
    std::int16_t string = static_cast<std::int16_t>(c.from);
    EXPECT_EQ(c.down ? ShiftNoteDown(doc, 0, 0, 0, string) : ShiftNoteUp(doc, 0, 0, 0, string), c.moved);
    // An empty result means the note stayed, so the beat must hold exactly the original fret.
    if (*c.moved) {
      const int to = c.down ? c.from + 1 : c.from - 1;
      // The moved fret plus the open pitch of its new string must give back the pitch from before
      // the move.
      EXPECT_EQ((to == 0 ? 64 : 66) + std::stoi(FretsOf(doc).at(to)), pitch);
    } else {
      EXPECT_EQ(FretsOf(doc), (Frets{{c.from, c.fret}}));
    }
  }
}

TEST(ShiftNote, BadPositionsThrowBeforeAnythingChanges) {
  Document doc = SongWithFrets({{0, "3"}});
  const Document before = doc;
  // Each tuple puts exactly one of track, bar, beat or string out of range: string 7 lies past the
  // strings, and -1 lies below 0.
  const std::tuple<std::int16_t, std::int16_t, std::int16_t, std::int16_t> cases[] = {
      {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 7}, {0, 0, 0, -1}};
  for (auto [track, bar, beat, s] : cases) {
    std::int16_t string = s;
    EXPECT_THROW(ShiftNoteDown(doc, track, bar, beat, string), IndexError);
    EXPECT_THROW(ShiftNoteUp(doc, track, bar, beat, string), IndexError);
    // On failure, the string passed by reference is left as it was.
    EXPECT_EQ(string, s);
  }
  EXPECT_EQ(doc, before);
}

}  // namespace
}  // namespace fl
