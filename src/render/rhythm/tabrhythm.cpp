#include "render/rhythm/tabrhythm.h"

#include <algorithm>
#include <string>

#include "common/helpers.h"
#include "render/rhythm/barrhythm.h"
#include "render/rhythm/beamgroups.h"
#include "render/rhythm/rhythmdraw.h"
#include "render/rhythm/tupletmarks.h"

namespace fl {

namespace {

using rhythm::BeamCount;
using rhythm::FillBox;

// Beam k (1 the lowest) from column a to column b.
void TabBeam(Canvas& canvas, int a, int b, int Y, int k, Colour colour) {
  FillBox(canvas, a, Y + 15 - 3 * k, b, Y + 14 - 3 * k, colour);
}

}  // namespace

std::optional<std::int16_t> GetBottomNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar,
                                                std::int16_t Beat) {
  const BeatFacts f = BarRhythm::ReadBeat(doc, Track, Bar, Beat, 0);
  if (f.BottomString < 0) return std::nullopt;
  return f.BottomString;
}

void DrawTabBeamsAndDots(Canvas& canvas, const BarRhythm& bar, int FirstBeat, int LastBeat, int X, int Y,
                         int Spacing, Colour colour) {
  FirstBeat = std::max(FirstBeat, 0);
  LastBeat = std::min(LastBeat, bar.Last());
  for (int i = FirstBeat; i <= LastBeat; ++i) {
    const BeatFacts& beat = bar[i];
    if (!beat.HasKnownDuration()) continue;
    const int s = X - 2 + Spacing * i;
    int a = s, b = s + 5, dotX = s + 3;
    bool joinNext = false;
    if (i < LastBeat) {
      if (beat.Ticks >= bar[i + 1].Ticks) {
        b = s + Spacing - 1;  // one column short of the next stem: the group's beams join up
      } else {
        joinNext = true;
      }
    } else if (i > FirstBeat) {
      a = s - 5;
      b = s;
      dotX = s - 4;
    }
    const int beams = BeamCount(beat.Duration());
    for (int k = 1; k <= beams; ++k) TabBeam(canvas, a, b, Y, k, colour);
    if (IsTrue(beat.Record->Dotted)) {
      const int dotY = Y + 10 - 3 * beams;
      FillBox(canvas, dotX, dotY, dotX + 2, dotY + 2, colour);
    }
    if (joinNext) {
      // The beams both beats share run on to the next stem; this beat's extra ones stay stubs.
      const int joining = BeamCount(bar[i + 1].Duration());
      for (int k = 1; k <= joining; ++k) TabBeam(canvas, s, s + Spacing - 1, Y, k, colour);
    }
  }
}

void DrawTabBeamsAndDots(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                         int FirstBeat, int LastBeat, int X, int Y, int Spacing, Colour colour) {
  DrawTabBeamsAndDots(canvas, BarRhythm(context.Doc, Track, Bar, 0), FirstBeat, LastBeat, X, Y, Spacing, colour);
}

void DrawTabRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                   std::int16_t Bar, int Spacing) {
  const BarRhythm bar(context.Doc, Track, Bar, 0);
  const Colour colour = rhythm::NoteColour(context);
  const int last = bar.Last();

  for (int i = 0; i <= last; ++i) {
    const BeatFacts& beat = bar[i];
    const int x = X + Spacing * i;
    const int code = beat.Duration();
    if (code == 1) {
      FillBox(canvas, x, Y + 4, x, Y + 12, colour);
    } else if (code >= 2 && code <= 6) {
      if (beat.Empty) {
        FillBox(canvas, x, Y, x, Y + 12, colour);
      } else {
        // String s's line lies 10 × (count − 1 − s) above the bottom line, Y − 4.
        const int top = Y + 4 - 10 * ((bar.StringCount() - 1) - beat.BottomString);
        FillBox(canvas, x, Y + 12, x, top, colour);
      }
    }
  }

  for (const BeamGroup& group : ScanBeamGroups(bar)) {
    DrawTabBeamsAndDots(canvas, bar, group.FirstBeat, group.LastBeat, X + 2, Y, Spacing, colour);
  }

  for (const TupletRun& run : ScanTupletRuns(bar)) {
    const int g = run.FirstBeat, e = run.LastBeat;
    if (TupletRunIsUniform(bar, g, e)) {
      // Under the stems' foot, hooks turned up towards them.
      DrawTupletBracket(canvas, context, (e - g) * Spacing, true, X + Spacing * g, Y + 18, run.Number);
      continue;
    }
    // Every beat of the run moves the text position under its stem, also one past the bar's end, so
    // that the position is left under the run's last place; only the tuplet beats that exist print.
    SetTupletFont(canvas, context);
    for (int j = g; j <= e; ++j) {
      SetCurrentXY(canvas, X + Spacing * j - 4, Y + 18);
      if (j > last) continue;
      const Beat& beat = *bar[j].Record;
      if (!IsTrue(beat.IsTuplet)) continue;
      const std::string text = TupletNumberText(beat.TupletKind);
      if (!text.empty()) canvas.Print(text);
    }
  }
}

}  // namespace fl
