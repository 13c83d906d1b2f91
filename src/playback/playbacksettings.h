#pragma once
// The program settings that playback reads. The main window copies them from its Settings when it
// hands them to the engine; playback never writes them.
#include <cstdint>

namespace fl {

struct PlaybackSettings {
  bool CountIn = true;               // one bar of clicks before the song
  bool MetronomeOn = false;          // a click through the song
  bool FollowPlayback = true;        // the view, marker and panels follow the playing beat
  bool HiPrecisionPlayback = true;   // kept; it changes nothing (the engine times the ticks itself)
  std::int16_t OutputProgram = 0;    // the bank select sent before every program change (128: none)
  float BendCoefficient = 7.9f;      // pitch-wheel units per curve unit of bends and the tremolo bar
  std::int16_t NormalVibratoBend = 4;
  std::int16_t WideVibratoBend = 12;
  std::int16_t VibratoCount = 6;
  bool operator==(const PlaybackSettings&) const = default;
};

}  // namespace fl
