#pragma once
// The fixed frame of text on a page of the score: the page sheet, the link line of an imported tab,
// the title and subtitle, a right-hand column with album, artist, author and tempo, a left-hand
// column with the cursor track's name, tuning and capo, and the footer.
//
// Every text comes from the song and is drawn and measured as plain text, exactly as it is. Texts are
// placed by the canvas's own measurer in the font they are printed in, so that what is measured is
// what is printed.
#include <string>
#include <string_view>

#include "render/canvas.h"
#include "render/rendercontext.h"
#include "render/textmeasurer.h"

namespace fl {

// Draws the header block of page PageIndex (0 the first) whose top-left corner is (PageX, PageY), for
// the context's cursor track, with the page size and header places of the context. DrawSheet paints
// the page sheet first; pages after the first show only the sheet, the link line and the footer
// unless the song asks for headers on every page. FooterText is printed as it is. ForPrinter is
// accepted for the callers' sake and changes nothing. The canvas's fill state is as it was
// afterwards. With the context's Regions, records the band of the page's link line there, where a
// press opens the link. IndexError for a cursor track the song does not have.
void DrawSongHeader(Canvas& canvas, const RenderContext& context, int PageX, int PageY, bool ForPrinter,
                    bool DrawSheet, std::string_view FooterText, int PageIndex);

// A white sheet with a one-pixel black frame and a two-pixel black shadow along its right and bottom
// edges, over (X, Y) .. (X + Width + 2, Y + Height + 2).
void DrawShadowedBox(Canvas& canvas, int X, int Y, int Width, int Height);

// Text as it fits in less than MaxWidth pixels in the measurer's font: unchanged when it fits;
// otherwise its longest beginning (whole characters) that fits with "..." after it, followed by
// "..."; the empty text when not even "..." fits (also for MaxWidth 0 or less).
std::string FitCaptionToWidth(const TextMeasurer& measurer, std::string_view Text, int MaxWidth);

// The tempo as the header writes it: at most seven significant digits, '.' as the decimal point, no
// trailing zeros and no exponent ("120", "92.5", "0.0001234568"); "-" for a value that is not finite.
std::string TempoText(float Tempo);

}  // namespace fl
