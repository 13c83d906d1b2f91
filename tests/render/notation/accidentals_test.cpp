// Pitch scans of a beat and the accidental rules of a bar.
#include <gtest/gtest.h>

#include "notationtest.h"
#include "render/accidentals.h"

namespace fl::test {
namespace {

// A six-string track in standard tuning; a note of a pitch goes on the first string that reaches it.
struct Song {
  Document doc;
  explicit Song(std::int32_t key = 0) : doc(MakeSong(TrackSpec(), 1, 8)) { SetKey(doc, 0, key); }
  Song& Play(int beat, int pitch) {
    static constexpr int kOpen[] = {64, 59, 55, 50, 45, 40};
    for (int s = 0; s < 6; ++s) {
      Note& n = NoteOf(doc, 0, beat, s);
      if (n.Fret.empty() && pitch >= kOpen[s]) {
        n.Fret = std::to_string(pitch - kOpen[s]);
        return *this;
      }
    }
    ADD_FAILURE() << "no free string for " << pitch;
    return *this;
  }
  bool Black(int beat, int pitch) const { return BlackNoteNeedsAccidental(doc, static_cast<std::int16_t>(beat), 0, 0, pitch); }
  bool Natural(int beat, int pitch) const {
    return NaturalNoteNeedsNaturalSign(doc, static_cast<std::int16_t>(beat), 0, 0, pitch);
  }
};

TEST(BeatPitches, SlotsThatSoundAPitch) {
  Document doc = MakeSong({false, false, true, false, 4});
  doc.Tracks[0].Header.Capo = 2;
  for (int s = 0; s < 7; ++s) NoteOf(doc, 0, 0, s).Fret = "x";
  NoteOf(doc, 0, 1, 0).Fret = "0";  // sounds 66 with the capo
  NoteOf(doc, 0, 1, 6).Fret = "5";  // slot 6 of a four-string track: 35 + 5 + 2 = 42
  NoteOf(doc, 0, 1, 3).Fret = "r";
  for (int p = 0; p < 128; ++p) EXPECT_FALSE(BeatHasPitch(doc, 0, 0, 0, p)) << p;
  EXPECT_FALSE(BeatHasPitch(doc, 0, 0, 2, 64));  // an empty beat
  EXPECT_TRUE(BeatHasPitch(doc, 0, 0, 1, 66));
  EXPECT_FALSE(BeatHasPitch(doc, 0, 0, 1, 64));
  EXPECT_TRUE(BeatHasPitch(doc, 0, 0, 1, 42));
  EXPECT_TRUE(BeatHasPitchOnOtherString(doc, 7, 0, 0, 1, 66));
  EXPECT_FALSE(BeatHasPitchOnOtherString(doc, 0, 0, 0, 1, 66));
  EXPECT_TRUE(BeatHasPitchOnOtherString(doc, 0, 0, 0, 1, 42));
  EXPECT_FALSE(BeatHasPitch(doc, 0, 0, 9, 66));  // a beat past the bar's end sounds nothing
}

TEST(Accidentals, FirstBeatTakesTheKeySignature) {
  EXPECT_TRUE(Song(0).Black(0, 61));
  EXPECT_FALSE(Song(0).Natural(0, 60));
  EXPECT_FALSE(Song(1).Black(0, 66));   // G major: F sharp is in the signature
  EXPECT_TRUE(Song(1).Natural(0, 65));  // and F natural needs its sign
  EXPECT_FALSE(Song(-1).Black(0, 70));  // F major: B flat
}

TEST(Accidentals, EarlierBeatsOfTheBarDecide) {
  // G major.
  EXPECT_FALSE(Song(1).Play(1, 65).Natural(2, 65));
  EXPECT_TRUE(Song(1).Play(1, 65).Black(2, 66));
  // C major: the sign holds for its own pitch only.
  EXPECT_FALSE(Song(0).Play(0, 61).Black(1, 61));
  EXPECT_TRUE(Song(0).Play(0, 61).Black(1, 73));
  // A beat with both C sharp and C natural before a C sharp: the same pitch is found first.
  EXPECT_FALSE(Song(0).Play(0, 61).Play(0, 60).Black(1, 61));
  // The nearest beat answers.
  EXPECT_TRUE(Song(0).Play(0, 61).Play(1, 60).Black(2, 61));
  // In a flat key the natural above the black key cancels it: D natural after D flat in F major.
  EXPECT_TRUE(Song(-1).Play(0, 62).Black(1, 61));
  EXPECT_FALSE(Song(-1).Play(0, 61).Black(1, 61));
}

TEST(Accidentals, BNaturalInFMajorGetsItsSign) {
  // B natural in F major reads as B flat without its sign: it needs one on the first beat, none once
  // an earlier B natural has shown it, and one again after a B flat.
  EXPECT_TRUE(Song(-1).Natural(0, 71));
  EXPECT_FALSE(Song(-1).Play(0, 71).Natural(1, 71));
  EXPECT_TRUE(Song(-1).Play(0, 70).Natural(1, 71));
  // C natural after B natural in F major: B is no altered C, so no sign.
  EXPECT_FALSE(Song(-1).Play(0, 59).Natural(1, 60));
}

TEST(Accidentals, EAndBInEveryKindOfKey) {
  // Keys C, G, F, B flat, G flat: whether E 64 and B 71 need a natural on the first beat, and after
  // an earlier F natural 65 and C natural 72 (the naturals above them, which alter nothing of E or B).
  struct Case {
    std::int32_t Key;
    bool E, B;
  } cases[] = {{0, false, false}, {1, false, false}, {-1, false, true}, {-2, true, true}, {-6, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Song(c.Key).Natural(0, 64), c.E) << c.Key;
    EXPECT_EQ(Song(c.Key).Natural(0, 71), c.B) << c.Key;
    EXPECT_EQ(Song(c.Key).Play(0, 65).Natural(1, 64), c.E) << c.Key;
    EXPECT_EQ(Song(c.Key).Play(0, 72).Natural(1, 71), c.B) << c.Key;
  }
  // In a flat key an earlier E flat brings the natural back, also where the signature has none (F
  // major holds only B flat), and the nearest beat decides.
  EXPECT_TRUE(Song(-1).Play(0, 63).Natural(1, 64));
  EXPECT_TRUE(Song(-2).Play(0, 64).Play(1, 63).Natural(2, 64));
  EXPECT_FALSE(Song(-2).Play(0, 63).Play(1, 64).Natural(2, 64));
  // In a sharp key the sharp below (D sharp for E) writes on D's place: it says nothing about E.
  EXPECT_FALSE(Song(1).Play(0, 63).Natural(1, 64));
  // G flat major alters C (C flat): C natural needs its sign; F is not altered.
  EXPECT_TRUE(Song(-6).Natural(0, 60));
  EXPECT_FALSE(Song(-6).Natural(0, 65));
}

}  // namespace
}  // namespace fl::test
