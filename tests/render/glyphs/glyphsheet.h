#pragma once
// The catalogue of every glyph kind with the figures it must show, and the sheet that draws each of
// them alone in a cell of its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/pixelcanvas.h"
#include "render/rendercontext.h"

namespace fl::test {

using ContextDraw = std::function<void(Canvas&, const RenderContext&, int X, int Y)>;

struct GlyphEntry {
  std::string Name;
  int Family = 0;  // the sheet starts a new row for each family
  ContextDraw Draw;
  // Dark pixels when drawn in black on white with the fixed colours (for the coloured highlight
  // boxes, the pixels a 50% brightness threshold turns black); -1 for a glyph with a plain line,
  // whose inner pixels are the canvas line's.
  int Dark = -1;
  // The box around everything it draws, as offsets from the anchor, inclusive.
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

const std::vector<GlyphEntry>& Catalogue();

struct SheetCell {
  const GlyphEntry* Entry = nullptr;
  int X = 0, Y = 0, W = 0, H = 0;  // the cell on the sheet
  int AnchorX = 0, AnchorY = 0;
};

struct GlyphSheet {
  int Width = 0;
  int Height = 0;
  std::vector<SheetCell> Cells;
};

GlyphSheet LayOutSheet();

// The sheet's song: line and note colour black.
const Document& SheetSong();
// The sheet's context: the plain highlight box filled as print and export fill it.
RenderContext SheetContext();

// Draws every cell's glyph on a white canvas of the sheet's size.
std::unique_ptr<PixelCanvas> DrawSheet(const GlyphSheet& sheet);

// The index beside the sheet: "name x y w h dark" for each cell without a plain line.
std::string SheetIndex(const GlyphSheet& sheet);

// Pixels darker than half brightness (ITU-R 601 weights) in the region.
int DarkPixels(const PixelCanvas& canvas, int x, int y, int w, int h);
bool IsDark(Colour rgb);

}  // namespace fl::test
