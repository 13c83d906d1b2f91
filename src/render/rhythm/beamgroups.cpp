#include "render/rhythm/beamgroups.h"

#include <algorithm>

#include "render/rhythm/barrhythm.h"
#include "render/rhythm/rhythmqueries.h"

namespace fl {

std::vector<BeamGroup> ScanBeamGroups(const BarRhythm& bar) {
  std::vector<BeamGroup> groups;
  const int last = bar.Last();
  const std::int64_t unit = bar.BeatUnitTicks();
  int g = 0;
  while (g <= last) {
    int k = g;
    std::int64_t length = 0;
    while (k <= last && length < unit) {
      const int code = bar[k].Duration();
      if (code >= 0 && code <= 2) break;  // a quarter or longer is never beamed
      length += bar[k].Ticks;
      ++k;
    }
    // The beat that crossed the end of the beat unit begins the next group; one that exactly fills it
    // stays.
    if (length > unit) --k;
    const int e = std::max(k - 1, g);
    groups.push_back({g, e});
    g = e + 1;
  }
  return groups;
}

std::vector<BeamGroup> ScanBeamGroups(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  return ScanBeamGroups(BarRhythm(doc, Track, Bar, 0));
}

std::vector<TupletRun> ScanTupletRuns(const BarRhythm& bar) {
  std::vector<TupletRun> runs;
  const int last = bar.Last();
  int g = 0;
  while (g <= last) {
    const Beat& beat = *bar[g].Record;
    const int length = IsTrue(beat.IsTuplet) ? TupletNoteCount(beat.TupletKind, IsTrue(beat.Dotted)) : 0;
    if (length == 0) {
      ++g;
      continue;
    }
    const int e = g + length - 1;
    runs.push_back({g, e, TupletNoteCount(beat.TupletKind, false)});
    g = e + 1;
  }
  return runs;
}

std::vector<TupletRun> ScanTupletRuns(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  return ScanTupletRuns(BarRhythm(doc, Track, Bar, 0));
}

bool TupletRunIsUniform(const BarRhythm& bar, int FirstBeat, int LastBeat) {
  // The first beat gives the reference even for an empty range, so one outside the bar is never uniform.
  if (LastBeat > bar.Last() || !bar.Has(FirstBeat)) return false;
  const Beat& first = *bar[FirstBeat].Record;
  for (int b = FirstBeat; b <= LastBeat; ++b) {
    const Beat& beat = *bar[b].Record;
    if (!IsTrue(beat.IsTuplet) || beat.TupletKind != first.TupletKind || beat.Duration != first.Duration ||
        IsTrue(beat.Dotted) != IsTrue(first.Dotted)) {
      return false;
    }
  }
  return true;
}

bool TupletRunIsUniform(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                        std::int16_t LastBeat) {
  return TupletRunIsUniform(BarRhythm(doc, Track, Bar, 0), FirstBeat, LastBeat);
}

}  // namespace fl
