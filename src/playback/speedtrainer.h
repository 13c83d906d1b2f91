#pragma once
// The speed trainer: plays a range of bars over and over, raising the tempo on every pass up to a
// final tempo. The rules of its window live here: what the boxes show when it opens, the checks of
// the Play button, and the values it stores. The loop itself runs in the playback tick.
#include <cstdint>
#include <string>

#include "document/document.h"

namespace fl {

struct SpeedTrainerSettings {
  bool Active = false;            // training runs: the tick keeps the trainer's tempo
  std::int16_t FromBar = 0;       // first bar of the range, from 0
  std::int16_t ToBar = 0;         // last bar of the range
  std::int16_t Loops = 0;         // passes still to play after this one; below 0: endless
  std::int16_t Tempo = 0;         // initial tempo; in the working copy the tempo of this pass
  std::int16_t FinalTempo = 0;
  std::int16_t TempoIncrease = 0;
  bool Initialised = false;       // the window has stored values
  bool operator==(const SpeedTrainerSettings&) const = default;
};

// The six text boxes of the window, as typed. Bars are shown from 1.
struct SpeedTrainerBoxes {
  std::string txtFromBar, txtToBar, txtLoops, txtInitialTempo, txtFinalTempo, txtTempoIncrease;
  bool operator==(const SpeedTrainerBoxes&) const = default;
};

// What the boxes show when the window opens: the values last accepted, or else from and to bar at
// the cursor bar, loops 0, the whole part of half the song tempo, the song tempo, and the whole part
// of a sixteenth of it (60, 120 and 7 for a song at 120).
SpeedTrainerBoxes SpeedTrainerBoxesOnLoad(const SpeedTrainerSettings& options, std::int16_t CursorBar,
                                          float SongTempo);

// The Play button's checks, in order: from bar above 0 and at most the bar count; to bar above the
// from bar less one and at most the bar count; loops above -1; initial tempo above 0; final tempo
// above the initial tempo less one; increase above 0. BarCount: the cursor track's bars. A text
// that is no number, or whose value does not fit the stored 16-bit field, fails its check.
bool SpeedTrainerBoxesValid(const SpeedTrainerBoxes& boxes, int BarCount);

// The values the Play button stores from valid boxes: bars and loops less one, every number rounded
// (halves to even), Active and Initialised set.
SpeedTrainerSettings SpeedTrainerFromBoxes(const SpeedTrainerBoxes& boxes);

}  // namespace fl
