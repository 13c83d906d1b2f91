// What every glyph promises its callers: kinds nobody passes make no canvas call, and colours come
// from the argument or from the song as it stands at the call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "glyphsheet.h"
#include "glyphtest.h"
#include "render/glyphs/glyphs.h"

namespace fl::test {
namespace {

// A named draw call that must reach the canvas with no call at all; the name becomes the gtest
// instance suffix, so it may hold only letters, digits and underscores.
struct Silent {
  std::string name;
  std::function<void(Canvas&, const RenderContext&)> draw;
};

// Builds one Silent entry per listed kind of each glyph family; add captures v by reference, while
// each stored lambda captures draw and k by value so it stays valid after add returns.
std::vector<Silent> SilentCalls() {
  std::vector<Silent> v;
  auto add = [&](const std::string& what, const std::vector<int>& kinds,
                 std::function<void(Canvas&, const RenderContext&, int)> draw) {
    for (int k : kinds) {
      // The sign is spelt out because '-' is not allowed in a test name: "clef" with -1 becomes
      // "clef_minus_1", with 3 "clef_3".
      v.push_back({what + "_" + (k < 0 ? "minus_" + std::to_string(-k) : std::to_string(k)),
                   [draw, k](Canvas& c, const RenderContext& ctx) { draw(c, ctx, k); }});
    }
  };
  // Every kind listed here is one the clef drawer must ignore; colour 0 is passed because nothing
  // should be drawn in any colour.
  add("clef", {0, 3, 4, 5, 7, 9, -1}, [](Canvas& c, const RenderContext&, int k) { DrawClef(c, 10, 10, k, 0); });
  add("flags", {0, 9, -1}, [](Canvas& c, const RenderContext&, int k) { DrawNoteFlags(c, 10, 10, k, 0); });
  add("note_glyph", {0, 2, 5, 6, -1},
      [](Canvas& c, const RenderContext&, int k) { DrawNoteHeadGlyph(c, 10, 10, k, 0); });
  add("icon", {0, 2, 4, 6, 8, 9, -1}, [](Canvas& c, const RenderContext&, int k) { DrawNoteValueIcon(c, 10, 10, k, 0); });
  add("rest", {0, 8, -1}, [](Canvas& c, const RenderContext&, int k) { DrawRest(c, 10, 10, k, 0); });
  add("accidental", {0, 4, -1}, [](Canvas& c, const RenderContext&, int k) { DrawAccidental(c, 10, 10, k, 0); });
  // The ledger drawers take the count first; these counts must draw no line, and -100 checks that
  // a far-negative count draws none either.
  add("ledger_above", {-1, -2, -100},
      [](Canvas& c, const RenderContext& ctx, int k) { DrawLedgerLinesAbove(k, c, ctx, 10, 10); });
  add("ledger_below", {0, -1, -100},
      [](Canvas& c, const RenderContext& ctx, int k) { DrawLedgerLinesBelow(k, c, ctx, 10, 10); });
  // Codes 0 and 8 lie on either side of 1..7, which the line-colour list below expects to draw.
  add("technique", {0, 8, -1},
      [](Canvas& c, const RenderContext& ctx, int k) { DrawChordTechnique(c, ctx, 10, 10, k); });
  add("right_hand", {0, 6, -1},
      [](Canvas& c, const RenderContext& ctx, int k) { DrawRightHandFingering(c, ctx, 10, 10, k); });
  return v;
}

// Each Silent from SilentCalls becomes its own test instance.
class OutOfRange : public testing::TestWithParam<Silent> {};

TEST_P(OutOfRange, MakesNoCanvasCall) {
  const Document song = SongWithColours(kInk, kInk);
  const RenderContext context{song};
  RecordingCanvas c;
  GetParam().draw(c, context);
  // Empty recorded text means no call of any kind, state changes included.
  EXPECT_EQ(c.Text(), "");
}

// The generator reuses each entry's name, so a failure names the glyph and kind.
INSTANTIATE_TEST_SUITE_P(Kinds, OutOfRange, testing::ValuesIn(SilentCalls()),
                         [](const testing::TestParamInfo<Silent>& i) { return i.param.name; });

// Glyphs in the song's line colour.
struct LineColoured {
  std::string name;
  std::function<void(Canvas&, const RenderContext&)> draw;
};

// Glyphs that take no colour argument and must draw in the song's line colour.
std::vector<LineColoured> LineColouredGlyphs() {
  std::vector<LineColoured> v = {
      {"ledger_above", [](Canvas& c, const RenderContext& x) { DrawLedgerLinesAbove(1, c, x, 10, 40); }},
      {"ledger_below", [](Canvas& c, const RenderContext& x) { DrawLedgerLinesBelow(2, c, x, 10, 40); }},
      {"stroke_up", [](Canvas& c, const RenderContext& x) { DrawStrokeArrow(c, x, true, 10, 40); }},
      {"stroke_down", [](Canvas& c, const RenderContext& x) { DrawStrokeArrow(c, x, false, 10, 40); }},
      {"tie", [](Canvas& c, const RenderContext& x) { DrawTie(c, x, 10, 40, 10); }},
      {"trill", [](Canvas& c, const RenderContext& x) { DrawTrillSign(c, x, 10, 40); }},
      {"left_hand", [](Canvas& c, const RenderContext& x) { DrawLeftHandFingering(c, x, 10, 40, 3); }},
      {"right_hand", [](Canvas& c, const RenderContext& x) { DrawRightHandFingering(c, x, 10, 40, 3); }},
  };
  // Chord technique codes 1 to 7 are the drawn ones; 0 and 8 are in the silent list.
  for (int code = 1; code <= 7; ++code) {
    v.push_back({"technique_" + std::to_string(code),
                 [code](Canvas& c, const RenderContext& x) { DrawChordTechnique(c, x, 10, 40, code); }});
  }
  return v;
}

class InLineColour : public testing::TestWithParam<LineColoured> {};

// The context is built once, then the song's line colour changes; the second draw passes only if
// the glyph reads the colour at each call rather than keeping the value seen when the context was
// made.
TEST_P(InLineColour, ReadsTheSongsLineColourAtEachCall) {
  Document song = SongWithColours(0x112233, 0x445566);
  const RenderContext context{song};
  RecordingCanvas first, second;
  GetParam().draw(first, context);
  song.Info.LineColor = 0x778899;
  GetParam().draw(second, context);
  ASSERT_FALSE(first.Calls().empty());
  // With equal call counts, colour is the only thing the two drawings may differ in.
  ASSERT_EQ(first.Calls().size(), second.Calls().size());
  for (const CanvasCall& call : first.Calls()) EXPECT_EQ(call.Color, 0x112233u) << call.ToString();
  for (const CanvasCall& call : second.Calls()) EXPECT_EQ(call.Color, 0x778899u) << call.ToString();
}

INSTANTIATE_TEST_SUITE_P(Glyphs, InLineColour, testing::ValuesIn(LineColouredGlyphs()),
                         [](const testing::TestParamInfo<LineColoured>& i) { return i.param.name; });

// A one-track, one-bar, one-beat song with both fingerings on string index 2, so the beat drawer
// has something to draw.
TEST(InLineColour, BeatFingeringsFollowTheLineColourToo) {
  Document song = SongWithColours(0x112233, 0);
  song.Tracks.resize(1);
  song.Tracks[0].Header.StringCount = 6;
  song.Tracks[0].Bars.resize(1);
  song.Tracks[0].Bars[0].Beats().resize(1);
  song.Tracks[0].Bars[0].Beats()[0].Notes[2].LeftFinger = 2;
  song.Tracks[0].Bars[0].Beats()[0].Notes[2].RightFinger = 2;
  const RenderContext context{song};
  RecordingCanvas first, second;
  DrawBeatFingerings(first, context, 10, 10, 0, 0, 0);
  song.Info.LineColor = 0x778899;
  DrawBeatFingerings(second, context, 10, 10, 0, 0, 0);
  ASSERT_FALSE(first.Calls().empty());
  for (const CanvasCall& call : first.Calls()) EXPECT_EQ(call.Color, 0x112233u);
  for (const CanvasCall& call : second.Calls()) EXPECT_EQ(call.Color, 0x778899u);
}

// A glyph given a colour passes it to the canvas unchanged; with a system colour, a glyph that
// resolved it itself would show a different value here.
TEST(ColourArgument, GlyphsWithAColourUseItUnchanged) {
  // A system colour, which the canvas resolves, not the glyph.
  const Colour given = kSysWindowText;
  const std::vector<std::function<void(Canvas&)>> draws = {
      [&](Canvas& c) { DrawClef(c, 10, 10, kClefTreble, given); },
      [&](Canvas& c) { DrawClef(c, 10, 10, kClefBass, given); },
      [&](Canvas& c) { DrawClef(c, 10, 10, kClefPercussion, given); },
      [&](Canvas& c) { DrawNoteFlags(c, 10, 10, 8, given); },
      [&](Canvas& c) { DrawNoteHeadGlyph(c, 10, 10, kNoteGlyphHalf, given); },
      [&](Canvas& c) { DrawNoteValueIcon(c, 10, 10, 7, given); },
      [&](Canvas& c) { DrawRest(c, 10, 10, 7, given); },
      [&](Canvas& c) { DrawRest(c, 10, 10, 3, given); },
      [&](Canvas& c) { DrawAccidental(c, 10, 10, kAccidentalNatural, given); },
      [&](Canvas& c) { DrawNoteHead(c, 10, 10, false, given); },
  };
  for (std::size_t i = 0; i < draws.size(); ++i) {
    RecordingCanvas c;
    draws[i](c);
    // An empty recording would let the colour loop pass without checking anything.
    ASSERT_FALSE(c.Calls().empty()) << i;
    for (const CanvasCall& call : c.Calls()) EXPECT_EQ(call.Color, given) << i << ": " << call.ToString();
  }
}

// The box makes exactly two calls and the second is the fill, which takes the context's current
// ButtonHoverFill; changing it between boxes must change only the next box.
TEST(HighlightFill, FollowsTheContextFromOneBoxToTheNext) {
  const Document song = SongWithColours(0, 0);
  RenderContext context{song, 0x123456};
  RecordingCanvas first, second;
  DrawHighlightBox(first, context, 0, 0, 14, 8);
  context.ButtonHoverFill = 0x654321;
  DrawHighlightBox(second, context, 0, 0, 14, 8);
  ASSERT_EQ(first.Calls().size(), 2u);
  ASSERT_EQ(second.Calls().size(), 2u);
  EXPECT_EQ(first.Calls()[1].Color, 0x123456u);
  EXPECT_EQ(second.Calls()[1].Color, 0x654321u);
}

// Every glyph on the sheet draws in turn onto one canvas; position, colours, fill and font are
// preset to values unlike the defaults, so a glyph that reset its state instead of restoring it
// would fail.
TEST(Glyphs, LeaveTheCanvasStateAsItWas) {
  const Document song = SongWithColours(0x112233, 0);
  const RenderContext context{song, 0x123456};
  RecordingCanvas c;
  c.CurrentX = 3.5;
  c.CurrentY = 7;
  c.ForeColor = 0x010203;
  c.FillStyle = kFillSolid;
  c.FillColor = 0x040506;
  c.Font.Name = "Small Fonts";
  c.Font.Size = 6;
  const CanvasFont font = c.Font;
  const GlyphSheet sheet = LayOutSheet();
  // Each cell draws at its own anchor from the laid-out sheet, so all glyphs share this one
  // canvas's state.
  for (const SheetCell& cell : sheet.Cells) cell.Entry->Draw(c, context, cell.AnchorX, cell.AnchorY);
  EXPECT_EQ(c.CurrentX, 3.5);
  EXPECT_EQ(c.CurrentY, 7);
  EXPECT_EQ(c.ForeColor, 0x010203u);
  EXPECT_EQ(c.FillStyle, kFillSolid);
  EXPECT_EQ(c.FillColor, 0x040506u);
  EXPECT_EQ(c.Font, font);
}

}  // namespace
}  // namespace fl::test
