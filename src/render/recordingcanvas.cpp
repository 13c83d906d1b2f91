/*
 * Records each drawing call as a CanvasCall instead of painting, copying the canvas's current
 * font, fore colour and fill settings into it. Tests then compare the calls as one text line each.
 * Record is the single path that appends a call; Lines and Text only format what it stored.
 */
#include "render/recordingcanvas.h"

#include <charconv>
#include <cstdio>

namespace fl {

std::string ColourText(Colour c) {
  char buf[16];
  // Eight upper-case hex digits after the prefix, so 255 becomes "0x000000FF".
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(c));
  return buf;
}

std::string CoordinateText(double v) {
  char buf[64];
  // to_chars with no format writes the shortest form that reads back to the same double: 2.5 gives
  // "2.5" and 3.0 gives "3".
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

namespace {

std::string Point(double x, double y) { return "(" + CoordinateText(x) + ", " + CoordinateText(y) + ")"; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

const char* FormText(LineForm f) {
  switch (f) {
    case LineForm::Box:
      return " B";
    case LineForm::FilledBox:
      return " BF";
    case LineForm::Plain:
      break;
  }
  return "";
}

}  // namespace

std::string CanvasCall::ToString() const {
  std::string s;
  // A missing argument reads as 0, so a call with too few Args still formats.
  auto arg = [&](std::size_t i) { return i < Args.size() ? Args[i] : 0.0; };
  switch (Op) {
    case Kind::Line:
      s = "Line " + Point(arg(0), arg(1)) + "-" + Point(arg(2), arg(3)) + " " + ColourText(Color) + FormText(Form);
      break;
    case Kind::PSet:
      s = "PSet " + Point(arg(0), arg(1)) + " " + ColourText(Color);
      break;
    case Kind::Circle:
      s = "Circle " + Point(arg(0), arg(1)) + " r " + CoordinateText(arg(2)) + " " + ColourText(Color);
      break;
    case Kind::Print:
      s = "Print " + Point(arg(0), arg(1)) + " " + Quoted(Text);
      break;
    case Kind::PrintRotated:
      s = "PrintRotated " + Point(arg(0), arg(1)) + " " + Quoted(Text) + " " + Quoted(Rotated.Name) + " " +
          std::to_string(Rotated.Height) + " " + std::to_string(Rotated.Weight) + " " +
          std::to_string(Rotated.Angle) + (Rotated.Italic ? " italic" : "") + (Rotated.Underline ? " underline" : "") +
          (Rotated.StrikeOut ? " strike" : "");
      break;
    case Kind::BackColor:
      s = "BackColor " + ColourText(Color);
      break;
    case Kind::Cls:
      s = "Cls";
      break;
  }
  // Every kind of call ends with the font, fore colour and fill state that were current when it
  // was recorded.
  s += " | font " + Quoted(Font.Name) + " " + std::to_string(Font.Size);
  if (Font.Bold) s += " bold";
  if (Font.Italic) s += " italic";
  if (Font.Underline) s += " underline";
  if (Font.Strikethrough) s += " strike";
  s += " | fore " + ColourText(ForeColor) + " | fill " + std::to_string(FillStyle) + " " + ColourText(FillColor);
  return s;
}

RecordingCanvas::RecordingCanvas(int width, int height, const ColourScheme& scheme)
    : Canvas(scheme), width_(width), height_(height) {}

CanvasCall& RecordingCanvas::Record(CanvasCall::Kind kind, std::vector<double> args, Colour colour) {
  CanvasCall c;
  c.Op = kind;
  c.Args = std::move(args);
  c.Color = colour;
  // State is copied when the call is recorded, so later changes to Font or the colours leave
  // earlier entries as they were.
  c.Font = Font;
  c.ForeColor = ForeColor;
  c.FillStyle = FillStyle;
  c.FillColor = FillColor;
  calls_.push_back(std::move(c));
  // The reference stays valid only until the next push_back, which may reallocate the vector;
  // callers set Form, Text or Rotated on it straight away.
  return calls_.back();
}

void RecordingCanvas::SetBackColor(Colour colour) {
  // BackColor is updated before recording, so later Cls calls record the new colour.
  InitBackColor(colour);
  Record(CanvasCall::Kind::BackColor, {}, colour);
}

void RecordingCanvas::Cls() {
  // Records the current back colour, then moves the print position back to (0, 0).
  Record(CanvasCall::Kind::Cls, {}, BackColor());
  CurrentX = 0;
  CurrentY = 0;
}

void RecordingCanvas::Line(double X1, double Y1, double X2, double Y2, Colour colour, LineForm form) {
  Record(CanvasCall::Kind::Line, {X1, Y1, X2, Y2}, colour).Form = form;
}

void RecordingCanvas::PSet(double X, double Y, Colour colour) { Record(CanvasCall::Kind::PSet, {X, Y}, colour); }

void RecordingCanvas::Circle(double X, double Y, double Radius, Colour colour) {
  Record(CanvasCall::Kind::Circle, {X, Y, Radius}, colour);
}

void RecordingCanvas::Print(std::string_view text) {
  // Records the current print position but does not move it.
  Record(CanvasCall::Kind::Print, {CurrentX, CurrentY}, ForeColor).Text = std::string(text);
}

void RecordingCanvas::PrintRotated(double X, double Y, std::string_view text, const RotatedFont& font) {
  // Unlike Print, the rotated form first moves the print position to its start point.
  CurrentX = X;
  CurrentY = Y;
  CanvasCall& c = Record(CanvasCall::Kind::PrintRotated, {X, Y}, ForeColor);
  c.Text = std::string(text);
  c.Rotated = font;
}

std::vector<std::string> RecordingCanvas::Lines() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const CanvasCall& c : calls_) out.push_back(c.ToString());
  return out;
}

std::string RecordingCanvas::Text() const {
  std::string out;
  for (const CanvasCall& c : calls_) {
    out += c.ToString();
    // Every line, the last one included, ends with a newline.
    out += '\n';
  }
  return out;
}

}  // namespace fl
