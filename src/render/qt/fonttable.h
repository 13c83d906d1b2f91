#pragma once
// The one table that turns the face names of the drawing code into fonts Debian ships, and the
// cache of resolved fonts and their metrics that every QtCanvas shares.
//
// Text is antialiased and unhinted everywhere (QFont::PreferNoHinting), so that a text measures the
// same on screen, in an exported picture and on paper. Sizes are set in pixels (96 per inch), never
// in points, so no device's resolution changes them.
//
// Used on the window thread only.
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

#include "render/textmeasurer.h"

namespace fl {

// The installed family that stands in for a face name, compared ignoring case: "Arial" → Liberation
// Sans; "Times New Roman" → Liberation Serif; "Courier", "Courier New" → Liberation Mono; "Tahoma",
// "Small Fonts", "Trebuchet MS" → DejaVu Sans Condensed; any other face → the installed family of that
// name, else Liberation Sans.
QString FontFamilyFor(std::string_view face);

struct QtFontEntry {
  QFont font;
  QFontMetricsF metrics;
  double ascent = 0;
  double height = 0;  // ascent + descent
  // Advances of texts measured in this font.
  mutable std::unordered_map<std::string, double> widths;
};

// The resolved font of a canvas font, with its metrics (cached).
const QtFontEntry& FontEntryFor(const CanvasFont& font);

// The advance of a UTF-8 text in a resolved font (cached).
double TextAdvance(const QtFontEntry& entry, std::string_view text);

// A font of the drawing code as a QFont: family from the table, pixel size FontPixelSize(Size),
// bold, italic, underline, strikethrough, no hinting.
QFont MakeQFont(const CanvasFont& font);

}  // namespace fl
