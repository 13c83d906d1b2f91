#pragma once
// The text forms of values in a document, both ways.
//
// Writing: integers in plain decimal, truth values as "True"/"False", single-precision numbers as
// printf's "%.7G" and double-precision ones as "%.15G" would print them in the C locale ("1E-05"),
// with minus zero written "0". Nothing depends on the user's locale.
//
// Reading is lenient where that costs nothing: blanks around a number, a sign, '.' or ',' as the
// decimal separator, an exponent; an integer field takes a fraction and rounds it half to even, then
// checks the value against its 16 or 32 bits. Truth values read as "True"/"False" in any letter
// case, or as a number (non-zero is true).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "docfile/readfailure.h"
#include "docfile/textbuilder.h"
#include "document/truth.h"

namespace fl {

// A truth value to be written as "True" or "False" (a bare TruthValue is written as a number).
struct AsBoolean {
  TruthValue Value;
};

// Appends the text form of a value. A text goes in as the bytes it is; text values of the song go
// through AppendTextValue, which converts them.
void AppendToDocument(clsAppend& out, std::string_view bytes);
void AppendToDocument(clsAppend& out, char byte);
void AppendToDocument(clsAppend& out, std::int32_t value);  // 16-bit fields promote to this
void AppendToDocument(clsAppend& out, AsBoolean value);
void AppendToDocument(clsAppend& out, float value);
void AppendToDocument(clsAppend& out, double value);

std::string FormatSingle(float value);   // "%.7G", "0" for minus zero
std::string FormatDouble(double value);  // "%.15G", "0" for minus zero

// How often the writer had to change a text value so that the file stays readable.
struct TextReplacements {
  std::size_t AngleBrackets = 0;  // '<' and '>', written as '‹' and '›'
  std::size_t Separators = 0;     // the separator that follows the text in its tag ('|' as '¦', others '?')
  std::size_t Unrepresentable = 0;  // characters that Windows-1252 lacks, written as '?'
  bool Any() const { return AngleBrackets + Separators + Unrepresentable != 0; }
  TextReplacements& operator+=(const TextReplacements& o) {
    AngleBrackets += o.AngleBrackets;
    Separators += o.Separators;
    Unrepresentable += o.Unrepresentable;
    return *this;
  }
  bool operator==(const TextReplacements&) const = default;
};

// Appends a text value of the song (UTF-8) as Windows-1252 bytes. '<' and '>' become 0x8B and 0x9B;
// when the tag follows the text with a separator (separatorAfter, 0 for none or '>'), that separator
// becomes '¦' (for '|') or '?'. Counts into replaced when given.
void AppendTextValue(clsAppend& out, std::string_view utf8, char separatorAfter = 0,
                     TextReplacements* replaced = nullptr);

// A text value read from a document (Windows-1252 bytes) as UTF-8.
std::string ReadTextValue(std::string_view bytes);

// True when the text has a character other than the space: the writers' "is not empty" test for
// most text fields.
bool HasNonBlank(std::string_view text);
// The text without spaces at either end.
std::string_view TrimBlanks(std::string_view text);

// Text with blanks put in front until it is longer than Width.
std::string PadText(std::string_view Text, std::size_t Width);

// The length minus one of the field of CurrentTag that begins at Start (1-based) and ends before
// the next Delimiter: -1 for an empty field. A missing delimiter is a ReadError (MissingSeparator).
std::ptrdiff_t TagValue(std::string_view CurrentTag, std::size_t Start, char Delimiter);

// Conversions of one field; each throws ReadError (NotConvertible or NumberOutOfRange).
std::int16_t ReadInt16(std::string_view field);
std::int32_t ReadInt32(std::string_view field);
float ReadSingle(std::string_view field);
double ReadDouble(std::string_view field);
TruthValue ReadBoolean(std::string_view field);

}  // namespace fl
