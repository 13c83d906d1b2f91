#pragma once
// Songs, contexts and readings of recorded calls for the notation, drum-staff and page tests.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "render/barlayout.h"
#include "render/lyrics.h"
#include "render/recordingcanvas.h"
#include "render/rendercontext.h"

namespace fl::test {

inline constexpr Colour kInk = 0x000000;
inline constexpr Colour kPaper = 0xFFFFFF;
// Distinct colours, so that a test can tell lines from notes.
inline constexpr Colour kLineColour = 0x000080;
inline constexpr Colour kNoteColour = 0x008000;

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

inline void SetFret(Document& doc, int bar, int beat, int string, const std::string& fret) {
  NoteOf(doc, bar, beat, string).Fret = fret;
}

inline void SetKey(Document& doc, int bar, std::int32_t key) {
  doc.Tracks[0].Bars[static_cast<std::size_t>(bar)].Key() = key;
}

// A context with its own layout and lyric index, the cursor far from anything drawn.
struct Scene {
  explicit Scene(const Document& doc) : Context{doc} {
    Context.Layout = &Layout;
    Context.Lyrics = &Lyrics;
    Context.Edit.CursorTrack = 0;
    Context.Edit.CursorBar = 99;
  }
  OwnBarLayout Layout;
  LyricIndex Lyrics;
  RenderContext Context;
};

inline std::vector<CanvasCall> CallsOf(const RecordingCanvas& canvas, CanvasCall::Kind kind) {
  std::vector<CanvasCall> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == kind) out.push_back(c);
  }
  return out;
}

// Print calls as "text@x,y".
inline std::vector<std::string> Prints(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Print)) {
    out.push_back(c.Text + "@" + CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
  }
  return out;
}

inline const CanvasCall* FindPrint(const RecordingCanvas& canvas, const std::string& text) {
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print && c.Text == text) return &c;
  }
  return nullptr;
}

// Filled boxes in a colour as "x1,y1-x2,y2".
inline std::vector<std::string> FilledBoxes(const RecordingCanvas& canvas, Colour colour) {
  std::vector<std::string> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op != CanvasCall::Kind::Line || c.Form != LineForm::FilledBox || c.Color != colour) continue;
    out.push_back(CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]) + "-" + CoordinateText(c.Args[2]) + "," +
                  CoordinateText(c.Args[3]));
  }
  return out;
}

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

// The calls without the drawing state in force, for comparing drawing sequences.
inline std::vector<std::string> CallTexts(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const std::string& line : canvas.Lines()) out.push_back(line.substr(0, line.find(" | ")));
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
