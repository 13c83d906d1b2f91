#pragma once
// How the rhythm drivers divide a bar: into beam groups (consecutive beats that share their beams,
// each filling at most one beat of the time signature) and tuplet runs (the beats one tuplet mark
// spans). All three staff kinds divide a bar the same way.
#include <cstdint>
#include <vector>

#include "document/document.h"

namespace fl {

class BarRhythm;

// Beats FirstBeat .. LastBeat of a bar, both included.
struct BeamGroup {
  int FirstBeat = 0;
  int LastBeat = 0;
  bool operator==(const BeamGroup&) const = default;
};

// A tuplet run and the number its mark shows. LastBeat may lie past the bar's last beat, when the bar
// holds fewer notes than the tuplet asks for.
struct TupletRun {
  int FirstBeat = 0;
  int LastBeat = 0;
  int Number = 0;
  bool operator==(const TupletRun&) const = default;
};

// The beam groups of the bar, in order; together they hold every beat once. Beams keep to the beats
// of the metre: a quarter in simple metres, a dotted quarter in compound ones (6/8, 9/8, 12/8; the
// dotted eighth of 6/16 and its kin; the whole bar of 3/8). Consecutive beats shorter than a quarter
// that begin within the same beat form a group, so no beam crosses a beat's boundary and a note
// alone in its beat has a group (and a flag) of its own. In 4/4, four plain eighths over the first
// or the last two beats form one group. A whole, half or quarter beat is a group of its own, and so
// is every beat when the time signature's denominator is not 1, 2, 4, 8, 16 or 32.
std::vector<BeamGroup> ScanBeamGroups(const Document& doc, std::int16_t Track, std::int16_t Bar);
std::vector<BeamGroup> ScanBeamGroups(const BarRhythm& bar);

// The tuplet runs of the bar, in order: each starts at a tuplet beat and spans TupletNoteCount of its
// kind and dot (a dotted triplet spans 4 beats and shows 3); the beats inside a run never start one.
// A tuplet beat of a kind outside 0 .. 8 has no size: it is passed over as a plain beat.
std::vector<TupletRun> ScanTupletRuns(const Document& doc, std::int16_t Track, std::int16_t Bar);
std::vector<TupletRun> ScanTupletRuns(const BarRhythm& bar);

// True when the run lies inside the bar and every beat of it is a tuplet beat of the same kind,
// duration code and dot as its first beat: a run that can carry a bracket. An empty range is uniform.
bool TupletRunIsUniform(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                        std::int16_t LastBeat);
bool TupletRunIsUniform(const BarRhythm& bar, int FirstBeat, int LastBeat);

}  // namespace fl
