/*
 * Draws the rhythm marks of one bar on a percussion track's drum staff. DrawPercussionRhythm reads
 * the bar with its drums and works in three passes: rests for empty beats, stems and beams per
 * beam group, then tuplet marks. For each group it takes the staff place of the group's top drum
 * as the row every stem ends on, and hands the group to DrawPercussionStemsAndBeams. Drum places
 * go through PlaceOf, which finds them the way the staff places note heads, so stems meet the
 * drawn drums.
 */
#include "render/rhythm/percussionrhythm.h"

#include <algorithm>
#include <string>

#include "common/helpers.h"
#include "render/glyphs/flags.h"
#include "render/percussion.h"
#include "render/rhythm/barrhythm.h"
#include "render/rhythm/beamgroups.h"
#include "render/rhythm/drumpicks.h"
#include "render/rhythm/rhythmdraw.h"
#include "render/rhythm/tupletmarks.h"

namespace fl {

namespace {

using rhythm::BeamCount;
using rhythm::FillBox;
using rhythm::IsQuarterOrLongerCode;
using rhythm::kSeparatorColour;

// The drum-staff place of a drum picked from the bar, found as the staff finds it: through the letter
// that stands for the drum on its line. For "no drum" (code 0, line 0) that gives the default place.
int PlaceOf(const BarRhythm& bar, std::int16_t code, std::int16_t line) {
  const std::string letter = GetPercussionLetter(bar.Doc(), bar.Track(), code, line);
  return GetDrumStaffOffset(bar.Doc(), letter, line, bar.Track());
}

}  // namespace

void DrawPercussionStemsAndBeams(Canvas& canvas, const RenderContext& context, const BarRhythm& bar,
                                 int FirstBeat, int LastBeat, int X, int StaffY, int Spacing, int TopOffset) {
  // Clamping to the bar means a range that lies wholly outside it, or is inverted, draws nothing.
  FirstBeat = std::max(FirstBeat, 0);
  LastBeat = std::min(LastBeat, bar.Last());
  if (FirstBeat > LastBeat) return;
  const Colour colour = rhythm::NoteColour(context);
  // Example: StaffY 102 and TopOffset 10 put every stem end and the top beam on row 96, so the
  // group's beams are horizontal.
  const int stemTop = StaffY + TopOffset - 16;
  const bool single = FirstBeat == LastBeat;

  for (int b = FirstBeat; b <= LastBeat; ++b) {
    const BeatFacts& beat = bar[b];
    const bool hasNotes = !beat.Empty;
    // A beat with notes gets flags instead of beams in three cases: it is the group's only beat,
    // the next beat is empty, or it is the last beat and the one before is empty or quarter or
    // longer, leaving no beam to join.
    bool lone = false;
    if (hasNotes) {
      if (single) {
        lone = true;
      } else if (b < LastBeat) {
        lone = bar[b + 1].Empty;
      } else {
        lone = bar[b - 1].Empty || IsQuarterOrLongerCode(bar[b - 1].Duration());
      }
    }
    // The default is for the last beat, a 5-pixel stub ending at its stem (left = stemX − 5).
    // Other beats start at their stem and run the full Spacing, or only 5 when this beat is
    // shorter than the next.
    bool shortRight = false;
    int beamStartX = X + Spacing * b - 5;
    int beamLength = 5;
    if (b < LastBeat) {
      shortRight = beat.Ticks < bar[b + 1].Ticks;
      beamStartX = X + Spacing * b;
      beamLength = shortRight ? 5 : Spacing;
    }
    const int stemX = X + Spacing * b + 5;
    const int code = beat.Duration();
    // A beat of unknown duration gets no stem, flag or beam, although its geometry is already
    // worked out above.
    if (!beat.HasKnownDuration()) continue;

    // Code 0 is a whole note, which has no stem.
    if (hasNotes && code != 0) {
      // From below the beat's lowest drum; a beat without drums of the staff's order stands on the
      // default place.
      const DrumPick lowest = bar.BottomDrum(b, b);
      const int foot = StaffY + PlaceOf(bar, beat.LowestDrumCode(), lowest.Line) + 6;
      FillBox(canvas, stemX, foot, stemX, stemTop, colour);
    }

    if (lone) {
      // A lone beat that is quarter or longer keeps just its stem.
      if (code >= 3) DrawNoteFlags(canvas, stemX, stemTop, NoteFlagsKind(code, true), colour);
      continue;
    }
    if (single || !hasNotes) continue;

    const int beams = BeamCount(code);
    if (beams == 0) continue;
    const int left = beamStartX + 5, right = left + beamLength;
    // Beam k covers rows stemTop + 3k and stemTop + 3k + 1 and stacks downward towards the heads.
    // For example, four beams (code 6) fill rows stemTop .. stemTop + 10.
    for (int k = 0; k < beams; ++k) FillBox(canvas, left, stemTop + 3 * k, right, stemTop + 3 * k + 1, colour);
    // Separator j is the white row just above beam j (j = 0) or just below beam j - 1.
    auto separator = [&](int j) {
      FillBox(canvas, left + 1, stemTop - 1 + 3 * j, right - 1, stemTop - 1 + 3 * j, kSeparatorColour);
    };
    // With two beams the same three separators are drawn, the middle one first.
    if (beams == 2) {
      separator(1);
      separator(0);
      separator(2);
    } else {
      for (int j = 0; j <= beams; ++j) separator(j);
    }

    if (!shortRight) continue;
    // Only the beams the longer next beat also has (its BeamCount) join across to one pixel before
    // its stem. For example, a sixteenth before an eighth keeps two 5-pixel stubs, and one beam
    // then joins the two stems.
    const int joining = BeamCount(bar[b + 1].Duration());
    const int joinLeft = stemX, joinRight = stemX + Spacing - 1;
    for (int k = 0; k < joining; ++k) {
      FillBox(canvas, joinLeft, stemTop + 3 * k, joinRight, stemTop + 3 * k + 1, colour);
    }
    // Only the separators between joined beams are drawn here; the outer rows were already cleared
    // by the stub's separators.
    for (int j = 1; j < joining; ++j) {
      FillBox(canvas, joinLeft + 1, stemTop - 1 + 3 * j, joinRight - 1, stemTop - 1 + 3 * j, kSeparatorColour);
    }
  }
}

void DrawPercussionStemsAndBeams(Canvas& canvas, const RenderContext& context, std::int16_t Track,
                                 std::int16_t Bar, int FirstBeat, int LastBeat, int X, int StaffY, int Spacing,
                                 int TopOffset) {
  const BarRhythm bar(context.Doc, Track, Bar, BarRhythm::kDrums);
  DrawPercussionStemsAndBeams(canvas, context, bar, FirstBeat, LastBeat, X, StaffY, Spacing, TopOffset);
}

void DrawPercussionRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                          std::int16_t Bar, int Spacing) {
  const BarRhythm bar(context.Doc, Track, Bar, BarRhythm::kDrums);
  const Colour colour = rhythm::NoteColour(context);
  const int last = bar.Last();

  for (int b = 0; b <= last; ++b) {
    // A beat that a note is tied into is not empty for this purpose and gets no rest.
    if (bar[b].Tied || !bar[b].Empty) continue;
    rhythm::DrawStaffRest(canvas, X + b * Spacing, Y, bar[b].Duration(), colour);
  }

  // Drum-staff places are offsets from 2 below the top line.
  const int staffY = Y + 2;
  for (const BeamGroup& group : ScanBeamGroups(bar)) {
    // The group's highest drum sets the shared stem end through TopOffset.
    const DrumPick top = bar.TopDrum(group.FirstBeat, group.LastBeat);
    const int topOffset = PlaceOf(bar, top.Code, top.Line);
    DrawPercussionStemsAndBeams(canvas, context, bar, group.FirstBeat, group.LastBeat, X, staffY, Spacing,
                                topOffset);
  }

  for (const TupletRun& run : ScanTupletRuns(bar)) {
    const int g = run.FirstBeat, e = run.LastBeat;
    // A uniform run gets a bracket 36 rows below the row's top, lowered by the staff offset of its
    // lowest drum.
    if (TupletRunIsUniform(bar, g, e)) {
      const int lowest = GetDrumStaffOffset(bar.BottomDrum(g, e).Code);
      DrawTupletBracket(canvas, context, Spacing * (e - g), true, X + g * Spacing - 2, Y + 36 + lowest, run.Number);
      continue;
    }
    SetTupletFont(canvas, context);
    // Beats past the bar's end are skipped even when the run reaches beyond it.
    for (int b = g; b <= std::min(e, last); ++b) {
      const Beat& beat = *bar[b].Record;
      if (!IsTrue(beat.IsTuplet)) continue;
      const std::string text = TupletNumberText(beat.TupletKind);
      if (text.empty()) continue;
      SetCurrentXY(canvas, X + b * Spacing + 8, Y + GetDrumStaffOffset(bar[b].HighestDrumCode()));
      canvas.Print(text);
    }
  }
}

}  // namespace fl
