#pragma once
// Number texts of the song: fret texts, pitch texts, and the numbers kept as text in the settings.
//
// One reader and one writer serve the whole program, so that a text that counts as a number always
// converts, and every text the program writes reads back as the value it wrote. Neither depends on
// the user's locale: a fraction may be written with '.' or ',' and is always written with '.'.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

// The value of a number text, or nothing when the text is not wholly a number. A number is an
// optional sign ('+' or '-') and decimal digits, optionally with a fraction after '.' or ',' (at
// least one digit in all: "7", "-3", "07", "7.5", "7,5", ".5", "7."), with blanks (spaces, tabs)
// allowed around it. No exponent, digit grouping, hex, infinity or NaN; a value too large for a
// double is not a number either.
std::optional<double> ParseNumber(std::string_view text);

// True when ParseNumber gives a value.
inline bool IsNumberText(std::string_view text) { return ParseNumber(text).has_value(); }

// The text of a value: a whole value without fraction ("67", "-3"), any other value rounded to 15
// significant digits, without trailing zeros and without exponent ("71.5"); always '.', never a
// leading blank, and "0" for minus zero. ParseNumber of the text gives back exactly the value the
// text stands for.
std::string FormatNumber(double value);

// The nearest whole number, an exact half going to the even neighbour, or nothing when it does not
// fit the type (or the value is not finite).
std::optional<std::int16_t> RoundToInt16(double value);
std::optional<std::int32_t> RoundToInt32(double value);

// As RoundToInt16, but a value that does not fit is an OverflowError.
std::int16_t ToInt16(double value);

// A stored truth value: "True" or "False" in any letter case, or a number (0 false, any other
// value true), blanks around allowed. Nothing for any other text.
std::optional<bool> ParseTruth(std::string_view text);

// The character tests of the number readers, shared by every reader of number texts.
namespace numbertext {

// A blank around a number: a space or a tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without blanks at either end.
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// True when a and b differ at most in the letter case of 'A'..'Z'.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace numbertext

}  // namespace fl
