#pragma once
// What the track properties window shows of a track when it opens: its name, its staves and sound,
// its strings and lyrics, as the entries of the window's lists and boxes. The window shows the panel
// of the track's kind; the fields of the other panel are left as the window made them.
#include <array>
#include <cstdint>
#include <string>

#include "document/track.h"

namespace fl {

struct TrackPropertiesFill {
  bool Percussion = false;  // which panel: picDrum or picNormal
  std::string Name;         // txtName
  // Ticks: a box is only ever ticked from the track (the window opens with every box clear), the
  // reverb box alone also cleared.
  bool NotationStaff = false;  // Check3 (drum panel): the treble staff, which is the drum staff
  bool TrebleStaff = false;    // chkTrebleClef
  bool BassStaff = false;      // chkBassClef
  bool TabStaff = false;       // Check2 (drum panel) or chkTab
  bool OctaveUp = false;       // OctUp
  bool OctaveDown = false;     // octDown
  bool Reverb = false;         // chkReverb
  std::int16_t Volume = 0;       // vbVol (drum panel) or VScroll1
  std::int16_t ChordVolume = 0;  // vbChordVol
  // List positions. A value the list has no entry for is shown by the window as it is (a capo the
  // capo check put above 12, a channel of 9 or more, an out-of-range value of a damaged file); the
  // same position read back on Apply gives the same value, so Apply keeps what it was not changed.
  int CapoPosition = 0;                 // cmbCapo: the capo fret
  std::array<int, 7> TuningPositions{};  // cmbTuning(i): offset + 12, the open note at 12
  int InstrumentPosition = 0;           // lstInstrument: the General MIDI program
  int ChannelPosition = 0;              // cmbChannel: the stored channel
  int EffectChannelPosition = 0;        // cmbEffectChannel
  int StringsPosition = 0;              // cmbStrings: the string count - 4
  std::array<std::string, 5> Lyrics;    // txtLyrics(i): lyric line i + 1
};

TrackPropertiesFill FillTrackProperties(const Track& track);

}  // namespace fl
