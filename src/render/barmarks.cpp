/*
 * Draws a song's navigation marks over a bar. DrawBarMarks reads the bar's BarInfo flags and the
 * head width the context's layout implies, then calls DrawCodaMarks once per set flag: segno and
 * coda after the head, "To Coda" and "D.S. Al Coda" at the bar's right edge. The signs are built
 * from tables of horizontal runs in the note colour, and the GoTo flag from a table of
 * fixed-colour boxes. NextBarHasCoda decides how high the "D.S. Al Coda" text stands.
 */
#include "render/barmarks.h"

#include <array>
#include <cstddef>

#include "common/helpers.h"
#include "document/access.h"
#include "render/barhead.h"
#include "render/barlayout.h"

namespace fl {

namespace {

// One horizontal run of a sign: row Row below the anchor, from column From to column To right of
// it.
struct Span {
  int Row, From, To;
};

// The declared count must equal the entries listed: fewer entries leave zero runs that draw a
// point at the anchor, and more do not compile.
constexpr std::array<Span, 35> kSegno = {{
    {0, 5, 5},   {1, 3, 7},   {1, 11, 12}, {2, 2, 3},   {2, 5, 7},   {2, 10, 11}, {3, 2, 3},   {3, 6, 7},
    {3, 10, 10}, {4, 2, 3},   {4, 9, 10},  {5, 2, 5},   {5, 8, 9},   {5, 11, 12}, {6, 3, 9},   {6, 11, 13},
    {7, 4, 8},   {7, 12, 12}, {8, 5, 10},  {9, 2, 3},   {9, 6, 11},  {10, 2, 6},  {10, 9, 12}, {11, 4, 5},
    {11, 10, 12}, {12, 4, 5}, {12, 7, 8},  {12, 11, 12}, {13, 3, 4}, {13, 7, 9},  {13, 11, 12}, {14, 3, 3},
    {14, 7, 11}, {15, 2, 3},  {15, 8, 10},
}};

// Same layout and count rule as kSegno, drawn at the same anchor by DrawSpans.
constexpr std::array<Span, 29> kCoda = {{
    {2, 7, 7},   {3, 6, 8},   {4, 5, 5},   {4, 7, 7},   {4, 9, 9},   {5, 4, 4},   {5, 7, 7},   {5, 10, 10},
    {6, 4, 4},   {6, 7, 7},   {6, 10, 10}, {7, 3, 4},   {7, 7, 7},   {7, 10, 11}, {8, 2, 12},  {9, 3, 4},
    {9, 7, 7},   {9, 10, 11}, {10, 4, 4},  {10, 7, 7},  {10, 10, 10}, {11, 4, 4}, {11, 7, 7},  {11, 10, 10},
    {12, 5, 5},  {12, 7, 7},  {12, 9, 9},  {13, 6, 8},  {14, 7, 7},
}};

// One run of the GoTo flag: a column range, a row range, and its colour.
struct FlagRun {
  // X1 .. X2 are columns and Y1 .. Y2 rows, as offsets from the flag's top-left corner; Red, Green
  // and Blue go to RGBColour unchanged.
  int X1, X2, Y1, Y2;
  int Red, Green, Blue;
};

// Every run carries its own fixed colour, so the flag looks the same whatever the song's colours
// are.
constexpr std::array<FlagRun, 55> kGotoFlag = {{
    {0, 0, 0, 0, 228, 227, 226},     {0, 0, 1, 1, 156, 149, 147},     {0, 0, 2, 21, 164, 158, 156},
    {0, 0, 22, 22, 157, 150, 148},   {0, 0, 23, 23, 192, 188, 187},   {1, 1, 0, 0, 206, 203, 202},
    {1, 1, 1, 1, 87, 71, 64},        {1, 1, 2, 2, 104, 87, 77},       {1, 1, 3, 5, 103, 86, 76},
    {1, 1, 6, 6, 104, 87, 77},       {1, 1, 7, 7, 100, 86, 79},       {1, 1, 8, 8, 92, 80, 75},
    {1, 1, 9, 21, 93, 81, 76},       {1, 1, 22, 22, 80, 67, 62},      {1, 1, 23, 23, 143, 135, 131},
    {2, 2, 1, 1, 71, 105, 146},      {2, 2, 2, 2, 38, 128, 220},      {2, 2, 3, 3, 60, 143, 226},
    {2, 2, 4, 4, 59, 142, 225},      {2, 2, 5, 5, 60, 144, 228},      {2, 2, 6, 6, 34, 119, 204},
    {2, 2, 7, 7, 109, 132, 156},     {2, 2, 8, 8, 255, 249, 241},     {2, 2, 9, 23, 226, 225, 225},
    {3, 3, 1, 1, 187, 202, 217},     {3, 3, 2, 2, 25, 116, 207},      {3, 3, 3, 6, 17, 141, 255},
    {3, 3, 7, 7, 25, 110, 194},      {3, 3, 8, 8, 217, 225, 232},     {4, 4, 2, 2, 147, 163, 184},
    {4, 4, 3, 3, 0, 81, 191},        {4, 4, 4, 7, 0, 115, 232},       {4, 4, 8, 8, 41, 98, 160},
    {5, 6, 3, 3, 44, 104, 163},      {5, 6, 4, 7, 0, 92, 197},        {5, 6, 8, 8, 0, 76, 172},
    {5, 6, 9, 9, 147, 171, 194},     {7, 7, 2, 2, 149, 168, 190},     {7, 7, 3, 3, 0, 82, 190},
    {8, 8, 2, 2, 0, 82, 190},        {9, 9, 3, 3, 0, 82, 190},        {7, 7, 4, 7, 0, 117, 232},
    {7, 7, 8, 8, 41, 103, 164},      {8, 8, 3, 6, 5, 136, 255},       {8, 8, 1, 1, 235, 234, 233},
    {9, 9, 9, 9, 235, 234, 233},     {8, 8, 7, 7, 0, 92, 194},        {8, 8, 8, 8, 198, 206, 214},
    {9, 9, 4, 6, 0, 87, 199},        {9, 9, 2, 2, 132, 167, 201},     {10, 10, 4, 8, 132, 167, 201},
    {10, 10, 3, 3, 169, 186, 203},   {10, 10, 9, 9, 198, 211, 224},   {9, 9, 7, 7, 0, 74, 182},
    {9, 9, 8, 8, 50, 98, 152},
}};

// Templated on the array size so the segno and coda tables, of different lengths, share one loop.
template <std::size_t N>
void DrawSpans(Canvas& canvas, int X, int Y, const std::array<Span, N>& spans, Colour colour) {
  for (const Span& s : spans) {
    canvas.Line(X + s.From, Y + s.Row, X + s.To, Y + s.Row, colour, LineForm::FilledBox);
  }
}

}  // namespace

void DrawBarMarks(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
                  int Width) {
  // The marks come from the bar index alone, so each track's row draws the same marks for that
  // bar.
  const BarInfo& info = BarInfoAt(context.Doc, Bar);
  // Without a layout the bar counts as not beginning a row, so H is the head of a bar inside a
  // row, 0 unless its key or time changes.
  const int H = BarHeadWidth(context.Doc, Track, Bar, context.Layout && context.Layout->RowStart(Track, Bar));
  // Start-of-bar signs are anchored 8 left of the head's end and 36 above the row's top. With the
  // segno's runs at columns 2 .. 13, it covers X + H - 6 .. X + H + 5.
  if (IsTrue(info.Segno)) DrawCodaMarks(canvas, context, X + H - 8, Y - 36, false, false, true, false);
  if (IsTrue(info.DSAlCoda)) {
    // Raised to Y - 52 when the next bar carries a coda sign, which that bar draws at Y - 36 near
    // its own left edge.
    const int y = NextBarHasCoda(context.Doc, Bar) ? Y - 52 : Y - 36;
    DrawCodaMarks(canvas, context, X + Width - 8, y, false, true, false, false);
  }
  if (IsTrue(info.Coda)) DrawCodaMarks(canvas, context, X + H - 8, Y - 36, true, false, false, false);
  // Same anchor as D.S. Al Coda at the bar's right edge; the text starts 30 left of the anchor, at
  // X + Width - 38.
  if (IsTrue(info.ToCoda)) DrawCodaMarks(canvas, context, X + Width - 8, Y - 36, false, false, false, true);
}

// Bars are counted on track 0. With no tracks, or an empty track 0 (lastBar becomes -1 in long),
// the answer is false, as it is past the last bar or past BarInfos.
bool NextBarHasCoda(const Document& doc, std::int16_t Bar) {
  if (doc.Tracks.empty()) return false;
  const long next = static_cast<long>(Bar) + 1;
  const long lastBar = static_cast<long>(doc.Tracks.front().Bars.size()) - 1;
  if (next > lastBar || next < 0 || static_cast<std::size_t>(next) >= doc.BarInfos.size()) return false;
  return IsTrue(doc.BarInfos[static_cast<std::size_t>(next)].Coda);
}

void DrawCodaMarks(Canvas& canvas, const RenderContext& context, int X, int Y, bool Coda, bool DSAlCoda, bool Segno,
                   bool ToCoda) {
  // The body font's colour is cast to Colour and used for the texts and for both signs.
  const Colour note = static_cast<Colour>(context.Doc.Info.BodyFont.Color);
  if (DSAlCoda) {
    // Each text sets its font itself, so either can be drawn without the other.
    SetFont(canvas, false, true, "Arial", 8, false, note);
    SetCurrentXY(canvas, X - 50, Y);
    canvas.Print("D.S. Al Coda");
  }
  if (ToCoda) {
    SetFont(canvas, false, true, "Arial", 8, false, note);
    SetCurrentXY(canvas, X - 30, Y);
    canvas.Print("To Coda");
  }
  // The signs come after the texts, at the same anchor, so a call with several flags set stacks
  // them all on one point.
  if (Segno) DrawSpans(canvas, X, Y, kSegno, note);
  if (Coda) DrawSpans(canvas, X, Y, kCoda, note);
}

void DrawGotoPointMarker(Canvas& canvas, const RenderContext& context, int X, int Y, std::string_view Name) {
  // Each run goes to canvas.Line as a FilledBox from (X + X1, Y + Y1) to (X + X2, Y + Y2) in its
  // own colour, in table order.
  for (const FlagRun& r : kGotoFlag) {
    canvas.Line(X + r.X1, Y + r.Y1, X + r.X2, Y + r.Y2, RGBColour(r.Red, r.Green, r.Blue), LineForm::FilledBox);
  }
  // The name starts 4 right of the corner and 15 down, in the line colour, not in the note colour
  // of the other marks.
  SetCurrentXY(canvas, X + 4, Y + 15);
  SetFont(canvas, false, true, "Arial", 7, false, static_cast<Colour>(context.Doc.Info.LineColor));
  canvas.Print(Name);
}

}  // namespace fl
