#include "render/rhythm/notationrhythm.h"

#include <algorithm>
#include <limits>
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

bool IsQuarterOrLongerCode(int code) { return code >= 0 && code <= 2; }

// Where a group's stems end and its beams lie: its reference note's row (GroupY, from the staff's
// origin GroupNoteY) moved so far that every stem reaches the middle line at least, as notes high
// above or far below the staff need.
struct GroupPlace {
  int GroupY = 0;
  int GroupNoteY = 0;
};

GroupPlace PlaceGroup(const BarRhythm& bar, int g, int e, int Y, std::int16_t minPitch, std::int16_t maxPitch,
                      bool flats, bool stemsDown, bool IsTreble) {
  const std::int16_t reference =
      stemsDown ? bar.RangeLowestPitch(g, e, minPitch) : bar.RangeHighestPitch(g, e, maxPitch);
  int noteY = GetNoteY(reference, flats);
  const int middle = (IsTreble ? 0 : 42) + 14;  // the middle line from the staff's origin
  // Stems end 26 rows below the reference row when they point down, 16 above it when they point up.
  if (stemsDown && noteY + 26 < middle) noteY = middle - 26;
  if (!stemsDown && noteY - 16 > middle) noteY = middle + 16;
  return {Y + noteY, noteY};
}

// The row of a tuplet bracket over or under a group: beyond its stems' ends, and clear of the staff
// with its hooks and number (which stand 3 to 5 rows on the staff's side of it) when the beams lie
// inside the staff.
int TupletBracketY(const GroupPlace& place, bool stemsDown, int Y, bool IsTreble) {
  const int staffTop = IsTreble ? Y : Y + 42;
  if (stemsDown) return std::max(place.GroupY + 32, staffTop + 28 + 5);
  return std::min(place.GroupY - 24, staffTop - 7);
}

}  // namespace

std::vector<bool> NotationStemsDown(const BarRhythm& bar, const std::vector<BeamGroup>& groups, int MinPitch,
                                    int MaxPitch, bool IsTreble) {
  std::vector<bool> down(static_cast<std::size_t>(std::max(bar.Last() + 1, 0)), false);
  const std::int16_t minPitch = rhythm::PitchBound(MinPitch), maxPitch = rhythm::PitchBound(MaxPitch);
  const bool flats = KeyUsesFlats(bar.Doc(), bar.Track(), bar.Bar());
  const int middle = IsTreble ? kTrebleMiddleStep : kBassMiddleStep;
  for (const BeamGroup& group : groups) {
    const std::int16_t high = bar.RangeHighestPitch(group.FirstBeat, group.LastBeat, maxPitch);
    if (high == kNoHighestPitch) continue;
    const std::int16_t low = bar.RangeLowestPitch(group.FirstBeat, group.LastBeat, minPitch);
    // The note farthest from the middle line decides; on the line, or as far above as below, down.
    const int above = StaffStep(high, flats) - middle;
    const int below = middle - StaffStep(low == kNoLowestPitch ? high : low, flats);
    const bool stemsDown = above >= below;
    for (int b = std::max(group.FirstBeat, 0); b <= std::min(group.LastBeat, bar.Last()); ++b) {
      down[static_cast<std::size_t>(b)] = stemsDown;
    }
  }
  return down;
}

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

    if (on && code != 0 && (!beat.Empty || beat.Continued)) {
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

void DrawNotationRhythm(Canvas& canvas, const RenderContext& context, const BarRhythm& bar,
                        const std::vector<BeamGroup>& groups, const std::vector<bool>& stemsDown, int X, int Y,
                        int Spacing, int MinPitch, int MaxPitch, bool IsTreble) {
  const std::int16_t minPitch = rhythm::PitchBound(MinPitch), maxPitch = rhythm::PitchBound(MaxPitch);
  const Colour colour = rhythm::NoteColour(context);
  const bool flats = KeyUsesFlats(bar.Doc(), bar.Track(), bar.Bar());
  const int last = bar.Last();
  auto staffRest = [&](int b) { return bar[b].IsStaffRest(IsTreble, minPitch, maxPitch); };
  auto down = [&](int b) {
    return b >= 0 && static_cast<std::size_t>(b) < stemsDown.size() && stemsDown[static_cast<std::size_t>(b)];
  };

  // Rests, placed from the top staff line, which lies 42 below the bass staff's origin. A note tied
  // into a beat is a note of that beat: only a beat with nothing on this staff shows a rest.
  const int restTop = IsTreble ? Y : Y + 42;
  for (int i = 0; i <= last; ++i) {
    if (!staffRest(i)) continue;
    rhythm::DrawStaffRest(canvas, X + Spacing * i, restTop, bar[i].Duration(), colour);
  }

  for (const BeamGroup& group : groups) {
    const int g = group.FirstBeat, e = group.LastBeat;
    if (bar.RangeHighestPitch(g, e, maxPitch) == kNoHighestPitch) continue;
    const bool stemsDownHere = down(g);
    const GroupPlace place = PlaceGroup(bar, g, e, Y, minPitch, maxPitch, flats, stemsDownHere, IsTreble);
    // Down stems stand 7 pixels further left, 2 to the left of the beat's column.
    DrawNotationStemsAndBeams(canvas, context, bar, g, e, stemsDownHere ? X - 7 : X, place.GroupY, Spacing,
                              place.GroupNoteY, stemsDownHere, minPitch, maxPitch, IsTreble);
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
      // On the stems' side, beyond their ends and outside the staff.
      const bool stemsDownHere = down(g);
      const GroupPlace place = PlaceGroup(bar, g, e, Y, minPitch, maxPitch, flats, stemsDownHere, IsTreble);
      const int bracketY = TupletBracketY(place, stemsDownHere, Y, IsTreble);
      if (!stemsDownHere) {
        DrawTupletBracket(canvas, context, Spacing * (e - g), false, X + 5 + Spacing * g, bracketY, run.Number);
      } else {
        DrawTupletBracket(canvas, context, Spacing * (e - g), true, X - 2 + Spacing * g, bracketY, run.Number);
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

int NotationRhythmTop(const BarRhythm& bar, const std::vector<BeamGroup>& groups, const std::vector<bool>& stemsDown,
                      int Beat, int Y, int MinPitch, int MaxPitch, bool IsTreble) {
  int top = std::numeric_limits<int>::max();
  if (!bar.Has(Beat) || static_cast<std::size_t>(Beat) >= stemsDown.size() ||
      stemsDown[static_cast<std::size_t>(Beat)]) {
    return top;
  }
  const std::int16_t minPitch = rhythm::PitchBound(MinPitch), maxPitch = rhythm::PitchBound(MaxPitch);
  const BeatFacts& beat = bar[Beat];
  if (beat.IsStaffRest(IsTreble, minPitch, maxPitch) || !beat.HasKnownDuration() || beat.Duration() == 0) return top;
  const bool flats = KeyUsesFlats(bar.Doc(), bar.Track(), bar.Bar());
  for (const BeamGroup& group : groups) {
    if (Beat < group.FirstBeat || Beat > group.LastBeat) continue;
    const GroupPlace place =
        PlaceGroup(bar, group.FirstBeat, group.LastBeat, Y, minPitch, maxPitch, flats, false, IsTreble);
    top = place.GroupY - 17;  // the stem's end, and the row cleared above the outermost beam
    // A bracket over a tuplet run, with its number in it.
    for (const TupletRun& run : ScanTupletRuns(bar)) {
      if (Beat >= run.FirstBeat && Beat <= run.LastBeat && run.LastBeat <= bar.Last() &&
          TupletRunIsUniform(bar, run.FirstBeat, run.LastBeat)) {
        top = std::min(top, TupletBracketY(place, false, Y, IsTreble) - 3);
      }
    }
  }
  return top;
}

void DrawNotationRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, int Spacing, int MinPitch, int MaxPitch, bool IsTreble) {
  const BarRhythm bar(context.Doc, Track, Bar, BarRhythm::kPitches);
  const std::vector<BeamGroup> groups = ScanBeamGroups(bar);
  DrawNotationRhythm(canvas, context, bar, groups, NotationStemsDown(bar, groups, MinPitch, MaxPitch, IsTreble), X, Y,
                     Spacing, MinPitch, MaxPitch, IsTreble);
}

}  // namespace fl
