// The song queries playback shares with the rest of the program, and the grace-note look-ahead.
#include <gtest/gtest.h>

#include "playback/gracelookups.h"
#include "playback/playqueries.h"
#include "playtest.h"

namespace fl {
namespace {

using test::BeatsOf;
using test::FretBeat;

// Tests the song queries playback uses (note lengths in sixty-fourths, octave shift, the busiest
// track of a bar, note velocity, tie and let-ring lookups, segno and coda bars, tempo marks in
// beat text, ReplaceText) and the look-ahead from a beat to the grace note on the next beat. Each
// case builds a small song with BlankPlaybackSong and the playtest helpers, sets a field or two,
// and compares the query's result. Positions that do not exist are included and give a fixed value
// such as 0, false, -1 or 32 instead of throwing.
TEST(GetNumOf64ths, LengthsOfDurationsTupletsAndDots) {
  struct Row {
    std::int32_t duration, kind;
    bool tuplet, dotted;
    double length;
  };
  // Duration 0 is 64 and each step halves it, so 2 is 16 and 6 is 1. Tuplet kind 0 takes 2/3 (16 →
  // 10.667), kind 1 takes 2/5 (6.4) and kind 8 takes 2/13. A dot multiplies by 1.5 (1 → 1.5, and 8
  // × 2/3 × 1.5 = 8). Kind 9 leaves the length unchanged, and durations 7 and -1 give 0.
  const Row rows[] = {
      {0, 0, false, false, 64}, {2, 5, false, false, 16},  // the kind is not looked at outside a tuplet
      {6, 0, false, false, 1},  {2, 0, true, false, 10.666666666666666},
      {3, 0, true, true, 8.0},  {2, 1, true, false, 6.4},
      {6, 0, false, true, 1.5}, {2, 9, true, false, 16},  // no such tuplet kind
      {7, 0, false, true, 0},   {-1, 0, false, false, 0},
      {2, 8, true, false, 16.0 * (2.0 / 13)},
  };
  for (const Row& r : rows) {
    // Doubles are compared exactly, so each expected value must come out bit for bit.
    EXPECT_EQ(GetNumOf64ths(r.duration, r.kind, r.tuplet, r.dotted), r.length)
        << r.duration << " " << r.kind << " " << r.tuplet << " " << r.dotted;
  }
}

TEST(GetOctaveShift, OctaveDownWinsOverOctaveUp) {
  Document doc = BlankPlaybackSong(1, 1, 120);
  EXPECT_EQ(GetOctaveShift(doc, 0), 0);
  doc.Tracks[0].Header.OctaveUp = kTrue;
  EXPECT_EQ(GetOctaveShift(doc, 0), 12);
  doc.Tracks[0].Header.OctaveDown = kTrue;
  // With both flags set the result is -12. A track that does not exist gives 0.
  EXPECT_EQ(GetOctaveShift(doc, 0), -12);
  EXPECT_EQ(GetOctaveShift(doc, 5), 0);
}

TEST(TrackWithMostStrumsOnBar, TheFirstTrackWithTheMostBeatsWins) {
  Document doc = BlankPlaybackSong(3, 1, 120);
  EXPECT_EQ(TrackWithMostStrumsOnBar(doc, 0), 0);
  BeatsOf(doc, 1, 0).resize(3);
  BeatsOf(doc, 2, 0).resize(3);
  // Tracks 1 and 2 tie at three beats, and the lower index wins. Bar 4 does not exist and gives
  // track 0.
  EXPECT_EQ(TrackWithMostStrumsOnBar(doc, 0), 1);
  EXPECT_EQ(TrackWithMostStrumsOnBar(doc, 4), 0);
}

TEST(GetVolume, VelocityFromTrackVolumeDynamicAndGhost) {
  struct Row {
    int trackVolume;
    int dynamic;
    bool ghost;
    int velocity;
  };
  // At track volume 50 the dynamics 0 to 3 give 100, 109, 118 and 127, and 4 to 7 fall from 91 to
  // 64 in steps of 9. A ghost note halves the result: 100 → 50, 73 → 36. At volume 100, results
  // clamp at 127.
  const Row rows[] = {
      {50, 0, false, 100}, {50, 3, false, 127}, {50, 7, false, 64}, {50, 0, true, 50}, {50, 1, false, 109},
      {50, 2, false, 118}, {50, 4, false, 91},  {50, 5, false, 82}, {50, 6, false, 73}, {50, 6, true, 36},
      {100, 7, false, 127}, {100, 3, true, 64}, {0, 7, false, 0},   {0, 3, false, 64},
      {50, 9, false, 64},   // a code no command writes: level 0
      {50, -1, false, 64},
  };
  for (const Row& r : rows) {
    Document doc = BlankPlaybackSong(1, 1, 120);
    doc.Tracks[0].Header.Volume = static_cast<std::int16_t>(r.trackVolume);
    Note& n = BeatsOf(doc, 0, 0)[0].Notes[1];
    n.Volume = r.dynamic;
    n.Ghost = ToTruth(r.ghost);
    EXPECT_EQ(GetVolume(doc, 0, 0, 0, 1), r.velocity) << r.trackVolume << " " << r.dynamic << " " << r.ghost;
  }
  Document doc = BlankPlaybackSong(1, 1, 120);
  doc.Tracks[0].Header.StringCount = 4;
  BeatsOf(doc, 0, 0)[0].Notes[5].Volume = 3;
  // String 5 is read although the string count is 4, unlike IsTie and IsRing below.
  EXPECT_EQ(GetVolume(doc, 0, 0, 0, 5), 127) << "a string beyond the string count reads like any other";
  EXPECT_EQ(GetVolume(doc, 0, 0, 0, 7), 32) << "a note that does not exist counts as a ghost note at level 0";
  EXPECT_EQ(GetVolume(doc, 0, 3, 0, 0), 32);
  EXPECT_EQ(GetVolume(doc, 0, 0, -1, 0), 32);
}

TEST(IsTieIsRing, AnyStringWithinTheStringCountOfThatBeatOnly) {
  Document doc = BlankPlaybackSong(1, 2, 120);
  doc.Tracks[0].Header.StringCount = 4;
  BeatsOf(doc, 0, 0)[0].Notes[3].Tie = kTrue;
  // String 5 lies beyond the string count of 4, so bar 1's tie is not found.
  BeatsOf(doc, 0, 1)[0].Notes[5].Tie = kTrue;  // beyond the string count
  BeatsOf(doc, 0, 1)[0].Notes[0].LetRing = kTrue;
  EXPECT_TRUE(IsTie(doc, 0, 0, 0));
  EXPECT_FALSE(IsRing(doc, 0, 0, 0));
  EXPECT_FALSE(IsTie(doc, 0, 1, 0));
  EXPECT_TRUE(IsRing(doc, 0, 1, 0));
  for (auto [bar, beat] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 3}}) {
    EXPECT_FALSE(IsTie(doc, 0, static_cast<std::int16_t>(bar), static_cast<std::int16_t>(beat)));
    EXPECT_FALSE(IsRing(doc, 0, static_cast<std::int16_t>(bar), static_cast<std::int16_t>(beat)));
  }
  EXPECT_FALSE(IsTie(doc, 9, 0, 0));
}

TEST(SignAndCoda, TheHighestMarkedBarOrMinusOne) {
  Document doc = BlankPlaybackSong(1, 6, 120);
  EXPECT_EQ(GetSignLocation(doc), -1);
  EXPECT_EQ(GetCodaLocation(doc), -1);
  doc.BarInfos[0].Segno = kTrue;
  doc.BarInfos[1].Segno = kTrue;
  doc.BarInfos[4].Coda = kTrue;
  // Segno is set on bars 0 and 1, and the higher bar, 1, is returned.
  EXPECT_EQ(GetSignLocation(doc), 1);
  EXPECT_EQ(GetCodaLocation(doc), 4);
}

TEST(BeatTempo, TempoMarksInBeatTexts) {
  struct Row {
    const char* text;
    std::int16_t tempo;
  };
  // Both "t=96" and a bare number are accepted, with spaces around them. Halves round to the even
  // neighbour (96.5 → 96, 97.5 → 98). Uppercase T, negative values and values above 32767 give 0.
  const Row rows[] = {{"t=96", 96},   {"t = 96", 96}, {"96", 96},      {" 96 ", 96},       {"t=96.5", 96},
                      {"t=97.5", 98}, {"t=0", 0},     {"Tempo 96", 0}, {"", 0},            {"T=96", 0},
                      {"t=-5", 0},    {"t=40000", 0}, {"t=32767", 32767}, {"Start = 90", 0}, {"tt==90", 90}};
  for (const Row& r : rows) {
    Document doc = BlankPlaybackSong(1, 1, 120);
    BeatsOf(doc, 0, 0)[0].Text = r.text;
    EXPECT_EQ(GetBeatTempo(doc, 0, 0, 0), r.tempo) << '"' << r.text << '"';
  }
  Document doc = BlankPlaybackSong(1, 1, 120);
  // Beat 4 does not exist in this one-beat bar, so the result is 0.
  EXPECT_EQ(GetBeatTempo(doc, 0, 0, 4), 0);
}

TEST(BeatTempo, ReplaceTextGoesOnAfterEachReplacement) {
  // Arguments are text, replacement, pattern. After each replacement the search resumes past the
  // inserted text: "aaa" becomes "ba", and replacing x with xx ends instead of looping. An empty
  // pattern leaves the text unchanged.
  EXPECT_EQ(ReplaceText("aaa", "b", "aa"), "ba");
  EXPECT_EQ(ReplaceText("t = 9 t", "", "t"), " = 9 ");
  EXPECT_EQ(ReplaceText("xyx", "xx", "x"), "xxyxx");
  EXPECT_EQ(ReplaceText("abc", "z", ""), "abc");
  EXPECT_EQ(ReplaceText("", "z", "a"), "");
}

class GraceLookups : public testing::Test {
 protected:
  // Bars 0..2 of four beats each; the following notes carry the grace notes.
  Document doc = [] {
    // Each beat has duration 2 (a quarter, 16 sixty-fourths) and no frets, so only the grace notes
    // set by Grace matter.
    Document d = BlankPlaybackSong(1, 3, 120);
    for (int b = 0; b < 3; ++b) BeatsOf(d, 0, b).assign(4, FretBeat(2, {}));
    return d;
  }();
  Note& NoteAt(int bar, int beat, int string) {
    return BeatsOf(doc, 0, bar)[static_cast<std::size_t>(beat)].Notes[static_cast<std::size_t>(string)];
  }
  void Grace(int bar, int beat, int string, const char* fret, int length = 0, int dynamic = 0) {
    Note& n = NoteAt(bar, beat, string);
    n.HasGrace = kTrue;
    n.Grace.mut().Fret = fret;
    n.Grace.mut().Length = static_cast<GraceLength>(length);
    n.Grace.mut().Dynamic = dynamic;
  }
};

TEST_F(GraceLookups, TheFollowingNoteIsTheNextBeatOrTheNextBarsFirstInTheScore) {
  Grace(0, 3, 0, "5");
  Grace(1, 0, 0, "7");
  doc.BarInfos[0].RepeatCount = 1;  // repeats play no part
  EXPECT_TRUE(NextNoteHasGrace(doc, 0, 0, 2, 0));
  // The pitch is the grace fret plus 64 on string 0: 5 → 69 here and 7 → 71 for bar 1's first
  // beat.
  EXPECT_EQ(NextGracePitch(doc, 0, 0, 2, 0), "69");
  EXPECT_TRUE(NextNoteHasGrace(doc, 0, 0, 3, 0));
  EXPECT_EQ(NextGracePitch(doc, 0, 0, 3, 0), "71");
  EXPECT_FALSE(NextNoteHasGrace(doc, 0, 0, 3, 1)) << "another string";
  EXPECT_FALSE(NextNoteHasGrace(doc, 0, 0, 1, 0)) << "not the beat after next";
}

TEST_F(GraceLookups, WithoutAFollowingNoteOrGraceNote) {
  // The last beat of the song, then a following note without a grace note.
  EXPECT_FALSE(NextNoteHasGrace(doc, 0, 2, 3, 0));
  EXPECT_EQ(NextGraceLength(doc, 0, 2, 3, 0), 0);
  // After the song's last beat the pitch is "0". After a following note with no grace note, at
  // 612, it is "". Both give velocity 90.
  EXPECT_EQ(NextGracePitch(doc, 0, 2, 3, 0), "0");
  EXPECT_EQ(NextGraceVelocity(doc, 0, 2, 3, 0), 90);
  EXPECT_FALSE(NextNoteHasGrace(doc, 0, 1, 0, 0));
  EXPECT_EQ(NextGraceLength(doc, 0, 1, 0, 0), 0);
  EXPECT_EQ(NextGracePitch(doc, 0, 1, 0, 0), "");
  EXPECT_EQ(NextGraceVelocity(doc, 0, 1, 0, 0), 90);
  // Positions that do not exist have no following note.
  EXPECT_FALSE(NextNoteHasGrace(doc, 0, 1, 9, 0));
  EXPECT_FALSE(NextNoteHasGrace(doc, 0, 1, 0, 7));
  // Track 4 does not exist and, like the song's end, gives "0".
  EXPECT_EQ(NextGracePitch(doc, 4, 0, 0, 0), "0");
}

TEST_F(GraceLookups, LengthVelocityAndPitchOfTheGraceNote) {
  struct Row {
    int length, dynamic, trackVolume;
    std::int16_t sixtyFourths, velocity;
  };
  // Length codes 0 to 3 give 4, 2, 1 and 0 sixty-fourths. Velocity scales with track volume over
  // 50 and is not clamped: dynamic 3 is 127 at 50, 127 × 30 / 50 → 76 at 30, and 254 at 100.
  // Dynamic 0 gives 90 at 50 and 54 at 30, dynamic 7 gives 50 and dynamic 12 gives 0.
  const Row rows[] = {{0, 3, 50, 4, 127}, {1, 7, 50, 2, 50}, {2, 0, 50, 1, 90}, {3, 0, 50, 0, 90},
                      {0, 3, 30, 4, 76},  {0, 0, 30, 4, 54}, {0, 3, 100, 4, 254}, {0, 12, 50, 4, 0}};
  for (const Row& r : rows) {
    Grace(1, 2, 0, "5", r.length, r.dynamic);
    doc.Tracks[0].Header.Volume = static_cast<std::int16_t>(r.trackVolume);
    EXPECT_EQ(NextGraceLength(doc, 0, 1, 1, 0), r.sixtyFourths) << r.length;
    EXPECT_EQ(NextGraceVelocity(doc, 0, 1, 1, 0), r.velocity) << r.dynamic << " at " << r.trackVolume;
  }
  Grace(1, 2, 0, "5");
  doc.Tracks[0].Header.Capo = 2;
  // The capo adds to the fret (5 + 2 + 64 = 71) and the string's tuning offset adds too (5 − 2 +
  // 64 = 67).
  EXPECT_EQ(NextGracePitch(doc, 0, 1, 1, 0), "71");
  doc.Tracks[0].Header.Capo = 0;
  doc.Tracks[0].Header.TuningOffset[0] = -2;
  EXPECT_EQ(NextGracePitch(doc, 0, 1, 1, 0), "67");
  Grace(1, 2, 5, "x");
  // A grace fret that is not a number, such as "x", comes back unchanged.
  EXPECT_EQ(NextGracePitch(doc, 0, 1, 1, 5), "x");
  Grace(1, 2, 4, "");
  EXPECT_EQ(NextGracePitch(doc, 0, 1, 1, 4), "") << "a grace fret that is no number";
}

}  // namespace
}  // namespace fl
