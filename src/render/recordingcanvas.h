#pragma once
// A canvas that draws nothing and records every drawing call as it was made: coordinates unrounded,
// colours unresolved, with the font, text colour and fill state in force at the call. Tests of the
// renderers compare these records with what the drawing rules ask for.
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/fixedmetrics.h"

namespace fl {

struct CanvasCall {
  enum class Kind { Line, PSet, Circle, Print, PrintRotated, BackColor, Cls };
  Kind Op = Kind::Line;
  // Line: X1, Y1, X2, Y2; PSet: X, Y; Circle: X, Y, Radius; Print: CurrentX, CurrentY;
  // PrintRotated: X, Y.
  std::vector<double> Args;
  Colour Color = 0;  // the colour argument (BackColor: the new background)
  LineForm Form = LineForm::Plain;
  std::string Text;  // Print and PrintRotated
  RotatedFont Rotated;
  // State in force.
  CanvasFont Font;
  Colour ForeColor = 0;
  std::int16_t FillStyle = kFillTransparent;
  Colour FillColor = 0;

  // One readable line, e.g.
  //   Line (10, 20.5)-(30, 20.5) 0x8000000D BF | font "Arial" 8 | fore 0x00000000 | fill 1 0x00000000
  //   Print (10, 20) " 12 " | font "Small Fonts" 6 | fore 0x8000000D | fill 1 0x00000000
  std::string ToString() const;
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int width = 800, int height = 600, const ColourScheme& scheme = ColourScheme::Fixed());

  void SetBackColor(Colour colour) override;
  void Cls() override;
  void Line(double X1, double Y1, double X2, double Y2, Colour colour, LineForm form = LineForm::Plain) override;
  void PSet(double X, double Y, Colour colour) override;
  void Circle(double X, double Y, double Radius, Colour colour) override;
  void Print(std::string_view text) override;
  void PrintRotated(double X, double Y, std::string_view text, const RotatedFont& font) override;

  int ScaleWidth() const override { return width_; }
  int ScaleHeight() const override { return height_; }
  TextMeasurer& Measurer() override { return measurer_; }
  FixedMetricsMeasurer& FixedMeasurer() { return measurer_; }

  const std::vector<CanvasCall>& Calls() const { return calls_; }
  // The calls as readable lines, and all of them joined by newlines.
  std::vector<std::string> Lines() const;
  std::string Text() const;
  void Clear() { calls_.clear(); }

 protected:
  void FillRects(std::span<const PixelRect>, Colour) override {}
  void DrawText(int, int, std::string_view, const CanvasFont&, Colour) override {}
  void DrawRotatedText(int, int, std::string_view, const RotatedFont&, Colour) override {}

 private:
  CanvasCall& Record(CanvasCall::Kind kind, std::vector<double> args, Colour colour);
  int width_;
  int height_;
  FixedMetricsMeasurer measurer_;
  std::vector<CanvasCall> calls_;
};

// "0x8000000D": a colour as the records write it.
std::string ColourText(Colour c);
// The shortest text that reads back as the same double ("20.5", "29.166666666666668", "-3").
std::string CoordinateText(double v);

}  // namespace fl
