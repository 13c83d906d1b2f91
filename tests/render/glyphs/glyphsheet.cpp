/*
 * Builds the catalogue of glyph entries once, on first use. Each entry pairs a drawing callback
 * with its expected dark-pixel count and its inclusive extent around the anchor. LayOutSheet
 * places the entries in catalogue order into padded cells, starting a new row when the family
 * changes or the row would pass the sheet width. Each cell keeps a pointer into the static
 * catalogue. DrawSheet then draws every cell at its anchor with SheetContext, the same context the
 * figure tests use. SheetIndex lists each cell that has a dark count.
 */
#include "glyphsheet.h"

#include <algorithm>

#include "render/glyphs/glyphs.h"

namespace fl::test {

namespace {

constexpr Colour kBlack = 0x000000;

// BlendColors of the fixed highlight (0x0078D7 as red, green, blue) into the fixed window colour
// (white) with weight 70: (c * 70 + 255 * 185) / 255 per channel, rounded.
constexpr Colour kFixedButtonHoverFill = RGBColour(185, 218, 244);

// LayOutSheet breaks the row whenever the family changes, so entries of one family must be
// consecutive to share rows.
enum Family { kClefs, kFlagsUp, kFlagsDown, kNotes, kRests, kHeads, kMarkers, kTies, kTechniques, kFingers };

// Fields go in the order GlyphEntry declares them.
GlyphEntry Entry(std::string name, int family, ContextDraw draw, int dark, int left, int top, int right, int bottom) {
  return GlyphEntry{std::move(name), family, std::move(draw), dark, left, top, right, bottom};
}

// Glyphs that draw in the colour they are given.
ContextDraw InBlack(void (*draw)(Canvas&, int, int, int, Colour), int kind) {
  // The context is ignored; the glyph kind and black are passed straight to the drawing function.
  return [draw, kind](Canvas& c, const RenderContext&, int x, int y) { draw(c, x, y, kind, kBlack); };
}

// The push order here is the order of the cells on the sheet and of the lines in the index.
std::vector<GlyphEntry> MakeCatalogue() {
  std::vector<GlyphEntry> g;
  g.push_back(Entry("clef-treble", kClefs, InBlack(DrawClef, 1), 245, 0, 0, 17, 47));
  g.push_back(Entry("clef-bass", kClefs, InBlack(DrawClef, 2), 115, 0, 0, 16, 21));
  g.push_back(Entry("clef-percussion", kClefs, InBlack(DrawClef, 8), 90, 4, 12, 10, 32));

  struct Flag {
    int kind, dark, right, bottom;
  };
  // Odd kinds are the up flags and even kinds the down flags (see the family choice below);
  // listing all odd kinds first keeps each family in one run.
  constexpr Flag kFlags[] = {{1, 29, 6, 18}, {3, 33, 5, 19}, {5, 48, 5, 24}, {7, 59, 5, 25},
                             {2, 24, 5, 16}, {4, 29, 4, 18}, {6, 48, 5, 24}, {8, 61, 5, 28}};
  for (const Flag& f : kFlags) {
    g.push_back(Entry("flags-" + std::to_string(f.kind), f.kind % 2 ? kFlagsUp : kFlagsDown,
                      InBlack(DrawNoteFlags, f.kind), f.dark, 0, 0, f.right, f.bottom));
  }

  // The whole note uses kind 3 and the half note uses kind 1; these are the kind values
  // DrawNoteHeadGlyph takes, not their order here.
  g.push_back(Entry("note-whole", kNotes, InBlack(DrawNoteHeadGlyph, 3), 35, 0, 0, 10, 5));
  g.push_back(Entry("note-half", kNotes, InBlack(DrawNoteHeadGlyph, 1), 58, 0, 0, 8, 28));
  g.push_back(Entry("note-quarter", kNotes, InBlack(DrawNoteHeadGlyph, 4), 77, 0, 0, 8, 28));
  g.push_back(Entry("icon-eighth", kNotes, InBlack(DrawNoteValueIcon, 1), 101, 0, 0, 14, 28));
  g.push_back(Entry("icon-sixteenth", kNotes, InBlack(DrawNoteValueIcon, 3), 106, 0, 0, 13, 28));
  g.push_back(Entry("icon-thirty-second", kNotes, InBlack(DrawNoteValueIcon, 5), 119, 0, 0, 13, 28));
  g.push_back(Entry("icon-sixty-fourth", kNotes, InBlack(DrawNoteValueIcon, 7), 128, 0, 0, 13, 28));

  g.push_back(Entry("rest-whole", kRests, InBlack(DrawRest, 1), 45, 0, 5, 8, 9));
  g.push_back(Entry("rest-half", kRests, InBlack(DrawRest, 2), 45, 0, 9, 8, 13));
  g.push_back(Entry("rest-quarter", kRests, InBlack(DrawRest, 3), 47, 0, 0, 5, 17));
  // The eighth rest and the shorter rests have no dark count, so the figure test skips their pixel
  // count and the index leaves them out.
  g.push_back(Entry("rest-eighth", kRests, InBlack(DrawRest, 4), -1, 3, 0, 8, 16));
  g.push_back(Entry("rest-sixteenth", kRests, InBlack(DrawRest, 5), -1, 2, 0, 8, 16));
  g.push_back(Entry("rest-thirty-second", kRests, InBlack(DrawRest, 6), -1, 1, 0, 8, 16));
  g.push_back(Entry("rest-sixty-fourth", kRests, InBlack(DrawRest, 7), -1, 0, 0, 8, 16));

  g.push_back(Entry("sharp", kHeads, InBlack(DrawAccidental, 1), 42, 0, 0, 4, 15));
  g.push_back(Entry("flat", kHeads, InBlack(DrawAccidental, 2), 17, 0, 0, 3, 9));
  g.push_back(Entry("natural", kHeads, InBlack(DrawAccidental, 3), 32, 0, 0, 3, 16));
  g.push_back(Entry(
      "head-hollow", kHeads, [](Canvas& c, const RenderContext&, int x, int y) { DrawNoteHead(c, x, y, true, kBlack); },
      30, 0, 0, 7, 6));
  g.push_back(Entry(
      "head-filled", kHeads,
      [](Canvas& c, const RenderContext&, int x, int y) { DrawNoteHead(c, x, y, false, kBlack); }, 48, 0, 0, 7, 6));
  // Three 13-pixel lines each.
  g.push_back(Entry(
      "ledger-above-2", kHeads,
      [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawLedgerLinesAbove(2, c, ctx, x, y); }, 39, 0, -21,
      12, -7));
  // Three lines at rows 0, 7 and 14, each 13 pixels wide (columns 0 to 12), give 39 dark pixels.
  g.push_back(Entry(
      "ledger-below-3", kHeads,
      [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawLedgerLinesBelow(3, c, ctx, x, y); }, 39, 0, 0, 12,
      14));

  // The up stroke reaches one row above the anchor and starts at column 2; it has no dark count.
  g.push_back(Entry(
      "stroke-up", kMarkers,
      [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawStrokeArrow(c, ctx, true, x, y); }, -1, 2, -1, 10,
      12));
  g.push_back(Entry(
      "stroke-down", kMarkers,
      [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawStrokeArrow(c, ctx, false, x, y); }, 80, 0, 0, 10,
      12));
  // A 15 x 9 box: the frame ring of 44 pixels is dark, the light fills are not; the red one is dark
  // all through.
  using BoxDraw = void (*)(Canvas&, const RenderContext&, int, int, int, int);
  struct Box {
    const char* name;
    BoxDraw draw;
    int dark;
  };
  const Box boxes[] = {{"highlight", DrawHighlightBox, 44},
                       {"highlight-green", DrawHighlightBoxGreen, 44},
                       {"highlight-red", DrawHighlightBoxRed, 135},
                       {"highlight-yellow", DrawHighlightBoxYellow, 44}};
  // Width 14 and height 8 are inclusive offsets, so each box covers 15 x 9 pixels; the lambda
  // captures the function pointer, not the Box.
  for (const Box& b : boxes) {
    g.push_back(Entry(
        b.name, kMarkers,
        [draw = b.draw](Canvas& c, const RenderContext& ctx, int x, int y) { draw(c, ctx, x, y, 14, 8); }, b.dark, 0,
        0, 14, 8));
  }

  g.push_back(Entry(
      "tie-10", kTies, [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawTie(c, ctx, x, y, 10); }, 17, 0, 0,
      16, 2));
  g.push_back(Entry(
      "tie-0", kTies, [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawTie(c, ctx, x, y, 0); }, 15, 0, 0, 7,
      2));
  g.push_back(Entry(
      "trill", kTies, [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawTrillSign(c, ctx, x, y); }, 30, 0, 0,
      18, 7));

  struct Technique {
    const char* name;
    int code, dark, right, bottom;
  };
  constexpr Technique kTechniqueList[] = {
      {"vibrato", 1, 30, 17, 2},  {"wide-vibrato", 2, 26, 17, 4}, {"palm-mute", 3, 32, 12, 8},
      {"tapping", 4, 12, 6, 6},   {"slapping", 5, 13, 6, 6},      {"popping", 6, 16, 6, 6},
      {"fade-in", 7, -1, 7, 6},
  };
  // Fade-in has no dark count; every other technique sits in the box from the anchor to its right
  // and bottom.
  for (const Technique& t : kTechniqueList) {
    g.push_back(Entry(
        t.name, kTechniques,
        [code = t.code](Canvas& c, const RenderContext& ctx, int x, int y) { DrawChordTechnique(c, ctx, x, y, code); },
        t.dark, 0, 0, t.right, t.bottom));
  }

  struct Finger {
    const char* name;
    bool left;
    int code, dark, right;
  };
  constexpr Finger kFingerList[] = {
      {"left-T", true, 1, 37, 7},   {"left-1", true, 2, 34, 7},   {"left-2", true, 3, 39, 7},
      {"left-3", true, 4, 39, 7},   {"left-4", true, 5, 38, 7},   {"left-empty", true, 6, 28, 7},
      {"right-T", false, 1, 9, 4},  {"right-I", false, 2, 9, 2},  {"right-M", false, 3, 17, 4},
      {"right-A", false, 4, 12, 3}, {"right-O", false, 5, 10, 3},
  };
  // Left-hand marks are the 11 x 11 ring drawn from X - 3, so they span -3 to 7 across and 0 to 10
  // down; right-hand marks span rows 0 to 4.
  for (const Finger& f : kFingerList) {
    g.push_back(Entry(
        f.name, kFingers,
        [left = f.left, code = f.code](Canvas& c, const RenderContext& ctx, int x, int y) {
          if (left) {
            DrawLeftHandFingering(c, ctx, x, y, code);
          } else {
            DrawRightHandFingering(c, ctx, x, y, code);
          }
        },
        f.dark, f.left ? -3 : 0, 0, f.right, f.left ? 10 : 4));
  }
  return g;
}

constexpr int kSheetWidth = 400;  // rows wrap before this
constexpr int kMargin = 4;   // around the sheet
constexpr int kPadding = 2;  // around a glyph inside its cell
constexpr int kGap = 4;      // between cells

}  // namespace

// The function-local static is built on the first call only and never changes, so the Entry
// pointers in sheet cells stay valid.
const std::vector<GlyphEntry>& Catalogue() {
  static const std::vector<GlyphEntry> catalogue = MakeCatalogue();
  return catalogue;
}

// Example: the treble clef spans 0..17 x 0..47, giving a cell of 22 x 52 at (4, 4) with its anchor
// at (6, 6). The next cell starts at x = 30. A glyph with a positive Left, such as the percussion
// clef, gets an anchor moved left so that its ink still starts kPadding inside the cell.
GlyphSheet LayOutSheet() {
  GlyphSheet sheet;
  int x = kMargin, y = kMargin, rowHeight = 0, widest = 0;
  int family = -1;
  for (const GlyphEntry& e : Catalogue()) {
    const int w = e.Right - e.Left + 1 + 2 * kPadding;
    const int h = e.Bottom - e.Top + 1 + 2 * kPadding;
    // The family of -1 marks the first entry, which never breaks the row.
    if (family != -1 && (e.Family != family || x + w > kSheetWidth - kMargin)) {
      x = kMargin;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    family = e.Family;
    SheetCell cell;
    cell.Entry = &e;
    cell.X = x;
    cell.Y = y;
    cell.W = w;
    cell.H = h;
    cell.AnchorX = x + kPadding - e.Left;
    cell.AnchorY = y + kPadding - e.Top;
    sheet.Cells.push_back(cell);
    x += w + kGap;
    // x - kGap is the right edge of the cell just placed.
    widest = std::max(widest, x - kGap);
    rowHeight = std::max(rowHeight, h);
  }
  // The bottom is the last row's top plus its tallest cell, then the margin.
  sheet.Width = widest + kMargin;
  sheet.Height = y + rowHeight + kMargin;
  return sheet;
}

const Document& SheetSong() {
  // Built once; only the line and note colours are set.
  static const Document song = [] {
    Document d;
    d.Info.LineColor = static_cast<std::int32_t>(kBlack);
    d.Info.BodyFont.Color = static_cast<std::int32_t>(kBlack);
    return d;
  }();
  return song;
}

RenderContext SheetContext() { return RenderContext{SheetSong(), kFixedButtonHoverFill}; }

std::unique_ptr<PixelCanvas> DrawSheet(const GlyphSheet& sheet) {
  // A white ground means that only drawn pixels can count as dark.
  auto canvas = std::make_unique<PixelCanvas>(sheet.Width, sheet.Height, 0xFFFFFF);
  const RenderContext context = SheetContext();
  for (const SheetCell& cell : sheet.Cells) cell.Entry->Draw(*canvas, context, cell.AnchorX, cell.AnchorY);
  return canvas;
}

std::string SheetIndex(const GlyphSheet& sheet) {
  std::string s;
  for (const SheetCell& cell : sheet.Cells) {
    // Entries without a dark count are left out of the index.
    if (cell.Entry->Dark < 0) continue;
    s += cell.Entry->Name + ' ' + std::to_string(cell.X) + ' ' + std::to_string(cell.Y) + ' ' +
         std::to_string(cell.W) + ' ' + std::to_string(cell.H) + ' ' + std::to_string(cell.Entry->Dark) + '\n';
  }
  return s;
}

// The weights sum to 1000, so 127500 is half brightness (127.5) scaled by 1000. The hover fill
// (185, 218, 244), for example, gives 55315 + 127966 + 27816 = 211097, which is not dark.
bool IsDark(Colour rgb) { return 299 * RedOf(rgb) + 587 * GreenOf(rgb) + 114 * BlueOf(rgb) < 127500; }

// Counts the w x h region whose top-left corner is (x, y), in canvas coordinates.
int DarkPixels(const PixelCanvas& canvas, int x, int y, int w, int h) {
  int n = 0;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) n += IsDark(canvas.PixelAt(col, row)) ? 1 : 0;
  }
  return n;
}

}  // namespace fl::test
