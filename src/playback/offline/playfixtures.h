#pragma once
// Songs built in code for checking playback by ear and by number: the tests, the benchmarks and
// fl404-playdump --fixture use the same ones.
//
//   scale4    one track, program 24, four bars of quarter notes on string 0 (frets 0 2 4 5), 120 bpm
//   repeats   five whole-note bars (frets 0..4 on string 0), repeat open on bar 1, closing with
//             count 2 on bar 3, 120 bpm
//   a4-flute  program 73, one whole A4 (string 0 fret 5), 60 bpm
//   song3min  two tracks, 90 bars of 4/4 at 120 (three minutes): eighths with a chord diagram on
//             every bar's first beat, a bent note on its third and a vibrato on its sixth, and a
//             drum track of eighths
//   trill     one bar at 120: a quarter on string 0 fret 5 trilled with fret 7 every eighth, rests
//   bend      one bar at 120: a quarter on string 0 fret 5 bent along curve 0, then 4 on points
//             1 to 25 (a semitone up), rests
//   bend-flute  a4-flute with the bend's curve (steps of 16 ms at 60 bpm)
//   vibrato   one bar at 120: a quarter on string 0 fret 5 with normal vibrato, rests
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

namespace fl {

std::vector<std::string> PlaybackFixtureNames();
std::optional<Document> PlaybackFixture(std::string_view name);

// A new song of tracks × bars, one quarter-note rest per bar, 4/4, at tempo.
Document BlankPlaybackSong(int tracks, int bars, float tempo);

}  // namespace fl
