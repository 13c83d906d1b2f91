// The text form the sample songs are written in: what each mark puts on the beat, and the plain
// refusal of a token it cannot read (a sample that would silently lose a note is worse than none).
#include <gtest/gtest.h>

#include "document/barlength.h"
#include "samples/songscript.h"

namespace fl::samples {
namespace {

TEST(SongScript, BeatsTakeTheirLengthNotesAndMarks) {
  const auto beats = ParseBar("q.:1/5b\"love e3:0/12*+2/0~ s:r{t=90} h:4/s[Am] q:3/7h q:2/5s>");
  ASSERT_EQ(beats.size(), 6u);
  EXPECT_EQ(beats[0].Value.Duration, 2);
  EXPECT_TRUE(IsTrue(beats[0].Value.Dotted));
  EXPECT_EQ(beats[0].Value.Notes[1].Fret, "5");
  EXPECT_TRUE(IsTrue(beats[0].Value.Notes[1].HasBend));
  EXPECT_EQ(beats[0].Value.Notes[1].Bend->Amount, 3) << "a whole step is four quarter steps";
  EXPECT_GT(beats[0].Value.Notes[1].Bend->Curve.back(), 0.0);
  EXPECT_EQ(beats[0].Syllable, "love");
  EXPECT_TRUE(IsTrue(beats[1].Value.IsTuplet));
  EXPECT_EQ(beats[1].Value.Notes[0].Harmonic, 1);
  EXPECT_TRUE(IsTrue(beats[1].Value.Notes[2].LetRing));
  EXPECT_TRUE(beats[2].Value.Notes[0].Fret.empty());
  EXPECT_EQ(beats[2].Value.Text, "t=90");
  EXPECT_EQ(beats[3].Value.Notes[4].Fret, "s") << "a hit symbol that is also a mark letter";
  EXPECT_EQ(beats[3].Value.Chord->Name, "Am");
  EXPECT_EQ(beats[4].Value.Notes[3].Technique, 11);
  EXPECT_EQ(beats[5].Value.Notes[2].Technique, 6);
  EXPECT_TRUE(IsTrue(beats[5].Value.Notes[2].Accent));
}

TEST(SongScript, RefusesWhatItCannotRead) {
  for (const char* bad : {"", "q", "x:1/1", "q:1", "q:9/1", "q:1/", "q?:1/1", "q:1/1{t=90"}) {
    EXPECT_THROW(ParseBar(bad), SongScriptError) << '"' << bad << '"';
  }
}

TEST(SongScript, BarsNotWrittenAreRestsOfTheBarsLengthAndLyricsKeepTheirBeats) {
  SongScript s("Test", "Nobody", 100);
  const int bass = s.AddBass("Bass");
  s.Write(0, s.AddBar(3, 4), "h:r q:0/0\"A-");
  s.Write(0, s.AddBar(3, 4), "h.:0/1\"las");
  s.AddBar(6, 8);
  const Document doc = s.Finish();
  for (std::int16_t t = 0; t < 2; ++t) {
    for (std::int16_t b = 0; b < 3; ++b) EXPECT_EQ(BarFillStatus(doc, t, b), kBarExact) << t << "/" << b;
  }
  // The upbeat's rest carries a blank that separates nothing, so each word stays on its beat.
  EXPECT_EQ(doc.Tracks[0].Header.Lyrics.Line1, "+ A- las ");
  EXPECT_TRUE(doc.Tracks[static_cast<std::size_t>(bass)].Header.Lyrics.Line1.empty());
  EXPECT_EQ(doc.Tracks[static_cast<std::size_t>(bass)].Header.StringCount, 4);
}

}  // namespace
}  // namespace fl::samples
