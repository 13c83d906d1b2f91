// Tied notes: the pitch a tie carries into an empty string, the head drawn for it, and the arcs from
// head to head inside a bar, over a bar line and over a row's end, on the staff and in the tablature.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "render/barhead.h"
#include "render/barmetrics.h"
#include "render/glyphs/noteheads.h"
#include "render/notegeometry.h"
#include "render/tiednotes.h"
#include "scoretest.h"

namespace fl::test {
namespace {

TEST(TiedIntoPitch, FollowsTheTieBackToItsFrettedNote) {
  // Strings 0: E 64, 1: B 59. Each case: the bars, and the note asked about (bar, beat, string).
  struct Case {
    const char* name;
    std::vector<std::string> bars;
    int bar, beat, string;
    std::optional<double> pitch;
  };
  const Case cases[] = {
      {"the next beat", {"4:64~ 4:= 2:r"}, 0, 1, 0, 64},
      {"through tied continuations", {"4:67~ 4:=~ 4:=~ 4:="}, 0, 3, 0, 67},
      {"over the bar line", {"2:r 2:60~", "2:= 2:r"}, 1, 0, 1, 60},
      {"the tie ends: nothing after it", {"4:64~ 4:= 4:r 4:r"}, 0, 2, 0, std::nullopt},
      {"no tie before", {"4:64 4:r 2:r"}, 0, 1, 0, std::nullopt},
      {"the song's first beat", {"4:r 4:r 2:r"}, 0, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const Document doc = Score({{true, false, false, false, 6}}, c.bars);
    EXPECT_EQ(TiedIntoPitch(doc, 0, static_cast<std::int16_t>(c.bar), static_cast<std::int16_t>(c.beat),
                            static_cast<std::int16_t>(c.string)),
              c.pitch)
        << c.name;
  }
  // A note with a fret of its own is struck again, tie or not.
  Document struck = Score({{true, false, false, false, 6}}, {"4:64~ 4:= 2:r"});
  NoteOf(struck, 0, 1, 0).Fret = "0";
  EXPECT_EQ(TiedIntoPitch(struck, 0, 0, 1, 0), std::nullopt);
  // A tie from an empty string, or from a dead note, carries nothing.
  Document doc = Score({{true, false, false, false, 6}}, {"4:r 4:r 2:r"});
  NoteOf(doc, 0, 0, 0).Tie = kTrue;
  EXPECT_EQ(TiedIntoPitch(doc, 0, 0, 1, 0), std::nullopt);
  NoteOf(doc, 0, 0, 0).Fret = "x";
  EXPECT_EQ(TiedIntoPitch(doc, 0, 0, 1, 0), std::nullopt);
  EXPECT_FALSE(TieStartsAt(doc, 0, 0, 0, 0));
  // A song tied through more empty beats than any note lasts stops looking and draws no head.
  Document endless = Score({{true, false, false, false, 6}}, {"64:64~"});
  auto& beats = endless.Tracks[0].Bars[0].Beats();
  for (int i = 0; i < 600; ++i) {
    Beat held = beats.front();
    held.Notes[0].Fret.clear();
    beats.push_back(held);
  }
  EXPECT_EQ(TiedIntoPitch(endless, 0, 0, 100, 0), 64);
  EXPECT_EQ(TiedIntoPitch(endless, 0, 0, 600, 0), std::nullopt);
}

// A tie arc from X1 to X2 on row Y among the recorded calls.
bool HasArc(const RecordingCanvas& canvas, const RenderContext& context, int x1, int x2, int y, bool above) {
  const auto found =
      FindGlyphs(canvas, [&](Canvas& c, int x, int yy) { DrawTieArc(c, context, x, x + (x2 - x1), yy, above); });
  return std::find(found.begin(), found.end(), std::to_string(x1) + "," + std::to_string(y)) != found.end();
}

struct Heads {
  std::vector<std::pair<int, int>> At;  // left edge, top
};

// The heads drawn, filled or open: an open head's outline is part of a filled one, so the open
// heads are the places of the outline without a filled head.
Heads HeadsOf(const RecordingCanvas& canvas, bool open) {
  auto places = [&](bool o) {
    std::vector<std::pair<int, int>> at;
    for (const std::string& p : FindGlyphs(canvas, [o](Canvas& c, int x, int y) { DrawNoteHead(c, x, y, o, kInk); })) {
      const auto comma = p.find(',');
      at.push_back({std::stoi(p.substr(0, comma)), std::stoi(p.substr(comma + 1))});
    }
    std::sort(at.begin(), at.end());
    return at;
  };
  Heads h;
  h.At = places(false);
  if (open) {
    std::vector<std::pair<int, int>> outlines = places(true), only;
    std::set_difference(outlines.begin(), outlines.end(), h.At.begin(), h.At.end(), std::back_inserter(only));
    h.At = only;
  }
  return h;
}

TEST(TiedNotes, HeadToHeadInsideABarAndOverABarLine) {
  // G (written G4, below the middle line: stem up, the tie bends down under the heads) held from
  // beat 0 to beat 1; C (written C6, above: stem down, the tie bends up) from beat 2 over the bar
  // line. Each tied-into note has its head.
  for (const int pitch : {55, 72}) {
    const std::string p = std::to_string(pitch);
    Document doc = Score({{true, false, false, false, 6}}, {"4:" + p + "~ 4:= 2:" + p + "~", "2:= 2:r"});
    Scene scene(doc);
    RecordingCanvas canvas(1000, 400);
    DrawScoreRows(canvas, scene.Context, scene.Layout, doc, 20, 100, 600, 200);
    const Heads quarters = HeadsOf(canvas, false), halves = HeadsOf(canvas, true);
    SCOPED_TRACE(p);
    ASSERT_EQ(quarters.At.size(), 2u);
    ASSERT_EQ(halves.At.size(), 2u);
    const bool above = pitch > 59;
    const int y = quarters.At[0].second + (above ? -1 : 7);
    EXPECT_EQ(quarters.At[0].second, 100 + GetNoteY(static_cast<std::int16_t>(pitch), false) + 4);
    EXPECT_EQ(quarters.At[1].second, quarters.At[0].second);
    EXPECT_TRUE(HasArc(canvas, scene.Context, quarters.At[0].first + 9, quarters.At[1].first - 2, y, above));
    // The half notes: bar 0's last beat and bar 1's first, over the bar line between them.
    EXPECT_TRUE(HasArc(canvas, scene.Context, halves.At[0].first + 9, halves.At[1].first - 2, y, above));
  }
}

TEST(TiedNotes, OverARowsEndTheTieIsCutAndTakenUpAfterTheNextRowsHead) {
  // One bar a row, in A major: the tie from bar 0's last beat runs to the row's end, and bar 1 (the
  // next row) has the rest of it from just after its clef and key signature to the held note.
  Document doc = Score({{true, false, true, false, 6}, 4, 4, 3}, {"2:r 2:55~", "2:= 2:r"});
  Scene scene(doc);
  RecordingCanvas canvas(1000, 800);
  const int rowPitch = 300;
  DrawScoreRows(canvas, scene.Context, scene.Layout, doc, 20, 100, 160, rowPitch);
  ASSERT_TRUE(scene.Layout.RowStart(0, 1)) << "the scene needs the bar on a row of its own";
  const Heads heads = HeadsOf(canvas, true);
  ASSERT_EQ(heads.At.size(), 2u);
  const auto& [x0, y0] = heads.At[0].second < heads.At[1].second ? heads.At[0] : heads.At[1];
  const auto& [x1, y1] = heads.At[0].second < heads.At[1].second ? heads.At[1] : heads.At[0];
  EXPECT_EQ(y1, y0 + rowPitch);
  const int width0 = GetBarWidth(doc, scene.Layout, 0, 0, scene.Layout.BeatSpacing(0, 0) + 1);
  EXPECT_TRUE(HasArc(canvas, scene.Context, x0 + 9, 20 + width0 - 1, y0 + 7, false));
  const int headEnd = 20 + BarHeadOf(doc, 0, 1, true).End;
  EXPECT_TRUE(HasArc(canvas, scene.Context, headEnd + 2, x1 - 2, y1 + 7, false));
  EXPECT_GT(headEnd, 20 + 21 + 5 + 2 * 7) << "past the clef and the three sharps";
}

TEST(TiedNotes, TablatureTiesRunToTheNextBeatOverTheBarLine) {
  // The tablature shows the fret once; its tie runs under it from the text's end to 2 left of the
  // next beat's column, also when that beat is the next bar's first. The held beat prints nothing.
  Document doc = Score({{false, false, true, false, 6}}, {"2:r 2:67~", "2:= 2:r"});
  Scene scene(doc);
  scene.Context.MaxTabX = 1000;  // the beats spread over the whole bar
  RecordingCanvas canvas(1000, 400);
  DrawScoreRows(canvas, scene.Context, scene.Layout, doc, 20, 100, 600, 200);
  ASSERT_FALSE(scene.Layout.RowStart(0, 1));
  const int bar1 = 20 + GetBarWidth(doc, scene.Layout, 0, 0, scene.Layout.BeatSpacing(0, 0) + 1);
  const int next = bar1 + kFirstBeatOffset + BarHeadWidth(doc, 0, 1, false);
  std::vector<std::string> frets;  // "text@x,y"
  for (const std::string& p : Prints(canvas)) {
    if (p.rfind("3@", 0) == 0) frets.push_back(p);  // 67 on the E string
  }
  ASSERT_EQ(frets.size(), 1u);
  const auto at = frets[0].find('@'), comma = frets[0].find(',');
  const int textX = std::stoi(frets[0].substr(at + 1)), textY = std::stoi(frets[0].substr(comma + 1));
  ASSERT_LT(textX, bar1);
  int found = 0;
  for (int x1 = textX; x1 < textX + 12; ++x1) found += HasArc(canvas, scene.Context, x1, next - 2, textY + 10, false);
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace fl::test
