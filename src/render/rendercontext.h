#pragma once
// What every renderer of the score needs besides the canvas it draws on, handed on unchanged from the
// bar renderer down to the smallest symbol: the song being drawn and the few colours that belong to
// the session rather than to the song.
//
// Nothing here is cached. The song's colours (SongInfo.LineColor, SongInfo.BodyFont.Color) are read
// from Doc at the moment a shape is drawn, so a change of them shows in whatever is drawn next.
#include <cstdint>

#include "document/document.h"
#include "document/editstate.h"
#include "render/colourscheme.h"

namespace fl {

class BarLayout;
class LyricIndex;
struct BarFrame;

struct RenderContext {
  // The song whose bars, beats and colours are drawn. Renderers only read it.
  const Document& Doc;

  // Inside of the plain highlight box (DrawHighlightBox): the highlight colour blended into the
  // window background (BlendColors, weight 70). The screen takes the value the main window works
  // out once at start-up from the desktop's colours; print, export and tests work it out from the
  // fixed colour scheme, so that a page looks the same on every desktop.
  Colour ButtonHoverFill = 0;

  // The editing cursor, marked by the per-beat renderers (CursorInTab chooses the staff it is on).
  EditState Edit{};

  // The largest beat spacing a bar is drawn with (the MaxTabX setting).
  std::int16_t MaxTabX = 80;

  // The caller's layout: which bars carry a head, and where the bar renderer leaves the spacing it
  // drew each bar with. The per-beat renderers read the spacing back from here. Without one, the bar
  // renderer draws with a layout of its own that is dropped afterwards.
  BarLayout* Layout = nullptr;

  // The bar being drawn and its place in the row, set by the bar renderer for the renderers of the
  // bar's contents (barframe.h); none outside a bar's drawing.
  const BarFrame* Frame = nullptr;

  // Where the lyric syllables of the beats are found, built once per drawing pass. Without one, the
  // bar renderer makes one for each bar it draws.
  LyricIndex* Lyrics = nullptr;

  // The page as page setup made it, in pixels at 96 per inch: its size (A4 portrait by default), the
  // x at which rows begin (also the song header's right margin), and the unit of the view's rulers
  // (7 centimetres, 5 inches).
  std::int16_t PageWidth = 795;
  std::int16_t PageHeight = 1124;
  std::int16_t PageLeftMargin = 50;
  std::int32_t PageScaleMode = 7;

  // Fixed places of the song header: from the page's top to its lines, from the page's left edge to
  // the track column, and the point size of its detail lines.
  std::int16_t HeaderTopOffset = 54;
  std::int16_t HeaderColumnLeft = 50;
  std::int16_t HeaderDetailFontSize = 9;
};

}  // namespace fl
