// Golden pictures of standard notation, the drum staff, the song header and the rulers, drawn on the
// in-memory raster and compared pixel for pixel with tests/render/golden/<name>.png, their texts
// (which the raster keeps as records) with <name>.txt. Every run also writes what it drew to the
// build tree's test-output/render/.
//
// FL_UPDATE_GOLDEN=1 in the environment writes the golden files instead of comparing them; look at
// the pictures before committing them. The bar pictures go through DrawBar and so show the rhythm of
// the bar too: a change there shows here.
#include <gtest/gtest.h>

#include "common/drawing.h"
#include "golden.h"
#include "notationtest.h"
#include "render/bar.h"
#include "render/pixelcanvas.h"
#include "render/rulers.h"
#include "render/songheader.h"

namespace fl::test {
namespace {

const GoldenFolders kFolders{FL_GOLDEN_DIR, FL_TEST_OUTPUT_DIR};

bool Dark(const PixelCanvas& canvas, int x, int y) { return RedOf(canvas.PixelAt(x, y)) < 128; }

// A six-string track on treble and bass staves in F major: B 71 (its natural), G 67 (no ledger line),
// E 64, and the bass guitar's open E 28 an octave below the low string (one ledger line under the bass
// staff).
TEST(GoldenNotation, FMajor) {
  Document doc = MakeSong({true, true, false, false, 6}, 1, 4, kInk, kInk);
  doc.Tracks[0].Header.TuningOffset[5] = -12;
  SetKey(doc, 0, -1);
  SetFret(doc, 0, 0, 0, "7");
  SetFret(doc, 0, 1, 0, "3");
  SetFret(doc, 0, 2, 1, "5");
  SetFret(doc, 0, 3, 5, "0");
  Scene scene(doc);
  scene.Layout.SetRowStart(0, 0, true);
  scene.Context.Edit.CursorBar = 1;
  PixelCanvas canvas(320, 300, kPaper);
  DrawBar(canvas, scene.Context, 20, 60, 0, 0, 221);
  EXPECT_EQ(scene.Layout.BeatSpacing(0, 0), 40);
  EXPECT_TRUE(Dark(canvas, 46, 70));    // the signature's flat at (X + 26, Y + 7), 5 after the clef
  EXPECT_TRUE(Dark(canvas, 46, 199));   // and on the bass staff, one line lower
  EXPECT_TRUE(Dark(canvas, 76, 44));    // the natural before B 71
  EXPECT_FALSE(Dark(canvas, 121, 53));  // no ledger line over G 67
  EXPECT_TRUE(Dark(canvas, 201, 218));  // one ledger line under the bass staff for E 28
  CompareWithGolden(kFolders, "notation-f-major", canvas);
}

// The drum-staff cursor on the snare's row of an empty bar, the name box green: line 0 plays the
// snare with "s".
TEST(GoldenNotation, DrumCursor) {
  Document doc = MakeSong({true, false, false, true, 5}, 1, 4, kInk, kInk);
  doc.Tracks[0].Header.PercussionLines[0].DrumNote[6] = 4;
  Scene scene(doc);
  scene.Context.Edit = EditState{0, 0, 0, 0, 4, 0, 0};
  scene.Context.ButtonHoverFill = BlendColors(kSysHighlight, kSysWindow, 70);
  PixelCanvas canvas(200, 100, kPaper);
  DrawBar(canvas, scene.Context, 20, 40, 0, 0, 129);
  EXPECT_EQ(canvas.PixelAt(49, 58), RGBColour(0, 255, 0));
  CompareWithGolden(kFolders, "drum-cursor", canvas);
}

// Every head kind, and the ledger lines of codes 19 and 17 above and 2 and 1 below.
TEST(GoldenNotation, DrumHeads) {
  Document doc = MakeSong({true, false, false, true, 5}, 1, 6, kInk, kInk);
  auto& lines = doc.Tracks[0].Header.PercussionLines;
  const std::int16_t upper[] = {19, 17, 15, 18, 12, 5};
  const std::int16_t lower[] = {2, 1, 4, 10, 7, 0};
  for (int i = 0; i < 6; ++i) {
    lines[0].DrumNote[static_cast<std::size_t>(i)] = upper[i];
    lines[1].DrumNote[static_cast<std::size_t>(i)] = lower[i];
    SetFret(doc, 0, i, 0, kHitSymbols[static_cast<std::size_t>(i)]);
    if (lower[i]) SetFret(doc, 0, i, 1, kHitSymbols[static_cast<std::size_t>(i)]);
  }
  BeatOf(doc, 0, 2).Dotted = kTrue;
  NoteOf(doc, 0, 3, 1).Tie = kTrue;
  Scene scene(doc);
  PixelCanvas canvas(260, 110, kPaper);
  DrawBar(canvas, scene.Context, 20, 45, 0, 0, 189);
  CompareWithGolden(kFolders, "drum-heads", canvas);
}

// A small page with its sheet and shadow, a link line, the header's columns and a seven-string
// track's seven tuning circles with its capo.
TEST(GoldenNotation, HeaderPage) {
  Document doc = MakeSong({true, false, true, false, 7}, 1, 4, kInk, kInk);
  doc.LinkAddress = "http://example.com/song";
  doc.Info.Title = "Golden Song";
  doc.Info.Subtitle = "for the header";
  doc.Info.Album = "Pictures";
  doc.Info.Artist = "The Band";
  doc.Info.Tempo = 96.5f;
  doc.Info.HeaderFont.Name = "Arial";
  doc.Info.HeaderFont.Size = 16;
  doc.Info.HeaderFont.Color = static_cast<std::int32_t>(RGBColour(0, 0, 160));
  TrackHeader& h = doc.Tracks[0].Header;
  h.Name = "Seven";
  h.InstrumentName = "Guitar";
  h.TuningOffset[6] = -2;
  h.Capo = 3;
  Scene scene(doc);
  scene.Context.PageWidth = 400;
  scene.Context.PageHeight = 260;
  PixelCanvas canvas(420, 280, RGBColour(128, 128, 128));
  canvas.FillStyle = kFillTransparent;
  DrawSongHeader(canvas, scene.Context, 8, 6, false, true, "Page 1 of 1", 0);
  EXPECT_EQ(canvas.FillStyle, kFillTransparent);
  CompareWithGolden(kFolders, "header-page", canvas);
}

// The two rulers round a page in centimetres and in inches, the left one running past the page into
// the next.
TEST(GoldenNotation, Rulers) {
  for (auto [mode, name] : {std::pair{kScaleCentimetres, "rulers-cm"}, std::pair{kScaleInches, "rulers-inches"}}) {
    PixelCanvas canvas(420, 320, RGBColour(128, 128, 128));
    DrawPageFrame(canvas, mode, 60, 300, -20, 200);
    CompareWithGolden(kFolders, name, canvas);
  }
}

}  // namespace
}  // namespace fl::test
