// Golden bar pictures: whole bars drawn by DrawBar on the in-memory raster, compared pixel for pixel
// with tests/render/golden/<name>.png, and their texts (which the raster keeps as records) with
// <name>.txt. Every run also writes what it drew to the build tree's test-output/render/.
//
// FL_UPDATE_GOLDEN=1 in the environment writes the golden files instead of comparing them; look at
// the pictures before committing them.
#include <gtest/gtest.h>

#include "bartest.h"
#include "common/drawing.h"
#include "golden.h"
#include "render/bar.h"
#include "render/barmetrics.h"
#include "render/pixelcanvas.h"

namespace fl::test {
namespace {

const GoldenFolders kFolders{FL_GOLDEN_DIR, FL_TEST_OUTPUT_DIR};

// A six-string track showing only tablature, lines and notes in black, bar 0 with the segno sign:
// a quarter rest carrying GoTo point "A", then three quarter notes.
TEST(GoldenBars, TabMarks) {
  Document doc = MakeSong({false, false, true, false, 6}, 1, 4, kInk, kInk);
  doc.BarInfos[0].Segno = kTrue;
  BeatOf(doc, 0, 0).GotoPoint = "A";
  NoteOf(doc, 0, 1, 2).Fret = "5";
  NoteOf(doc, 0, 2, 3).Fret = "7";
  NoteOf(doc, 0, 3, 1).Fret = "8";
  Scene scene(doc);
  scene.Context.Edit.CursorTrack = 0;
  scene.Context.Edit.CursorBar = 1;
  PixelCanvas canvas(300, 200, kPaper);
  DrawBar(canvas, scene.Context, 20, 80, 0, 0, 129);

  EXPECT_EQ(scene.Layout.BeatSpacing(0, 0), 29);
  // The GoTo flag at (37, 33): run 27 in its own colour; the segno at (12, 44): its row 8 set, and
  // the blank beside its single pixel of row 0.
  EXPECT_EQ(canvas.PixelAt(40, 37), RGBColour(17, 141, 255));
  EXPECT_EQ(canvas.PixelAt(20, 52), kInk);
  EXPECT_EQ(canvas.PixelAt(17, 44), kInk);
  EXPECT_EQ(canvas.PixelAt(18, 44), kPaper);
  std::vector<std::string> texts;
  for (const auto& t : canvas.Texts()) texts.push_back(t.Text + "@" + std::to_string(t.X) + "," + std::to_string(t.Y));
  // Bar number; the GoTo name beside the pole; fret texts at the beats 37 + 29 i on their strings.
  EXPECT_EQ(texts, (std::vector<std::string>{" 1 @16,68", "A@41,48", "5@66,94", "7@95,104", "8@124,84"}));
  CompareWithGolden(kFolders, "tab-marks", canvas);
}

// A bar with a head (the tablature's letters and time signature), opening and closing repeats, "To Coda" and a
// "D.S. Al Coda" lifted by the coda of the next bar.
TEST(GoldenBars, HeadRepeatsAndCodaMarks) {
  Document doc = MakeSong({false, false, true, false, 6}, 2, 4, kInk, kInk);
  BarInfo& first = doc.BarInfos[0];
  first.RepeatOpen = kTrue;
  first.RepeatCount = 2;
  first.ToCoda = kTrue;
  first.DSAlCoda = kTrue;
  doc.BarInfos[1].Coda = kTrue;
  for (int beat = 0; beat < 4; ++beat) NoteOf(doc, 0, beat, beat % 6).Fret = std::to_string(beat * 3);
  NoteOf(doc, 1, 0, 0).Fret = "12";
  Scene scene(doc);
  scene.Layout.SetRowStart(0, 0, true);
  PixelCanvas canvas(380, 160, kPaper);
  const int width0 = GetBarWidth(doc, scene.Layout, 0, 0, 30), width1 = GetBarWidth(doc, scene.Layout, 0, 1, 30);
  DrawStaves(canvas, scene.Context, 30, 70, 0, width0 + width1, kInk);
  DrawBar(canvas, scene.Context, 30, 70, 0, 0, width0);
  DrawBar(canvas, scene.Context, 30 + width0, 70, 0, 1, width1);
  CompareWithGolden(kFolders, "bars-head-repeats", canvas);
}

// Every note mark and beat mark of the tablature over two bars, with two lyric lines.
TEST(GoldenBars, TabEffectsAndLyrics) {
  Document doc = MakeSong({false, false, true, false, 6}, 2, 8, kInk, kInk);
  doc.Tracks[0].Header.Lyrics.Line1 = "Hel+lo this is a lyr+ic line that runs on through the bars";
  doc.Tracks[0].Header.Lyrics.Line3 = "la  la la";
  auto note = [&](int bar, int beat, int string, const char* fret) -> Note& {
    Note& n = NoteOf(doc, bar, beat, string);
    n.Fret = fret;
    return n;
  };
  auto beat = [&](int bar, int b) -> Beat& { return BeatOf(doc, bar, b); };

  note(0, 0, 0, "5").HasTrill = kTrue;
  NoteOf(doc, 0, 0, 0).Trill.Fret = 7;
  Note& bent = note(0, 0, 1, "7");
  bent.HasBend = kTrue;
  bent.Bend.mut().Amount = 3;
  NoteOf(doc, 0, 0, 0).Accent = kTrue;
  beat(0, 0).Stroke = kStrokeDown;

  Note& ghost = note(0, 1, 2, "3");
  ghost.Ghost = kTrue;
  ghost.Harmonic = 1;
  ghost.LetRing = kTrue;
  beat(0, 1).Stroke = kStrokeUp;

  note(0, 2, 1, "5").Technique = 1;
  note(0, 2, 3, "x");
  beat(0, 2).ChordTechnique = kChordVibrato;
  beat(0, 2).Text = "Intro";

  note(0, 3, 2, "7").Technique = 6;
  note(0, 3, 4, "5").Technique = 7;
  beat(0, 3).HasTremoloBar = kTrue;
  beat(0, 3).TremoloBar.mut().Shape = 1;
  beat(0, 3).TremoloBar.mut().Depth = "1";

  note(0, 4, 2, "9").Technique = 9;
  note(0, 4, 3, "4").Technique = 10;
  Note& graced = note(0, 4, 0, "2");
  graced.HasGrace = kTrue;
  graced.Grace.mut().Fret = "0";

  note(0, 5, 1, "5").Technique = 11;
  note(0, 5, 3, "7").Technique = 11;
  note(0, 6, 1, "7").Technique = 8;
  note(0, 6, 3, "5");
  note(0, 6, 4, "3").Tie = kTrue;
  note(0, 7, 1, "5");
  note(0, 7, 4, "3");
  beat(0, 7).HasChord = kTrue;
  beat(0, 7).Chord.mut().Name = "G";
  beat(0, 7).GotoPoint = "B";

  Note& picked8 = note(1, 0, 0, "3");
  picked8.Technique = 2;
  picked8.LeftFinger = 2;
  picked8.RightFinger = 3;
  note(1, 1, 1, "5").Technique = 3;
  note(1, 1, 2, "7").Technique = 4;
  NoteOf(doc, 1, 1, 2).LeftFinger = 4;
  note(1, 2, 0, "2").Tie = kTrue;
  beat(1, 3).Duration = 3;  // empty, but tied into: no rest
  beat(1, 4).Duration = 3;  // an eighth rest
  for (int s = 0; s < 4; ++s) {
    Note& n = note(1, 5, s, "4");
    n.HasBend = kTrue;
    n.Bend.mut().Shape = s + 1;
    n.Bend.mut().Amount = 2 * s + 1;
  }
  note(1, 7, 5, "0");
  Scene scene(doc);
  scene.Context.Edit = EditState{0, 1, 6, 2, 0, 1, 0};
  scene.Context.ButtonHoverFill = BlendColors(kSysHighlight, kSysWindow, 70);
  PixelCanvas canvas(720, 330, kPaper);
  const int width = GetBarWidth(doc, scene.Layout, 0, 0, 40);
  DrawStaves(canvas, scene.Context, 20, 130, 0, 2 * width, kInk);
  DrawBar(canvas, scene.Context, 20, 130, 0, 0, width);
  DrawBar(canvas, scene.Context, 20 + width, 130, 0, 1, width);
  CompareWithGolden(kFolders, "bars-tab-effects", canvas);
}

}  // namespace
}  // namespace fl::test
