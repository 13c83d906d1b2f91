#pragma once
// Songs and contexts for the bar renderer's tests, and small readings of what a canvas recorded.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "recordedcalls.h"
#include "songscene.h"

namespace fl::test {

struct Staves {
  bool Treble = false;
  bool Bass = false;
  bool Tab = true;
  bool Percussion = false;
  int Strings = 6;
};

// A song of one track with the staves asked for and `bars` bars of `beats` quarter rests each; body
// font "Arial" 8, line colour `line`, note colour `note`.
inline Document MakeSong(const Staves& staves, int bars = 1, int beats = 4, Colour line = kLineColour,
                         Colour note = kNoteColour) {
  return MakeTrackSong({staves.Treble, staves.Bass, staves.Tab, staves.Percussion, staves.Strings}, bars, beats, line,
                       note);
}

// A context with its own layout and lyric index; the cursor far from anything drawn.
struct Scene : SceneOnTrack {
  explicit Scene(const Document& doc) : SceneOnTrack(doc, 99) {}
};

// True when the calls drawn by `expected` alone appear, in order and next to each other, in `canvas`.
inline bool DrawsAsAlone(const RecordingCanvas& canvas, const std::function<void(Canvas&)>& expected) {
  RecordingCanvas alone;
  expected(alone);
  // Only the calls themselves: the font and colour state in force differs between the two canvases.
  const auto all = CallTexts(canvas), part = CallTexts(alone);
  return !part.empty() && std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
}

}  // namespace fl::test
