// Chord boxes on the raster (dots, lines) and as recorded calls (texts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/chorddiagram.h"
#include "render/pixelcanvas.h"
#include "render/recordingcanvas.h"

namespace fl {
namespace {

// kWhite is the blank raster and the core of hollow dots; kNote marks dot rings and texts.
constexpr Colour kBlack = 0x000000, kWhite = 0xFFFFFF, kNote = 0x0000C0;

// String 0 comes first. StringCount takes the full list size, but only the first seven frets are
// stored.
ChordDiagram Chord(std::vector<std::string> frets, std::int16_t minFret = 0, bool barre = false) {
  ChordDiagram c;
  c.StringCount = static_cast<std::int16_t>(frets.size());
  c.MinFret = minFret;
  c.Barre = ToTruth(barre);
  for (std::size_t i = 0; i < frets.size() && i < 7; ++i) c.Frets[i] = frets[i];
  return c;
}

// String 5 is muted ("x") and strings 0 and 4 are open; the fingers line up with Frets by index.
ChordDiagram Am() {
  ChordDiagram c = Chord({"0", "1", "2", "2", "0", "x"});
  c.Name = "Am";
  c.Fingers = {"0", "1", "3", "2", "0", "0", ""};
  return c;
}

// Keeps only Print calls, each as its full text with font, colour and fill state.
std::vector<std::string> Prints(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print) out.push_back(c.ToString());
  }
  return out;
}

// Picks circles by radius, Args[2]: the tests use 1.8 for a dot's outer ring and 0.8 for its core.
std::vector<const CanvasCall*> Circles(const RecordingCanvas& canvas, double radius) {
  std::vector<const CanvasCall*> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Circle && c.Args[2] == radius) out.push_back(&c);
  }
  return out;
}

TEST(ChordDiagram, SixStringsOnTheRaster) {
  const int X = 40, Y = 40;
  PixelCanvas canvas(100, 100);
  DrawChordDiagram(canvas, X, Y, kBlack, kNote, kNote, kBlack, Am());
  // Six columns 4 apart: the grid is 20 wide and 5 × 35/6 ≈ 29.2 high (rows 40 .. 69).
  for (int c = 0; c < 6; ++c) {
    // Grid lines fall on every 4th pixel, with white in between.
    EXPECT_EQ(canvas.PixelAt(X + 4 * c, Y + 20), kBlack) << c;
    EXPECT_EQ(canvas.PixelAt(X + 4 * c + 2, Y + 20), kWhite) << c;
  }
  // 5 × 35/6 = 29.17, so the last fret line falls on Y + 29 and Y + 30 stays blank.
  EXPECT_EQ(canvas.PixelAt(X + 20, Y + 29), kBlack);
  EXPECT_EQ(canvas.PixelAt(X + 20, Y + 30), kWhite);
  EXPECT_EQ(canvas.PixelAt(X + 21, Y + 20), kWhite);
  // The nut doubles the top line.
  for (int x = X; x <= X + 20; ++x) EXPECT_EQ(canvas.PixelAt(x, Y + 1), kBlack) << x;
  // Open strings (columns 5 and 1) are hollow dots at Y − 2; fretted ones solid at Y − 2 + f × 35/6.
  const struct {
    int column;
    int y;
    Colour core;
  } dots[] = {{5, Y - 2, kWhite}, {1, Y - 2, kWhite}, {4, Y + 4, kNote}, {3, Y + 10, kNote}, {2, Y + 10, kNote}};
  for (const auto& d : dots) {
    const int x = X + 4 * d.column;
    EXPECT_EQ(canvas.PixelAt(x, d.y), d.core) << d.column;
    EXPECT_EQ(canvas.PixelAt(x + 2, d.y), kNote) << d.column;  // the outer ring, 2 out
    EXPECT_EQ(canvas.PixelAt(x, d.y - 2), kNote) << d.column;  // 5 pixels tall
    EXPECT_EQ(canvas.PixelAt(x, d.y + 2), kNote) << d.column;
  }
  // Column 0 is muted: no dot, an "x" above it.
  EXPECT_EQ(canvas.PixelAt(X, Y - 2), kWhite);
  // The fill state after: solid in the last dot's core colour (string 4, open: white).
  EXPECT_EQ(canvas.FillStyle, kFillSolid);
  EXPECT_EQ(canvas.FillColor, kWhite);
}

TEST(ChordDiagram, TextsAndTheirFonts) {
  const int X = 140, Y = 40;
  RecordingCanvas canvas;
  DrawChordDiagram(canvas, X, Y, kBlack, kNote, kNote, kNote, Am());
  EXPECT_EQ(Prints(canvas), (std::vector<std::string>{
                                "Print (126, 35) \" 0 \" | font \"Small Fonts\" 6 | fore 0x000000C0 | fill 1 0x00000000",
                                "Print (129, 26) \"Am\" | font \"Small Fonts\" 6 | fore 0x000000C0 | fill 1 0x00000000",
                                "Print (142, 70) \"1\" | font \"Small Fonts\" 5 | fore 0x000000C0 | fill 1 0x00000000",
                                "Print (146, 70) \"3\" | font \"Small Fonts\" 5 | fore 0x000000C0 | fill 1 0x00000000",
                                "Print (150, 70) \"2\" | font \"Small Fonts\" 5 | fore 0x000000C0 | fill 1 0x00000000",
                                "Print (138, 31) \"x\" | font \"Small Fonts\" 7 | fore 0x00000000 | fill 0 0x00FFFFFF",
                            }));
  // These labels still give five prints in all, with the finger "5" printed as "T" at x 138 and
  // "1.0" as "1" at 142.
  ChordDiagram thumb = Am();
  thumb.Fingers = {"5", "1.0", "6", "abc", "-1", "", ""};
  RecordingCanvas labels;
  DrawChordDiagram(labels, X, Y, kBlack, kNote, kNote, kNote, thumb);
  const auto p = Prints(labels);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[2].substr(0, p[2].find(" |")), "Print (138, 70) \"T\"");
  EXPECT_EQ(p[3].substr(0, p[3].find(" |")), "Print (142, 70) \"1\"");
}

TEST(ChordDiagram, FiveStringColumnsAndHalfPixelDots) {
  RecordingCanvas canvas;
  DrawChordDiagram(canvas, 10, 41, kBlack, kNote, kNote, kBlack, Chord({"3", "3", "3", "3", "3"}));
  // Five strings, all at fret 3, give exactly five outer rings.
  const auto outer = Circles(canvas, 1.8);
  ASSERT_EQ(outer.size(), 5u);
  // Columns 0, 4.8, 9.6, 14.4, 19.2 → 0, 5, 10, 14, 19, drawn from string 0 (rightmost) leftward.
  const double xs[] = {29, 24, 20, 15, 10};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(outer[i]->Args[0], xs[i]) << i;
    // Fret 3: Y − 2 + 3 × 35/6 = Y + 15.5 = 56.5, to the even 56.
    EXPECT_EQ(outer[i]->Args[1], 56) << i;
  }
  RecordingCanvas even;
  DrawChordDiagram(even, 10, 40, kBlack, kNote, kNote, kBlack, Chord({"3", "3", "3", "3", "3"}));
  EXPECT_EQ(Circles(even, 1.8)[0]->Args[1], 56);  // 55.5 → 56 as well
}

TEST(ChordDiagram, Barre) {
  // An open string: the barre is hollow at Y − 2, from the leftmost to the rightmost column.
  {
    RecordingCanvas canvas;
    // Frets 0, 2, 2, 2, 0, 0 with the barre on: the smallest fret is 0, so the barre sits at the
    // open-string height, Y − 2 = 38.
    DrawChordDiagram(canvas, 10, 40, kBlack, kNote, 0xAA, kBlack, Chord({"0", "2", "2", "2", "0", "0"}, 0, true));
    std::vector<std::string> boxes;
    for (const std::string& l : canvas.Lines()) {
      // Keeps filled boxes (BF) whose first corner is at x 10 and a y in the 30s, which are the
      // barre's two bars.
      if (l.find(" BF |") != std::string::npos && l.find("(10, 3") != std::string::npos) {
        boxes.push_back(l.substr(0, l.find(" |")));
      }
    }
    // 38 ± 1.8 gives 36.2 to 39.8 for the outer bar, and 38 ± 0.8 gives 37.2 to 38.8 for the white
    // inner one. Both span x 10 to 30, from column 0 to column 5.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Line (10, 36.2)-(30, 39.8) 0x000000C0 BF",
                                               "Line (10, 37.2)-(30, 38.8) 0x00FFFFFF BF"}));
    PixelCanvas pixels(60, 80);
    DrawChordDiagram(pixels, 10, 40, kBlack, kNote, 0xAA, kBlack, Chord({"0", "2", "2", "2", "0", "0"}, 0, true));
    // A 25 × 5 window from (8, 36), covering x 8 to 32 and y 36 to 40 around the bar.
    EXPECT_EQ(pixels.Picture(8, 36, 25, 5, {{kNote, 'o'}, {kWhite, '.'}}),
              ".ooooooooooooooooooooooo.\n"
              "oo.....................oo\n"
              "o.......................o\n"  // the core runs into the end dots' cores
              "oo.....................oo\n"
              ".ooooooooooooooooooooooo.\n");
  }
  // One muted string: no barre at all.
  {
    RecordingCanvas canvas;
    DrawChordDiagram(canvas, 10, 40, kBlack, kNote, kNote, kBlack, Chord({"3", "3", "5", "5", "5", "x"}, 3, true));
    // The five fretted strings get rings, and there are no barre ends.
    EXPECT_EQ(Circles(canvas, 1.8).size(), 5u);
  }
  // Fretted: solid, at the smallest fret's height.
  {
    RecordingCanvas canvas;
    // The smallest fret is 1: 38 + 35/6 = 43.83, drawn at 44 for both barre ends.
    DrawChordDiagram(canvas, 10, 40, kBlack, kNote, 0xAA, kBlack, Chord({"1", "1", "2", "3", "3", "1"}, 1, true));
    const auto outer = Circles(canvas, 1.8);
    ASSERT_EQ(outer.size(), 8u);  // six strings and both ends of the barre
    EXPECT_EQ(outer[6]->Args, (std::vector<double>{10, 44, 1.8}));
    EXPECT_EQ(outer[7]->Args, (std::vector<double>{30, 44, 1.8}));
    // The eighth core, the barre's right end, takes the fifth colour argument, 0xAA.
    EXPECT_EQ(Circles(canvas, 0.8)[7]->Color, 0xAAu);
  }
}

TEST(ChordDiagram, StringCountOutsideTheModel) {
  RecordingCanvas none;
  // Zero strings and then a negative count each draw nothing, so the shared canvas stays empty.
  DrawChordDiagram(none, 10, 40, kBlack, kNote, kNote, kBlack, Chord({}));
  ChordDiagram negative = Am();
  negative.StringCount = -3;
  DrawChordDiagram(none, 10, 40, kBlack, kNote, kNote, kBlack, negative);
  EXPECT_TRUE(none.Calls().empty());

  ChordDiagram many = Chord({"1", "1", "1", "1", "1", "1", "1"});
  // A count of 9 is drawn as seven strings, the most Frets holds.
  many.StringCount = 9;
  RecordingCanvas seven;
  DrawChordDiagram(seven, 10, 40, kBlack, kNote, kNote, kBlack, many);
  EXPECT_EQ(Circles(seven, 1.8).size(), 7u);
}

TEST(ChordDiagram, LowestFret) {
  const struct {
    std::vector<std::string> frets;
    std::int16_t lowest;
  } cases[] = {
      {{"7", "8", "9", "7", "7", "10"}, 6},
      {{"3", "x", "2", "0", "1", "3"}, 0},
      {{"x", "5", "", "4", "T", "7"}, 4},
      {{"2.6", "3", "9", "9"}, 3},
      {{}, 6},
  };
  // The results fit the smallest whole-number fret capped at 6: 7 gives 6 and an empty chord gives
  // 6. "x", "" and "T" are passed over, and the list with "2.6" still gives 3.
  for (const auto& c : cases) EXPECT_EQ(GetLowestFret(Chord(c.frets)), c.lowest);
  ChordDiagram past = Chord({"9", "9", "9", "9"});
  past.Frets[5] = "0";  // beyond StringCount: not a string of this chord
  EXPECT_EQ(GetLowestFret(past), 6);
}

TEST(ChordDiagram, IsChordInDocument) {
  Document doc;
  for (int t = 0; t < 2; ++t) {
    Track track;
    for (int b = 0; b < 2; ++b) {
      Bar bar;
      bar.Beats().resize(3);
      track.Bars.push_back(bar);
    }
    doc.Tracks.push_back(track);
  }
  // The chord sits in the last beat of the last bar of the last track, so the search must reach
  // the end.
  Beat& beat = doc.Tracks[1].Bars[1].Beats()[2];
  beat.HasChord = kTrue;
  beat.Chord.mut().Name = "am";
  // Names are compared with case: "Am" does not find "am".
  EXPECT_FALSE(IsChordInDocument(doc, "Am"));
  EXPECT_TRUE(IsChordInDocument(doc, "am"));
  beat.HasChord = kFalse;  // a name without the flag does not count
  EXPECT_FALSE(IsChordInDocument(doc, "am"));
  // An empty document finds no chord, even for an empty name.
  EXPECT_FALSE(IsChordInDocument(Document{}, ""));
}

}  // namespace
}  // namespace fl
