#pragma once
// One-track songs and render contexts for the tests of the bar renderer and of notation. Each test
// folder says which staves its songs show unless a test asks for others, and where its contexts put
// the cursor.
#include <cstdint>

#include "document/document.h"
#include "render/barlayout.h"
#include "render/lyrics.h"
#include "render/rendercontext.h"

namespace fl::test {

inline constexpr Colour kInk = 0x000000;
inline constexpr Colour kPaper = 0xFFFFFF;
// Distinct colours, so that a test can tell lines from notes.
inline constexpr Colour kLineColour = 0x000080;
inline constexpr Colour kNoteColour = 0x008000;

struct TrackShape {
  bool Treble;
  bool Bass;
  bool Tab;
  bool Percussion;
  int Strings;
};

// One track of that shape, `bars` bars of `beats` empty quarter beats in 4/4; body font "Arial" 8,
// line colour `line`, note colour `note`.
inline Document MakeTrackSong(const TrackShape& shape, int bars, int beats, Colour line, Colour note) {
  Document doc;
  doc.Info.LineColor = static_cast<std::int32_t>(line);
  doc.Info.BodyFont.Name = "Arial";
  doc.Info.BodyFont.Size = 8;
  doc.Info.BodyFont.Color = static_cast<std::int32_t>(note);
  Track t;
  t.ShowTreble = ToTruth(shape.Treble);
  t.ShowBass = ToTruth(shape.Bass);
  t.ShowTab = ToTruth(shape.Tab);
  t.IsPercussion = ToTruth(shape.Percussion);
  t.Header.StringCount = static_cast<std::int16_t>(shape.Strings);
  for (int b = 0; b < bars; ++b) {
    Bar bar;
    bar.Beats().assign(static_cast<std::size_t>(beats), Beat{});
    for (Beat& beat : bar.Beats()) beat.Duration = 2;
    t.Bars.push_back(bar);
    BarInfo info;
    info.TimeSigNumerator = 4;
    info.TimeSigDenominator = 4;
    doc.BarInfos.push_back(info);
  }
  doc.Tracks.push_back(t);
  return doc;
}

inline Beat& BeatOf(Document& doc, int bar, int beat, int track = 0) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)];
}

inline Note& NoteOf(Document& doc, int bar, int beat, int string, int track = 0) {
  return BeatOf(doc, bar, beat, track).Notes[static_cast<std::size_t>(string)];
}

// A context with its own layout and lyric index; the cursor on `cursorTrack`, in a bar far from
// anything drawn.
struct SceneOnTrack {
  SceneOnTrack(const Document& doc, int cursorTrack) : Context{doc} {
    Context.Layout = &Layout;
    Context.Lyrics = &Lyrics;
    Context.Edit.CursorTrack = static_cast<std::int16_t>(cursorTrack);
    Context.Edit.CursorBar = 99;
  }
  OwnBarLayout Layout;
  LyricIndex Lyrics;
  RenderContext Context;
};

}  // namespace fl::test
