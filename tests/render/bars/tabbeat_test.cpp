// One beat on the tablature staff: fret texts, knock-out rows, cursor box, ties, rests, the marks of
// each note, the stack of marks above the staff, and the drawing order.
#include <gtest/gtest.h>

#include <cmath>

#include "bartest.h"
#include "common/chorddiagram.h"
#include "render/bar.h"
#include "render/barmetrics.h"
#include "render/barmarks.h"
#include "render/effectmarks.h"
#include "render/glyphs/markers.h"
#include "render/glyphs/rests.h"
#include "render/glyphs/ties.h"
#include "render/pixelcanvas.h"
#include "render/tabbeat.h"
#include "render/tiednotes.h"

namespace fl::test {
namespace tabbeat_test {

constexpr Colour kNote = 0x008000;
constexpr int kX = 100, kY = 200, kTabTop = 194;  // a lone six-string tablature: top line at Y

double Cell(int string) { return kTabTop + 10 * string; }

// A six-string track showing only tablature, its bars laid out with spacing 30; "Arial" 8 measures
// 5.5 per character and 13 high.
struct TabBeat : testing::Test {
  Document doc = MakeSong({false, false, true, false, 6}, 2, 4);
  Scene scene{doc};
  RecordingCanvas canvas;
  TabBeat() {
    scene.Layout.SetBeatSpacing(0, 0, 30);
    scene.Layout.SetBeatSpacing(0, 1, 30);
  }
  Note& N(int string, int beat = 0, int bar = 0) { return NoteOf(doc, bar, beat, string); }
  Beat& B(int beat = 0, int bar = 0) { return BeatOf(doc, bar, beat); }
  void Draw(int beat = 0, int bar = 0) {
    DrawTabBeat(canvas, scene.Context, kX, kY, 0, static_cast<std::int16_t>(bar), static_cast<std::int16_t>(beat), kNote);
  }
  bool Drew(const std::function<void(Canvas&, const RenderContext&)>& draw) {
    return DrawsAsAlone(canvas, [&](Canvas& c) { draw(c, scene.Context); });
  }
  std::string At(const std::string& text, double x, double y) {
    return text + "@" + CoordinateText(x) + "," + CoordinateText(y);
  }
};

TEST_F(TabBeat, FretTextsSitOnTheirStringsWithTwoKnockOutRows) {
  N(0).Fret = "3";
  N(5).Fret = "12";
  Draw();
  EXPECT_EQ(Prints(canvas), (std::vector<std::string>{At("3", kX, kY - 6), At("12", kX, kY + 44)}));
  EXPECT_EQ(FilledBoxes(canvas, 0xFFFFFF),
            (std::vector<std::string>{"98,200-103.5,200", "99,199-104.5,199", "98,250-109,250", "99,249-110,249"}));
  const CanvasCall* text = FindPrint(canvas, "3");
  EXPECT_EQ(text->Font, (CanvasFont{"Arial", 8, false, false, false, false}));
  EXPECT_EQ(text->ForeColor, kNote);
}

TEST_F(TabBeat, GhostHarmonicLetRingAndStaccatoDecorateTheText) {
  struct Case {
    bool Ghost;
    int Harmonic;
    bool LetRing;
    int Technique;
    std::string Shown;
    double W;  // what the knock-out covers: without the let-ring and staccato marks
  };
  const Case cases[] = {
      {true, 0, false, 0, "(12)", 22},   {true, 0, true, 1, "(12)..\u2022", 22}, {true, 3, false, 0, "*(12)", 27.5},
      {false, 1, false, 0, "*12", 16.5}, {false, 0, true, 0, "12..", 11},        {false, 0, false, 1, "12\u2022", 11},
  };
  for (const Case& c : cases) {
    canvas.Clear();
    N(1) = Note{};
    N(1).Fret = "12";
    N(1).Ghost = ToTruth(c.Ghost);
    N(1).Harmonic = c.Harmonic;
    N(1).LetRing = ToTruth(c.LetRing);
    N(1).Technique = c.Technique;
    Draw();
    SCOPED_TRACE(c.Shown);
    EXPECT_EQ(Prints(canvas).front(), At(c.Shown, kX, Cell(1)));
    EXPECT_EQ(FilledBoxes(canvas, 0xFFFFFF).front(), "98,210-" + CoordinateText(98 + c.W) + ",210");
  }
}

TEST_F(TabBeat, CursorBoxOnlyAtTheCursorOnTheTablature) {
  N(3).Fret = "5";
  scene.Context.Edit = EditState{0, 0, 0, 2, 0, 1, 0};
  Draw();
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawHighlightBox(c, ctx, 98, 214, 10, 13); }))
      << "an empty string at the cursor";
  EXPECT_TRUE(Prints(canvas).size() == 1u) << "and no text there";

  canvas.Clear();
  scene.Context.Edit.CursorString = 3;
  Draw();
  // W 5.5 + 3 rounds to 8 (half to even), H 13 - 2 is 11; the box lies over the knock-out rows and under the text.
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawHighlightBox(c, ctx, 98, 224, 8, 11); }));
  const auto lines = canvas.Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[0].find("0x00FFFFFF"), std::string::npos);
  EXPECT_NE(lines[1].find("0x00FFFFFF"), std::string::npos);
  EXPECT_EQ(CallsOf(canvas, CanvasCall::Kind::Print).size(), 1u);
  EXPECT_EQ(canvas.Calls().back().Op, CanvasCall::Kind::Print);

  for (const EditState& elsewhere : {EditState{0, 0, 0, 3, 0, 0, 0}, EditState{0, 0, 1, 3, 0, 1, 0},
                                     EditState{0, 1, 0, 3, 0, 1, 0}, EditState{1, 0, 0, 3, 0, 1, 0}}) {
    canvas.Clear();
    scene.Context.Edit = elsewhere;
    Draw();
    EXPECT_TRUE(FilledBoxes(canvas, kSysHighlight).empty());
  }
}

TEST_F(TabBeat, TiesRunFromTheFretTextToTheNextBeat) {
  // Drawn alone, the next beat stands one spacing on: the arc runs from the text's right edge to 2
  // left of it, under the text's row, bending downwards.
  struct Case {
    int Spacing;
    double Advance;
    std::string Fret;
    int X1, X2;
  };
  const Case cases[] = {
      {30, 5.5, "5", 106, 128},   // x 105.5 rounds to 106 (half to even)
      {20, 7, "12", 114, 118},
      {30, 4.75, "12", 110, 128},  // x 109.5 → 110
  };
  for (const Case& c : cases) {
    canvas.Clear();
    canvas.FixedMeasurer().SetMetrics("Arial", 8, c.Advance, 13);
    scene.Layout.SetBeatSpacing(0, 0, c.Spacing);
    N(2).Fret = c.Fret;
    N(2).Tie = kTrue;
    Draw();
    SCOPED_TRACE(c.Fret + " at spacing " + std::to_string(c.Spacing));
    EXPECT_TRUE(Drew([&](Canvas& cv, const RenderContext& ctx) {
      DrawTieArc(cv, ctx, c.X1, c.X2, static_cast<int>(Cell(2)) + 10, false);
    }));
  }
  // A tie from a string with nothing on it holds no note: no arc.
  canvas.Clear();
  N(2).Fret.clear();
  Draw();
  const Colour line = static_cast<Colour>(doc.Info.LineColor);
  for (const CanvasCall& call : canvas.Calls()) EXPECT_NE(call.Color, line) << "an arc from an empty string";
}

TEST_F(TabBeat, RestOfAnEmptyBeatUnlessATieRunsIntoIt) {
  B(1).Duration = 2;
  Draw(1);
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext&) { DrawRest(c, kX, kTabTop + 22, 3, kNote); }));

  canvas.Clear();
  N(4, 0).Tie = kTrue;  // on the beat before
  Draw(1);
  EXPECT_TRUE(canvas.Calls().empty());

  canvas.Clear();
  B(2).Duration = 7;
  Draw(2);
  EXPECT_TRUE(canvas.Calls().empty()) << "no rest for a duration code outside 0..6";

  // Four strings: 9 above the staff's middle as well.
  Document bass = MakeSong({false, false, true, false, 4}, 1, 1);
  Scene s(bass);
  RecordingCanvas c;
  DrawTabBeat(c, s.Context, kX, kY, 0, 0, 0, kNote);
  EXPECT_TRUE(DrawsAsAlone(c, [](Canvas& cv) { DrawRest(cv, kX, kTabTop + 12, 3, kNote); }));
}

TEST_F(TabBeat, PercussionLettersPrintLikeFrets) {
  doc.Tracks[0].IsPercussion = kTrue;
  N(0).Fret = "X";
  N(1).Fret = "o";
  Draw();
  EXPECT_EQ(Prints(canvas), (std::vector<std::string>{At("X", kX, Cell(0)), At("o", kX, Cell(1))}));
}

TEST_F(TabBeat, TrillBendAndGraceBesideTheFret) {
  N(1).Fret = "5";
  N(1).HasTrill = kTrue;
  N(1).Trill.Fret = 7;
  N(1).HasGrace = kTrue;
  N(1).Grace.mut().Fret = "x";
  N(1).HasBend = kTrue;
  N(1).Bend.mut().Shape = 2;
  N(1).Bend.mut().Amount = 4;
  Draw();
  const CanvasCall* trill = FindPrint(canvas, "(7)");
  ASSERT_NE(trill, nullptr);
  EXPECT_EQ(trill->Args, (std::vector<double>{106, Cell(1)}));
  EXPECT_EQ(trill->Font, (CanvasFont{"Small Fonts", 6, false, false, false, false}));
  EXPECT_EQ(trill->ForeColor, kNote);
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawBendMark(c, ctx, 106, Cell(1), 2, 4); }));
  const CanvasCall* grace = FindPrint(canvas, "x");
  ASSERT_NE(grace, nullptr);
  EXPECT_EQ(grace->Args, (std::vector<double>{92, Cell(1) - 2}));
  EXPECT_EQ(grace->Font.Size, 5);
}

TEST_F(TabBeat, HammerOnLetterComparesWithTheNextNote) {
  struct Case {
    std::string Current, Next;
    const char* Letter;
  };
  const Case cases[] = {
      {"5", "7", "H"},   {"7", "5", "P"},       {"5", "5", "P"},      {"5", "", "H"},     {"5", "x", "H"},
      {"x", "5", "H"},   {"70000", "9", "P"},   {"7.9", "7.2", "P"},  {"6.5", "7", "H"},  {" 4 ", "12", "H"},
  };
  for (const Case& c : cases) {
    canvas.Clear();
    N(2).Fret = c.Current;
    N(2).Technique = 11;
    N(2, 1).Fret = c.Next;
    Draw();
    EXPECT_NE(FindPrint(canvas, c.Letter), nullptr) << c.Current << " to " << c.Next;
  }
  // The next note of a bar's last beat is in the next bar; after the song's last beat it is "0".
  canvas.Clear();
  N(0, 3).Fret = "3";
  N(0, 3).Technique = 11;
  N(0, 0, 1).Fret = "8";
  Draw(3);
  EXPECT_NE(FindPrint(canvas, "H"), nullptr);
  canvas.Clear();
  N(0, 3, 1).Fret = "3";
  N(0, 3, 1).Technique = 11;
  Draw(3, 1);
  EXPECT_NE(FindPrint(canvas, "P"), nullptr);
}

TEST_F(TabBeat, ConnectionsOutOfAndIntoTheNote) {
  // Fret "5": W 5.5, XR 106, Gap 16.
  struct Case {
    int Technique;
    std::string Next;
    std::vector<std::array<int, 3>> Marks;  // technique, y offset from the cell, letter
  };
  const Case cases[] = {
      {6, "", {{6, 2, 0}}},  {7, "", {{7, 2, 0}}},           {9, "", {{9, 2, 0}}},
      {10, "", {{10, 2, 0}}}, {8, "7", {{6, 0, 0}, {11, -3, 0}}}, {8, "3", {{7, 0, 0}, {11, -3, 0}}},
  };
  for (const Case& c : cases) {
    canvas.Clear();
    N(2).Fret = "5";
    N(2).Technique = c.Technique;
    N(2, 1).Fret = c.Next;
    Draw();
    SCOPED_TRACE(c.Technique);
    EXPECT_TRUE(Drew([&](Canvas& cv, const RenderContext& ctx) {
      for (const auto& m : c.Marks) DrawTechniqueMark(cv, ctx, 106, Cell(2) + m[1], m[0], 16, m[2], 5.5);
    }));
  }
  // A slide in from below ends the fret text's width left of its anchor, unrounded.
  canvas.Clear();
  N(2).Technique = 9;
  Draw();
  EXPECT_EQ(FilledBoxes(canvas, 0x000080).size(), 0u);
  const auto lines = CallsOf(canvas, CanvasCall::Kind::Line);
  EXPECT_EQ(lines.back().Args, (std::vector<double>{84.5, Cell(2) + 9, 100.5, Cell(2) + 2}));
}

TEST_F(TabBeat, TremoloPickingIsABeatMarkBelowTheStaff) {
  N(1).Fret = "5";
  N(1).Technique = 3;
  N(4).Fret = "7";
  N(4).Technique = 4;
  Draw();
  // Both slash groups at one anchor 8 below the bottom line, and nothing beside the notes.
  const auto lines = CallsOf(canvas, CanvasCall::Kind::Line);
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) {
    DrawTechniqueMark(c, ctx, kX, kTabTop + 64, 3, 0, 0, 0);
    DrawTechniqueMark(c, ctx, kX, kTabTop + 64, 4, 0, 0, 0);
  }));
  EXPECT_EQ(lines.size(), 4u + 6u + 9u) << "knock-out rows and slashes only";
}

TEST_F(TabBeat, WorkedStackAboveTheStaff) {
  N(0).Fret = "5";
  N(0).Accent = kTrue;
  N(3).Fret = "7";
  N(3).HasTrill = kTrue;
  B().Stroke = kStrokeDown;
  B().ChordTechnique = kChordVibrato;
  B().Text = "text";
  B().HasChord = kTrue;
  B().Chord.mut().Name = "Am";
  Draw();
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawStrokeArrow(c, ctx, false, kX - 1, kTabTop - 14); }));
  const auto prints = Prints(canvas);
  EXPECT_NE(std::ranges::find(prints, At(">", kX, kTabTop - 24)), prints.end());
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawTrillSign(c, ctx, kX, kTabTop - 35); }));
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawChordTechnique(c, ctx, kX, kTabTop - 45, 1); }));
  const CanvasCall* text = FindPrint(canvas, "text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Args, (std::vector<double>{kX, kTabTop - 63}));
  EXPECT_EQ(text->Font, (CanvasFont{"Arial", 7, false, false, false, false}));
  const CanvasCall* chord = FindPrint(canvas, "Am");
  ASSERT_NE(chord, nullptr);
  EXPECT_EQ(chord->Args, (std::vector<double>{kX, kTabTop - 95}));
  EXPECT_EQ(chord->Font, (CanvasFont{"Arial", 12, true, false, false, false}));
  EXPECT_EQ(chord->ForeColor, kNote);
  const CanvasCall* accent = FindPrint(canvas, ">");
  EXPECT_EQ(accent->Font, (CanvasFont{"Arial", 7, false, false, false, false}));
}

TEST_F(TabBeat, StackEdgeCases) {
  // Nothing set: nothing above the staff.
  N(0).Fret = "5";
  Draw();
  EXPECT_EQ(Prints(canvas), std::vector<std::string>{At("5", kX, Cell(0))});

  // An unknown chord technique takes no level.
  canvas.Clear();
  B().ChordTechnique = static_cast<ChordTechniqueCode>(8);
  B().Text = "t";
  Draw();
  EXPECT_EQ(FindPrint(canvas, "t")->Args[1], kTabTop - 21);

  // An up stroke and a harmonic: the label where the accent would be, and no accent.
  canvas.Clear();
  B() = Beat{};
  N(0).Fret = "5";
  N(0).Accent = kTrue;
  N(0).Harmonic = 1;
  N(2).Fret = "7";
  N(2).Harmonic = 5;
  B().Stroke = kStrokeUp;
  Draw();
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawStrokeArrow(c, ctx, true, kX - 1, kTabTop - 14); }));
  // The highest-numbered string with a harmonic names it, as the song model's BeatHarmonicLabel does.
  const CanvasCall* label = FindPrint(canvas, "T.H.");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Args, (std::vector<double>{kX, kTabTop - 24}));
  EXPECT_EQ(label->Font, (CanvasFont{"Small Fonts", 6, false, false, false, false}));
  EXPECT_EQ(FindPrint(canvas, ">"), nullptr);
}

TEST_F(TabBeat, RestBeatKeepsOnlyItsTextChordAndGotoPoint) {
  B(1).Stroke = kStrokeDown;
  B(1).ChordTechnique = kChordPalmMute;
  B(1).HasTremoloBar = kTrue;
  N(0, 1).Accent = kTrue;
  B(1).Text = "rest";
  B(1).HasChord = kTrue;
  B(1).Chord.mut().Name = "G";
  B(1).GotoPoint = "Here";
  B(1).Duration = 9;  // no rest glyph to look past
  Draw(1);
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawGotoPointMarker(c, ctx, kX, kTabTop - 94, "Here"); }));
  EXPECT_EQ(Prints(canvas), (std::vector<std::string>{At("rest", kX, kTabTop - 21), At("G", kX, kTabTop - 53),
                                                      At("Here", kX + 4, kTabTop - 79)}));
  EXPECT_EQ(CallsOf(canvas, CanvasCall::Kind::Line).size(), 55u) << "the GoTo flag and nothing else";
}

TEST_F(TabBeat, ChordChartInsteadOfTheName) {
  doc.Info.AlwaysDrawChordCharts = kTrue;
  N(0).Fret = "3";
  B().HasChord = kTrue;
  B().Chord.mut().StringCount = 6;
  B().Chord.mut().Frets = {"3", "0", "0", "0", "2", "3", ""};
  B().Chord.mut().Name = "G";
  Draw();
  EXPECT_TRUE(Drew([&](Canvas& c, const RenderContext&) {
    DrawChordDiagram(c, kX, kTabTop - 43, kNote, kNote, kNote, kNote, B().Chord);
  }));
}

TEST_F(TabBeat, TremoloBarAfterTheChordTechnique) {
  N(0).Fret = "3";
  B().ChordTechnique = kChordWideVibrato;
  B().HasTremoloBar = kTrue;
  B().TremoloBar.mut().Shape = 1;
  B().TremoloBar.mut().Depth = "1";
  Draw();
  EXPECT_TRUE(Drew([](Canvas& c, const RenderContext& ctx) { DrawTremoloBarMark(c, ctx, kX - 1, kTabTop - 17, 1, "1"); }));
}

TEST_F(TabBeat, DrawingOrderOnPixels) {
  // A bar drawn over its staves: the fret text's knock-out rows clear the string line, the cursor box
  // lies over them, and the text is printed last.
  N(2, 1).Fret = "5";
  scene.Context.Edit = EditState{0, 0, 1, 2, 0, 1, 0};
  scene.Context.ButtonHoverFill = 0x00EEFF;
  PixelCanvas pixels(200, 120, kPaper);
  DrawStaves(pixels, scene.Context, 20, 30, 0, 129, kInk);
  const int x = 20 + 17 + 29, string2 = 30 + 20;
  DrawBar(pixels, scene.Context, 20, 30, 0, 0, 129);
  // Rows string2 and string2 - 1, from x - 2 and x - 1: the box's border and fill are over them.
  EXPECT_EQ(pixels.PixelAt(x - 2, string2), pixels.Resolve(kSysHighlight));
  EXPECT_EQ(pixels.PixelAt(x + 2, string2), 0x00EEFFu);
  ASSERT_FALSE(pixels.Texts().empty());
  const auto& text = pixels.Texts().back();
  EXPECT_EQ(text.Text, "5");
  EXPECT_EQ(text.X, x);
  EXPECT_EQ(text.Y, string2 - 6);

  // Without the cursor the string line is cleared under the text (x - 2 .. x - 2 + 5.5, rounded to
  // x + 4), in white, and kept around it.
  scene.Context.Edit.CursorBar = 5;
  PixelCanvas plain(200, 120, kPaper);
  DrawStaves(plain, scene.Context, 20, 30, 0, 129, kInk);
  DrawBar(plain, scene.Context, 20, 30, 0, 0, 129);
  EXPECT_EQ(plain.Picture(x - 4, string2 - 1, 11, 2, {{0x000080, '-'}}), "...........\n--.......--\n");
  EXPECT_EQ(plain.Texts().back().Text, "5");
}

}  // namespace tabbeat_test
}  // namespace fl::test
