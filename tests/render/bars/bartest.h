#pragma once
// Songs and contexts for the bar renderer's tests, and small readings of what a canvas recorded.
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

struct Staves {
  bool Treble = false;
  bool Bass = false;
  bool Tab = true;
  bool Percussion = false;
  int Strings = 6;
};

// A song of one track with the staves asked for and `bars` bars of `beats` quarter rests each; body
// font "Arial" 8, line colour `line`, note colour `note`.
inline Document MakeSong(const Staves& staves, int bars = 1, int beats = 4, Colour line = 0x000080,
                         Colour note = 0x008000) {
  Document doc;
  doc.Info.LineColor = static_cast<std::int32_t>(line);
  doc.Info.BodyFont.Name = "Arial";
  doc.Info.BodyFont.Size = 8;
  doc.Info.BodyFont.Color = static_cast<std::int32_t>(note);
  Track t;
  t.ShowTreble = ToTruth(staves.Treble);
  t.ShowBass = ToTruth(staves.Bass);
  t.ShowTab = ToTruth(staves.Tab);
  t.IsPercussion = ToTruth(staves.Percussion);
  t.Header.StringCount = static_cast<std::int16_t>(staves.Strings);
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

// A context with its own layout and lyric index; the cursor far from anything drawn.
struct Scene {
  explicit Scene(const Document& doc) : Context{doc} {
    Context.Layout = &Layout;
    Context.Lyrics = &Lyrics;
    Context.Edit.CursorTrack = 99;
    Context.Edit.CursorBar = 99;
  }
  OwnBarLayout Layout;
  LyricIndex Lyrics;
  RenderContext Context;
};

// The calls of a kind, optionally only those in a colour.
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

// The print of exactly this text, or nullptr.
inline const CanvasCall* FindPrint(const RecordingCanvas& canvas, const std::string& text) {
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print && c.Text == text) return &c;
  }
  return nullptr;
}

// Filled boxes as "x1,y1-x2,y2".
inline std::vector<std::string> FilledBoxes(const RecordingCanvas& canvas, Colour colour) {
  std::vector<std::string> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op != CanvasCall::Kind::Line || c.Form != LineForm::FilledBox || c.Color != colour) continue;
    out.push_back(CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]) + "-" + CoordinateText(c.Args[2]) + "," +
                  CoordinateText(c.Args[3]));
  }
  return out;
}

// True when the calls drawn by `expected` alone appear, in order and next to each other, in `canvas`.
inline bool DrawsAsAlone(const RecordingCanvas& canvas, const std::function<void(Canvas&)>& expected) {
  RecordingCanvas alone;
  expected(alone);
  // Only the calls themselves: the font and colour state in force differs between the two canvases.
  auto calls = [](const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (std::string line : c.Lines()) out.push_back(line.substr(0, line.find(" | ")));
    return out;
  };
  const auto all = calls(canvas), part = calls(alone);
  return !part.empty() && std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
}

}  // namespace fl::test
