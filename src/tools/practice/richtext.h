#pragma once
// Rich text as the lessons are written: the text of an RTF file with its paragraphs and the
// character formats a lesson uses (bold, italic, underline, font, size, colour, alignment).
// Pictures, tables, fields and every other destination are passed over; the text around them
// stays.
#include <string>
#include <string_view>
#include <vector>

#include "render/colourscheme.h"

namespace fl {

struct RichRun {
  std::string Text;  // UTF-8
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  std::string FontName;  // empty: the box's font
  double PointSize = 0;  // 0: the box's size
  bool HasColour = false;
  Colour Color = 0;  // 0x00BBGGRR
  bool operator==(const RichRun&) const = default;
};

enum class RichAlignment { Left, Center, Right, Justify };

struct RichParagraph {
  RichAlignment Alignment = RichAlignment::Left;
  std::vector<RichRun> Runs;
  bool operator==(const RichParagraph&) const = default;
};

struct RichDocument {
  std::vector<RichParagraph> Paragraphs;
  // All the text, paragraphs joined by '\n'.
  std::string PlainText() const;
};

// True when the bytes begin as an RTF file does ("{\rtf", blanks before it allowed).
bool LooksLikeRtf(std::string_view bytes);

// Reads RTF. Characters beyond ASCII come from \'hh (Windows-1252) or \uN. A file that is not RTF
// gives false with the reason; unbalanced braces are forgiven (the text read so far stands).
bool ReadRtf(std::string_view bytes, RichDocument& document, std::string& error);

// A plain-text file as one left-aligned run per line.
RichDocument PlainTextDocument(std::string_view text);

}  // namespace fl
