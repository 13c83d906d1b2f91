// Lyric syllables: which word falls on a beat, the room the lines take, and where a beat prints its
// syllables and puts its fingerings.
#include <gtest/gtest.h>

#include "bartest.h"
#include "render/glyphs/fingerings.h"
#include "render/effectmarks.h"
#include "render/lyrics.h"
#include "render/tabbeat.h"

namespace fl::test {
namespace {

// The syllable rule written out as a walk over the characters, 1-based, the way the rule is stated:
// count separators up to word n, then take the text up to the next space.
std::string WalkedSyllable(const std::string& T, long n) {
  // Positions are 1-based. at() returns '\0' outside 1..L, so the look-ahead at p + 1 never reads
  // past the string.
  const long L = static_cast<long>(T.size());
  auto at = [&](long p) { return p >= 1 && p <= L ? T[static_cast<std::size_t>(p - 1)] : '\0'; };
  long p = 0, c = 0;
  // Word n begins at its n-th space. p stops just before that space, or at L + 1 when the text has
  // fewer spaces. For "one two three" with n = 1, p stops at 3.
  while (p <= L && c != n) {
    ++p;
    if (at(p + 1) == ' ') ++c;
  }
  const long s = p;
  // p moves on to the position just before the next space, or past L. Continuing the example, s =
  // 3 and p = 7.
  do {
    ++p;
  } while (!(at(p + 1) == ' ' || p > L));
  // This is reached only for empty text with n = 0, since a space can never follow position L.
  if (s == L) return {};
  // The 0-based index s is the separating space itself, so each word but the first keeps one
  // leading space. substr(3, 4) gives " two". When s is past L, the word number exceeded the
  // spaces, and the result is empty.
  std::string out = s < L ? T.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(p - s)) : std::string();
  for (char& ch : out) {
    if (ch == '+') ch = ' ';
  }
  return out;
}

// lineNumber counts from 1 and selects Line1 to Line5 of track 0's lyrics.
Document SongWithLyrics(const std::string& line, int bars, int beats, int lineNumber = 1) {
  Document doc = MakeSong({}, bars, beats);
  TrackLyrics& l = doc.Tracks[0].Header.Lyrics;
  std::string* lines[] = {&l.Line1, &l.Line2, &l.Line3, &l.Line4, &l.Line5};
  *lines[lineNumber - 1] = line;
  return doc;
}

TEST(LyricSyllable, WordsFallOnTheBeatsInOrder) {
  const Document doc = SongWithLyrics("one two three", 2, 4);
  Scene scene(doc);
  const std::vector<std::string> expected = {"one", " two", " three", "", ""};
  // Word k lands on beat k with its leading space. Beats past the last word get "".
  for (int beat = 0; beat < 4; ++beat) EXPECT_EQ(GetLyricSyllable(scene.Context, 0, 0, beat, 1), expected[beat]);
  EXPECT_EQ(GetLyricSyllable(scene.Context, 0, 1, 0, 1), "");
  EXPECT_EQ(GetLyricSyllable(scene.Context, 0, 0, 0, 2), "") << "an empty line";
  // Line numbers 0 and 6 fall outside Line1 to Line5 and give "".
  EXPECT_EQ(GetLyricSyllable(scene.Context, 0, 0, 0, 0), "") << "no such line";
  EXPECT_EQ(GetLyricSyllable(scene.Context, 0, 0, 0, 6), "");

  const Document later = SongWithLyrics("w0 w1 w2 w3 w4 w5", 2, 4);
  Scene s(later);
  // With 4-beat bars, bar 1 beat 0 is beat 4 of the track and so takes word 4.
  EXPECT_EQ(GetLyricSyllable(s.Context, 0, 1, 0, 1), " w4") << "the beats of bar 0 come first";
  EXPECT_EQ(GetLyricSyllable(s.Context, 0, 1, 1, 1), " w5");
  EXPECT_EQ(GetLyricSyllable(s.Context, 0, 5, 0, 1), "") << "a bar the track does not have";

  const Document plus = SongWithLyrics("a+b c", 1, 2, 3);
  Scene sp(plus);
  EXPECT_EQ(GetLyricSyllable(sp.Context, 0, 0, 0, 3), "a b");
}

TEST(LyricSyllable, TheIndexGivesWhatTheWalkGives) {
  const std::string texts[] = {"",          " ",           "a",          " lead",        "a  b",     "a   b c",
                               "trail ",    "x+y z+",      "  ",         "one two",      "é ü ñ",    "++ +",
                               "a b c d e f g h i j k l m n o p"};
  for (const std::string& text : texts) {
    // Bars of 3, 1 and 2 beats: beat numbers run on across them.
    Document doc = SongWithLyrics(text, 3, 3, 4);
    // Shrinking bars 1 and 2 makes their track beat numbers start at 3 and 4, as firstBeat lists.
    // Asking for beats past a shorter bar's end still expects word firstBeat[bar] + beat.
    doc.Tracks[0].Bars[1].Beats().resize(1);
    doc.Tracks[0].Bars[2].Beats().resize(2);
    const int firstBeat[] = {0, 3, 4};
    // The same syllable is expected from a Scene's context and from a RenderContext built straight
    // on the document.
    Scene indexed(doc);
    RenderContext bare{doc};
    for (int bar = 0; bar < 3; ++bar) {
      for (int beat = 0; beat < 3; ++beat) {
        const std::string walked = WalkedSyllable(text, firstBeat[bar] + beat);
        EXPECT_EQ(GetLyricSyllable(indexed.Context, 0, static_cast<std::int16_t>(bar), static_cast<std::int16_t>(beat), 4),
                  walked)
            << "\"" << text << "\" bar " << bar << " beat " << beat;
        EXPECT_EQ(GetLyricSyllable(bare, 0, static_cast<std::int16_t>(bar), static_cast<std::int16_t>(beat), 4), walked);
      }
    }
  }
  // The rule's own examples.
  EXPECT_EQ(WalkedSyllable("a  b", 1), " ");
  EXPECT_EQ(WalkedSyllable("a  b", 2), " b");
  EXPECT_EQ(WalkedSyllable(" lead on", 0), " lead");
}

TEST(LyricsHeight, TwelveForEachLineWithText) {
  Document doc = MakeSong({});
  // Each line with text adds 12, so Line1 and Line3 give 24. LastLyricLine is the number of the
  // last line with text, or 0 when there is none.
  EXPECT_EQ(LyricsHeight(doc, 0), 0);
  EXPECT_EQ(LastLyricLine(doc, 0), 0);
  doc.Tracks[0].Header.Lyrics.Line1 = "a";
  doc.Tracks[0].Header.Lyrics.Line3 = "b";
  EXPECT_EQ(LyricsHeight(doc, 0), 24);
  EXPECT_EQ(LastLyricLine(doc, 0), 3);
}

// A six-string tablature beat at (100, 200): Below is TabTop + 60 + 26 = 280.
struct LyricBeat : testing::Test {
  Document doc = MakeSong({false, false, true, false, 6}, 1, 2);
  Scene scene{doc};
  RecordingCanvas canvas;
  static constexpr int kBelow = 280;
  // This sets beat 0's note on the given string: fret "5", the given technique, and left finger 2,
  // so every drawn beat has a fingering to place.
  void Fret(int string, int technique = 0) {
    Note& n = NoteOf(doc, 0, 0, string);
    n.Fret = "5";
    n.Technique = technique;
    n.LeftFinger = 2;
  }
  void Draw() { DrawTabBeat(canvas, scene.Context, 100, 200, 0, 0, 0, 0x008000); }
  // This compares the beat's recorded calls with DrawBeatFingerings drawn alone at height y.
  bool FingeringsAt(int y) {
    return DrawsAsAlone(canvas, [&](Canvas& c) { DrawBeatFingerings(c, scene.Context, 100, y, 0, 0, 0); });
  }
};

TEST_F(LyricBeat, EachLineInItsOwnSlot) {
  doc.Tracks[0].Header.Lyrics.Line2 = "la li";
  doc.Tracks[0].Header.Lyrics.Line5 = "do";
  Draw();
  // Line n prints at kBelow + 12 (n - 1). Line2 lands at 292 and Line5 at 328, and the empty Line1
  // prints nothing.
  EXPECT_EQ(Prints(canvas), (std::vector<std::string>{"la@100,292", "do@100,328"}));
  const CanvasCall* syllable = FindPrint(canvas, "la");
  EXPECT_EQ(syllable->Font, (CanvasFont{"Arial", 7, false, false, false, false}));
  EXPECT_EQ(syllable->ForeColor, 0x008000u);
  // The lyric font is set on the text measurer as well as on the print call.
  EXPECT_EQ(canvas.Measurer().Font.Size, 7) << "the measurer gets the lyric font too";
}

TEST_F(LyricBeat, FingeringsGoBelowTheLastLyricLine) {
  struct Case {
    const char* Line1;
    const char* Line2;
    int Technique;
    int FingerY;
  };
  // The fingerings sit 12 below kBelow for each line up to the last one with text. Techniques 2
  // and 3 add 11 more, so Line2 with technique 3 gives 280 + 24 + 11 = 315.
  const Case cases[] = {
      {"", "", 0, kBelow},           {"a", "", 0, kBelow + 12},
      {"", "b", 0, kBelow + 24},     // only Line2: below its slot, not over it
      {"", "b", 3, kBelow + 35},     {"a", "b", 2, kBelow + 35},
  };
  for (const Case& c : cases) {
    canvas.Clear();
    doc.Tracks[0].Header.Lyrics.Line1 = c.Line1;
    doc.Tracks[0].Header.Lyrics.Line2 = c.Line2;
    Fret(1, c.Technique);
    // This is cleared after the lines change, so the drawing uses the new lyric texts rather than
    // what the scene held before.
    scene.Lyrics.Clear();
    Draw();
    EXPECT_TRUE(FingeringsAt(c.FingerY)) << c.Line1 << "|" << c.Line2 << " technique " << c.Technique;
  }
}

TEST_F(LyricBeat, TwoPickingKindsMoveTheFingeringsOnce) {
  Fret(1, 3);
  Fret(3, 4);
  Draw();
  // Techniques 3 and 4 on two strings move the fingerings by 11 only once. Both slash marks are
  // drawn at y 258, 22 above kBelow.
  EXPECT_TRUE(FingeringsAt(kBelow + 11));
  EXPECT_TRUE(DrawsAsAlone(canvas, [&](Canvas& c) {
    DrawTechniqueMark(c, scene.Context, 100, 258, 3, 0, 0, 0);
    DrawTechniqueMark(c, scene.Context, 100, 258, 4, 0, 0, 0);
  }));
}

TEST_F(LyricBeat, RestBeatPrintsItsSyllablesOnly) {
  doc.Tracks[0].Header.Lyrics.Line1 = "sung";
  NoteOf(doc, 0, 0, 1).LeftFinger = 2;
  NoteOf(doc, 0, 0, 1).Technique = 2;
  // With Duration 9 the beat prints only its syllable at kBelow. The picking technique and left
  // finger set on its note produce no line calls.
  BeatOf(doc, 0, 0).Duration = 9;
  Draw();
  EXPECT_EQ(Prints(canvas), std::vector<std::string>{"sung@100,280"});
  EXPECT_TRUE(CallsOf(canvas, CanvasCall::Kind::Line).empty()) << "no slashes, no fingerings";
}

}  // namespace
}  // namespace fl::test
