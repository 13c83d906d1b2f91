#pragma once
// The per-element tables of the effect players: entry i of an effect's tables belongs to element i
// of that effect's timer pool on frmPlayMemory.
//
// They belong to the engine, not to frmPlayMemory, and so outlive it: a table grows to the highest
// element index used and never shrinks, entries added by growing start at 0, false or empty, and
// every entry keeps its contents from one playback to the next (StopTab destroys the timer
// elements, not the tables). That is why a vibrato on a reused entry starts on whichever side the
// last vibrato of that entry left it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/beat.h"
#include "playback/noteoutput.h"

namespace fl {

struct EffectTables {
  // Grace notes: struck on the track's main channel; a dead one (GraceDead 1) is a click.
  std::vector<std::int16_t> GracePitch;
  std::vector<std::uint8_t> GraceDead;
  std::vector<std::int16_t> GraceChannel;
  std::vector<std::int16_t> GraceVelocity;

  // Slides: SlidePitch sounds now; SlideStepsLeft semitones are still to go (at 1 the next tick
  // ends the slide). SlideStruck holds what the slide's own note-on struck (a harmonic's raised
  // pitch, both notes of a semi harmonic), which the first step switches off; empty after it.
  std::vector<std::int16_t> SlideStepsLeft;
  std::vector<bool> SlideUp;
  std::vector<std::int16_t> SlideChannel;
  std::vector<std::int16_t> SlidePitch;
  std::vector<std::int16_t> SlideVelocity;
  std::vector<NotePitches> SlideStruck;

  // Trills: the two pitches, and which of them the next step strikes.
  std::vector<std::int16_t> TrillStepsLeft;
  std::vector<std::int16_t> TrillNotePitch;
  std::vector<std::int16_t> TrillFretPitch;
  std::vector<bool> TrillFretNext;
  std::vector<std::int16_t> TrillChannel;
  std::vector<std::int16_t> TrillVelocity;

  // Bends: the position along the curve in points (0, then + 0.1 per step, in single precision),
  // and a copy of the bent note's curve, taken when the bend starts.
  std::vector<float> BendPosition;
  std::vector<std::int16_t> BendChannel;
  std::vector<Bend> BendCurves;

  // Tremolo bar: as bends, with the beat's curve.
  std::vector<float> TremBendPosition;
  std::vector<std::int16_t> TremBendChannel;
  std::vector<TremoloBar> TremBendCurves;

  // Tremolo picking: the pitch is kept as the text of the number.
  std::vector<std::string> TremPickPitch;
  std::vector<std::int16_t> TremPickChannel;
  std::vector<std::int16_t> TremPickVelocity;
  std::vector<std::int16_t> TremPickNotesLeft;

  // Vibrato: VibratoUp is the side of the next step, true above the centre.
  std::vector<std::int16_t> VibratoChannel;
  std::vector<std::int16_t> VibratoStepsLeft;
  std::vector<bool> VibratoUp;
  std::vector<bool> VibratoWide;
};

// Extends each table so that it holds index i, keeping every entry; a table that holds it already
// is left as it is. The tables of one effect always keep the same bounds.
template <class... Tables>
void GrowTables(std::int16_t i, Tables&... tables) {
  const auto size = static_cast<std::size_t>(i) + 1;
  ((tables.size() < size ? tables.resize(size) : void()), ...);
}

}  // namespace fl
