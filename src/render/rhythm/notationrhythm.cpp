#include "render/rhythm/notationrhythm.h"

#include <algorithm>
#include <string>

#include "common/helpers.h"
#include "document/pitch.h"
#include "render/glyphs/flags.h"
#include "render/keysignature.h"
#include "render/notegeometry.h"
#include "render/rhythm/barrhythm.h"
#include "render/rhythm/beamgroups.h"
#include "render/rhythm/rhythmdraw.h"
#include "render/rhythm/tupletmarks.h"

namespace fl {

namespace {

using rhythm::BeamCount;
using rhythm::FillBox;
using rhythm::kSeparatorColour;

// Stems point up when the highest note of a group on the staff lies above E 52, the bottom line of
// the treble staff; the bass staff uses the same threshold, so its groups always point down.
constexpr std::int16_t kStemsUpAbove = 52;

bool IsQuarterOrLongerCode(int code) { return code >= 0 && code <= 2; }

}  // namespace

void DrawNotationStemsAndBeams(Canvas& canvas, const RenderContext& context, const BarRhythm& bar, int FirstBeat,
                               int LastBeat, int X, int GroupY, int Spacing, int GroupNoteY, bool StemsDown,
                               int MinPitch, int MaxPitch, bool IsTreble) {
  FirstBeat = std::max(FirstBeat, 0);
  LastBeat = std::min(LastBeat, bar.Last());
  if (FirstBeat > LastBeat) return;
  const std::int16_t minPitch = rhythm::PitchBound(MinPitch), maxPitch = rhythm::PitchBound(MaxPitch);
  const Colour colour = rhythm::NoteColour(context);
  const bool flats = KeyUsesFlats(bar.Doc(), bar.Track(), bar.Bar());
  const int staffY = GroupY - GroupNoteY;
  // Every stem ends on row beamY - 16: the outer row of the outermost beam for stems up, its inner
  // row for stems down. Further beams stack towards the note heads.
  const int beamY = StemsDown ? GroupY + 42 : GroupY;
  const int step = StemsDown ? -3 : 3;
  const int stemEnd = beamY - 16;
  const bool single = FirstBeat == LastBeat;
  auto onStaff = [&](int b) { return !bar[b].IsStaffRest(IsTreble, minPitch, maxPitch); };

  for (int i = FirstBeat; i <= LastBeat; ++i) {
    const BeatFacts& beat = bar[i];
    const bool on = onStaff(i);
    bool lone = false;
    if (on) {
      if (single) {
        lone = true;
      } else if (i < LastBeat) {
        lone = !onStaff(i + 1);
      } else {
        lone = !onStaff(i - 1) || IsQuarterOrLongerCode(bar[i - 1].Duration());
      }
    }
    // The beat's own beams reach the next stem, or are 6-pixel stubs: to the right when the beat is
    // shorter than the next one, to the left of the group's last stem.
    bool shortRight = false;
    int beamStartX = X + Spacing * i - 5;
    int beamLength = 5;
    if (i < LastBeat) {
      shortRight = beat.Ticks < bar[i + 1].Ticks;
      beamStartX = X + Spacing * i;
      beamLength = shortRight ? 5 : Spacing;
    }
    const int stemX = X + Spacing * i + 5;
    const int code = beat.Duration();
    if (!beat.HasKnownDuration()) continue;

    if (on && code != 0 && !beat.Empty) {
      // From the note farthest from the beams, so that every head of a chord on this staff touches it.
      const std::int16_t pitch = StemsDown ? beat.Highest(maxPitch) : beat.Lowest(minPitch);
      FillBox(canvas, stemX, staffY + GetNoteY(pitch, flats) + 8, stemX, stemEnd, colour);
    }

    if (lone) {
      if (code < 3) continue;
      if (!StemsDown) {
        DrawNoteFlags(canvas, stemX, stemEnd, NoteFlagsKind(code, true), colour);
      } else {
        // The stem-down glyph is anchored 13 rows above the stem's end; the stem runs on to the glyph's
        // lowest stroke, lower the more flags there are.
        constexpr int kStemFoot[4] = {16, 12, 6, 3};
        DrawNoteFlags(canvas, stemX, beamY - 29, NoteFlagsKind(code, false), colour);
        FillBox(canvas, stemX, beamY - 29, stemX, beamY - kStemFoot[code - 3], colour);
      }
      continue;
    }
    if (single || !on) continue;

    const int beams = BeamCount(code);
    if (beams == 0) continue;
    for (int k = 0; k < beams; ++k) {
      FillBox(canvas, beamStartX + 5, beamY - 16 + k * step, beamStartX + 5 + beamLength, beamY - 15 + k * step,
              colour);
    }
    // One separator more than there are beams, each stopping a pixel short of both ends so that it
    // never touches a stem.
    auto separator = [&](int k) {
      const int row = beamY - 17 + k * step;
      FillBox(canvas, beamStartX + 6, row, beamStartX + beamLength + 4, row, kSeparatorColour);
    };
    if (beams == 1) {
      separator(0);
      separator(1);
    } else if (beams == 2) {
      separator(1);
      separator(0);
      separator(2);
    } else {
      for (int k = 0; k <= beams; ++k) separator(k);
    }

    if (!shortRight) continue;
    // The beams both beats share run on to one pixel before the next stem; the shorter beat's extra
    // beams stay stubs.
    const int joining = BeamCount(bar[i + 1].Duration());
    for (int k = 0; k < joining; ++k) {
      FillBox(canvas, stemX, beamY - 16 + k * step, stemX + Spacing - 1, beamY - 15 + k * step, colour);
    }
    for (int k = 1; k < joining; ++k) {
      const int row = beamY - 17 + k * step;
      FillBox(canvas, stemX + 1, row, stemX + Spacing - 2, row, kSeparatorColour);
    }
  }
}

void DrawNotationStemsAndBeams(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                               int FirstBeat, int LastBeat, int X, int GroupY, int Spacing, int GroupNoteY,
                               bool StemsDown, int MinPitch, int MaxPitch, bool IsTreble) {
  const BarRhythm bar(context.Doc, Track, Bar, BarRhythm::kPitches);
  DrawNotationStemsAndBeams(canvas, context, bar, FirstBeat, LastBeat, X, GroupY, Spacing, GroupNoteY, StemsDown,
                            MinPitch, MaxPitch, IsTreble);
}

void DrawNotationRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, int Spacing, int MinPitch, int MaxPitch, bool IsTreble) {
  const BarRhythm bar(context.Doc, Track, Bar, BarRhythm::kPitches);
  const std::int16_t minPitch = rhythm::PitchBound(MinPitch), maxPitch = rhythm::PitchBound(MaxPitch);
  const Colour colour = rhythm::NoteColour(context);
  const bool flats = KeyUsesFlats(context.Doc, Track, Bar);
  const int last = bar.Last();
  auto staffRest = [&](int b) { return bar[b].IsStaffRest(IsTreble, minPitch, maxPitch); };

  // Rests, placed from the top staff line, which lies 42 below the bass staff's origin. A beat that a
  // note is tied into continues that note and shows no rest.
  const int restTop = IsTreble ? Y : Y + 42;
  for (int i = 0; i <= last; ++i) {
    if (bar[i].Tied || !staffRest(i)) continue;
    rhythm::DrawStaffRest(canvas, X + Spacing * i, restTop, bar[i].Duration(), colour);
  }

  for (const BeamGroup& group : ScanBeamGroups(bar)) {
    const int g = group.FirstBeat, e = group.LastBeat;
    const std::int16_t high = bar.RangeHighestPitch(g, e, maxPitch);
    if (high == kNoHighestPitch) continue;
    if (high > kStemsUpAbove) {
      const int noteY = GetNoteY(high, flats);
      DrawNotationStemsAndBeams(canvas, context, bar, g, e, X, Y + noteY, Spacing, noteY, false, minPitch,
                                maxPitch, IsTreble);
    } else {
      // Down stems stand 7 pixels further left, 2 to the left of the beat's column.
      const int noteY = GetNoteY(bar.RangeLowestPitch(g, e, minPitch), flats);
      DrawNotationStemsAndBeams(canvas, context, bar, g, e, X - 7, Y + noteY, Spacing, noteY, true, minPitch,
                                maxPitch, IsTreble);
    }
  }

  for (const TupletRun& run : ScanTupletRuns(bar)) {
    const int g = run.FirstBeat;
    const bool insideBar = run.LastBeat <= last;
    int rests = 0;
    for (int b = g; b <= std::min(run.LastBeat, last); ++b) rests += staffRest(b) ? 1 : 0;
    const int beats = run.LastBeat - g + 1;
    if (insideBar && rests == beats) continue;  // a run of rests only has no mark

    if (insideBar && rests == 0 && TupletRunIsUniform(bar, g, run.LastBeat)) {
      const int e = run.LastBeat;
      const std::int16_t high = bar.RangeHighestPitch(g, e, maxPitch);
      if (high > kStemsUpAbove) {
        DrawTupletBracket(canvas, context, Spacing * (e - g), false, X + 5 + Spacing * g,
                          Y - 24 + GetNoteY(high, flats), run.Number);
      } else {
        DrawTupletBracket(canvas, context, Spacing * (e - g), true, X - 2 + Spacing * g,
                          Y + 32 + GetNoteY(bar.RangeLowestPitch(g, e, minPitch), flats), run.Number);
      }
      continue;
    }

    SetTupletFont(canvas, context);
    for (int j = g; j <= std::min(run.LastBeat, last); ++j) {
      const Beat& beat = *bar[j].Record;
      if (staffRest(j) || !IsTrue(beat.IsTuplet)) continue;
      const std::string text = TupletNumberText(beat.TupletKind);
      if (text.empty()) continue;
      SetCurrentXY(canvas, X + 8 + Spacing * j, Y + GetNoteY(bar[j].Highest(maxPitch), flats) + 2);
      canvas.Print(text);
    }
  }
}

}  // namespace fl
