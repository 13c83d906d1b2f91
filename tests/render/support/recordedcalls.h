#pragma once
// Readings of what a recording canvas recorded, for the tests of the bar renderer and of notation.
#include <string>
#include <vector>

#include "render/recordingcanvas.h"

namespace fl::test {

// The calls of a kind.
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

// The calls without the drawing state in force, for comparing drawing sequences.
inline std::vector<std::string> CallTexts(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const std::string& line : canvas.Lines()) out.push_back(line.substr(0, line.find(" | ")));
  return out;
}

}  // namespace fl::test
