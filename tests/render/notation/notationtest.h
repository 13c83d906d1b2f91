#pragma once
// Songs, contexts and readings of recorded calls for the notation, drum-staff and page tests.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "recordedcalls.h"
#include "songscene.h"

namespace fl::test {

struct TrackSpec {
  bool Treble = true;
  bool Bass = false;
  bool Tab = false;
  bool Percussion = false;
  int Strings = 6;
};

// One track, `bars` bars of `beats` empty quarter beats in 4/4; line and note colours as given.
inline Document MakeSong(const TrackSpec& shape, int bars = 1, int beats = 4, Colour line = kLineColour,
                         Colour note = kNoteColour) {
  return MakeTrackSong({shape.Treble, shape.Bass, shape.Tab, shape.Percussion, shape.Strings}, bars, beats, line, note);
}

inline void SetFret(Document& doc, int bar, int beat, int string, const std::string& fret) {
  NoteOf(doc, bar, beat, string).Fret = fret;
}

inline void SetKey(Document& doc, int bar, std::int32_t key) {
  doc.Tracks[0].Bars[static_cast<std::size_t>(bar)].Key() = key;
}

// A context with its own layout and lyric index, the cursor on track 0 in a bar far from anything drawn.
struct Scene : SceneOnTrack {
  explicit Scene(const Document& doc) : SceneOnTrack(doc, 0) {}
};

// The ledger lines among the filled boxes in the line colour: 13-pixel rows, as "x1,y".
inline std::vector<std::string> LedgerRows(const RecordingCanvas& canvas, Colour line = kLineColour) {
  std::vector<std::string> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op != CanvasCall::Kind::Line || c.Form != LineForm::FilledBox || c.Color != line) continue;
    if (c.Args[1] == c.Args[3] && c.Args[2] - c.Args[0] == 12) {
      out.push_back(CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
    }
  }
  return out;
}

// Where a glyph drawn by `glyph` at (x, y) appears among the calls of `canvas`, in drawing order, as
// "x,y": every place whose calls match, one after the other, what the glyph alone draws there. The
// glyph's own shape is not assumed, only that it starts with a line or pixel call.
inline std::vector<std::string> FindGlyphs(const RecordingCanvas& canvas,
                                           const std::function<void(Canvas&, int, int)>& glyph) {
  RecordingCanvas origin;
  glyph(origin, 0, 0);
  if (origin.Calls().empty()) return {};
  const CanvasCall& first = origin.Calls().front();
  const auto all = CallTexts(canvas);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < canvas.Calls().size(); ++i) {
    const CanvasCall& c = canvas.Calls()[i];
    if (c.Op != first.Op || c.Form != first.Form || c.Color != first.Color || c.Args.size() < 2) continue;
    const int x = static_cast<int>(c.Args[0] - first.Args[0]), y = static_cast<int>(c.Args[1] - first.Args[1]);
    RecordingCanvas alone;
    glyph(alone, x, y);
    const auto part = CallTexts(alone);
    if (i + part.size() <= all.size() && std::equal(part.begin(), part.end(), all.begin() + static_cast<long>(i))) {
      out.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  return out;
}

}  // namespace fl::test
