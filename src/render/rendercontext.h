#pragma once
// What every renderer of the score needs besides the canvas it draws on, handed on unchanged from the
// bar renderer down to the smallest symbol: the song being drawn and the few colours that belong to
// the session rather than to the song.
//
// Nothing here is cached. The song's colours (SongInfo.LineColor, SongInfo.BodyFont.Color) are read
// from Doc at the moment a shape is drawn, so a change of them shows in whatever is drawn next.
#include "document/document.h"
#include "render/colourscheme.h"

namespace fl {

struct RenderContext {
  // The song whose bars, beats and colours are drawn. Renderers only read it.
  const Document& Doc;

  // Inside of the plain highlight box (DrawHighlightBox): the highlight colour blended into the
  // window background (BlendColors, weight 70). The screen takes the value the main window works
  // out once at start-up from the desktop's colours; print, export and tests work it out from the
  // fixed colour scheme, so that a page looks the same on every desktop.
  Colour ButtonHoverFill = 0;
};

}  // namespace fl
