#include "render/rhythm/beamgroups.h"

#include <algorithm>

#include "render/rhythm/barrhythm.h"
#include "render/rhythm/rhythmqueries.h"

namespace fl {

namespace {

// The beat the beams keep to: a quarter in simple metres, a dotted quarter in 6/8, 9/8 and 12/8 (and
// the dotted beat of 3/8 and of the sixteenth metres); 0 for a denominator that is no power of two up
// to 32. In 4/4 two beats of eighths may share their beams.
struct Metre {
  std::int64_t Unit = 0;
  bool JoinPairs = false;
};

Metre MetreOf(const BarRhythm& bar) {
  const Document& doc = bar.Doc();
  if (bar.Bar() < 0 || static_cast<std::size_t>(bar.Bar()) >= doc.BarInfos.size()) return {};
  const BarInfo& info = doc.BarInfos[static_cast<std::size_t>(bar.Bar())];
  const std::int32_t n = info.TimeSigNumerator, d = info.TimeSigDenominator;
  if (bar.BeatUnitTicks() == 0) return {};
  if (d >= 8 && n >= 3 && n % 3 == 0) return {3 * kTicksPerWhole / d, false};
  return {kTicksPerWhole / 4, n == 4 && d == 4};
}

bool Beamable(const BeatFacts& beat) { return beat.HasKnownDuration() && beat.Duration() >= 3; }

bool PlainEighth(const BeatFacts& beat) {
  return beat.Duration() == 3 && beat.Ticks == kTicksPerWhole / 8 && !beat.Empty;
}

}  // namespace

std::vector<BeamGroup> ScanBeamGroups(const BarRhythm& bar) {
  std::vector<BeamGroup> groups;
  const int last = bar.Last();
  const Metre metre = MetreOf(bar);
  std::vector<std::int64_t> starts;  // where each group begins in the bar
  std::int64_t at = 0;
  int g = 0;
  while (g <= last) {
    int e = g;
    if (metre.Unit > 0 && Beamable(bar[g])) {
      // The beats that begin within the same beat of the metre share the beams; the first one that
      // begins in the next beat starts a group of its own.
      const std::int64_t beat = at / metre.Unit;
      std::int64_t next = at + bar[g].Ticks;
      while (e < last && Beamable(bar[e + 1]) && next / metre.Unit == beat) {
        ++e;
        next += bar[e].Ticks;
      }
    }
    groups.push_back({g, e});
    starts.push_back(at);
    for (int b = g; b <= e; ++b) at += bar[b].Ticks;
    g = e + 1;
  }
  if (!metre.JoinPairs) return groups;

  // Four plain eighths over the first or the last two beats of 4/4 share one beam: no beat is cut.
  std::vector<BeamGroup> joined;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const BeamGroup& a = groups[i];
    if (i + 1 < groups.size() && a.LastBeat == a.FirstBeat + 1 && groups[i + 1].FirstBeat == a.FirstBeat + 2 &&
        groups[i + 1].LastBeat == a.FirstBeat + 3 && starts[i] % (2 * metre.Unit) == 0) {
      bool plain = true;
      for (int b = a.FirstBeat; b <= a.FirstBeat + 3; ++b) plain = plain && PlainEighth(bar[b]);
      if (plain) {
        joined.push_back({a.FirstBeat, a.FirstBeat + 3});
        ++i;
        continue;
      }
    }
    joined.push_back(a);
  }
  return joined;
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
