/*
 * Turns song values into document text and back. Writers append to a clsAppend: AppendWhole takes
 * whole numbers, AppendFloating the rest, and AppendTextValue song text. Each numeric reader first
 * tries a fast path for the writer's plain digits. Otherwise it runs NormalizeNumber and
 * std::from_chars and throws ReadError. The thread_local scratch strings keep their capacity from
 * one field to the next.
 */
#include "docfile/values.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "common/windows1252.h"
#include "document/numbers.h"

namespace fl {
namespace {

using numbertext::EqualsIgnoringCase;
using numbertext::IsDigit;

// Checks the number grammar on a trimmed text and writes the form that std::from_chars reads into
// out: no '+', '.' as the separator. Infinity and NaN pass only when allowSpecial is set (the
// floating-point fields, whose writer prints them as "INF" and "NAN").
bool NormalizeNumber(std::string_view s, bool allowSpecial, std::string& out) {
  out.clear();
  std::size_t i = 0;
  // A '+' is dropped because std::from_chars rejects it, while a '-' is kept.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') out.push_back('-');
    ++i;
  }
  const std::string_view rest = s.substr(i);
  // Checked after the sign, so "-inf" passes and keeps its '-'.
  if (allowSpecial && (EqualsIgnoringCase(rest, "inf") || EqualsIgnoringCase(rest, "infinity") ||
                       EqualsIgnoringCase(rest, "nan"))) {
    out.append(rest);
    return true;
  }
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) out.push_back(s[i++]), ++digits;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    out.push_back('.');
    ++i;
    while (i < s.size() && IsDigit(s[i])) out.push_back(s[i++]), ++digits;
  }
  // Integer and fraction digits count together, so ".5" and "5." pass but a lone "." does not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out.push_back(s[i++]);
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) out.push_back(s[i++]), ++expDigits;
    if (expDigits == 0) return false;
  }
  // Leftovers such as "1.5.2" or an inner blank fail the whole text.
  return i == s.size();
}

template <typename Float>
Float ParseFloating(std::string_view field) {
  // The writer's whole numbers go the short way.
  if (!field.empty() && field.size() <= 15) {
    // At most 15 characters of an optional '-' and digits always fit std::int64_t. A lone "-",
    // blanks, '+', separators or exponents take the full grammar instead.
    std::size_t i = field[0] == '-' ? 1 : 0;
    bool digits = i < field.size();
    for (std::size_t k = i; k < field.size() && digits; ++k) digits = IsDigit(field[k]);
    if (digits) {
      std::int64_t v = 0;
      std::from_chars(field.data() + i, field.data() + field.size(), v);
      // Integer -0 is plain 0, so a written "-0" gets its sign back here.
      if (i == 1 && v == 0) return -Float{0};
      return static_cast<Float>(i == 1 ? -v : v);
    }
  }
  thread_local std::string buf;
  if (!NormalizeNumber(numbertext::TrimBlanks(field), true, buf)) throw ReadError(ReadFailure::NotConvertible);
  Float value{};
  const auto r = std::from_chars(buf.data(), buf.data() + buf.size(), value);
  // Example: "1e40" is out of range for a float and is not read as infinity.
  if (r.ec == std::errc::result_out_of_range) throw ReadError(ReadFailure::NumberOutOfRange);
  if (r.ec != std::errc() || r.ptr != buf.data() + buf.size()) throw ReadError(ReadFailure::NotConvertible);
  return value;
}

template <typename Int>
Int ParseInteger(std::string_view field) {
  // Blanks are trimmed before the fast path, unlike ParseFloating, so " 42 " takes it too.
  const std::string_view s = numbertext::TrimBlanks(field);
  // The writer's own form, plain decimal digits, goes the short way.
  std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  const std::size_t digitCount = s.size() - i;
  // Up to 18 digits always fit std::int64_t, so only the range check against Int can fail, as
  // "40000" does for ReadInt16.
  if (digitCount > 0 && digitCount <= 18) {
    bool allDigits = true;
    for (std::size_t k = i; k < s.size(); ++k) allDigits = allDigits && IsDigit(s[k]);
    if (allDigits) {
      std::int64_t v = 0;
      std::from_chars(s.data() + i, s.data() + s.size(), v);
      // Tests s[0] because i is also 1 for a '+'.
      if (s[0] == '-') v = -v;
      if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        throw ReadError(ReadFailure::NumberOutOfRange);
      return static_cast<Int>(v);
    }
  }
  thread_local std::string buf;
  // Fractions, exponents, commas and longer digit runs go through the grammar without INF or NAN
  // and are read as a double.
  if (!NormalizeNumber(s, false, buf)) throw ReadError(ReadFailure::NotConvertible);
  double d = 0;
  const auto r = std::from_chars(buf.data(), buf.data() + buf.size(), d);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to be told from zero rounds to zero; too large is out of range.
    const bool tiny = buf.find("e-") != std::string::npos;
    if (!tiny) throw ReadError(ReadFailure::NumberOutOfRange);
    d = 0;
  } else if (r.ec != std::errc() || r.ptr != buf.data() + buf.size()) {
    throw ReadError(ReadFailure::NotConvertible);
  }
  const double rounded = std::nearbyint(d);  // the default rounding mode: half to even
  // Example: "2.5" gives 2, "3,5" gives 4, and "32767.6" gives 32768, which is out of range for
  // ReadInt16.
  if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
    throw ReadError(ReadFailure::NumberOutOfRange);
  return static_cast<Int>(rounded);
}

// Decimal digits of a whole number, without the library's general machinery: the writer puts out
// millions of small numbers.
void AppendWhole(clsAppend& out, std::int64_t value) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  // Negating in unsigned arithmetic handles the most negative int64 without overflow.
  std::uint64_t v = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // Digits fill the buffer from its end backwards, so -305 writes 5, 0, 3, then '-'.
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) *--p = '-';
  out.SConcat(std::string_view(p, static_cast<std::size_t>(end - p)));
}

void AppendFloating(clsAppend& out, double value, int precision) {
  // A whole number of no more digits than the precision prints as an integer; that is most curve
  // points, and minus zero too, which is written "0".
  const double limit = precision == 7 ? 1e7 : 1e15;
  if (std::fabs(value) < limit) {
    const auto whole = static_cast<std::int64_t>(value);
    // The cast truncates, so the round trip holds only for whole values: 2.0 passes, 2.5 does not.
    if (static_cast<double>(whole) == value) {
      AppendWhole(out, whole);
      return;
    }
  }
  if (std::isnan(value)) {
    out.SConcat("NAN");
    return;
  }
  if (std::isinf(value)) {
    out.SConcat(value < 0 ? std::string_view("-INF") : std::string_view("INF"));
    return;
  }
  char buf[64];
  // General format with this precision chooses fixed or exponent form and drops trailing zeros, as
  // %G does.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  // to_chars writes a lower-case 'e', while the document uses 'E'.
  for (char* p = buf; p != r.ptr; ++p)
    if (*p == 'e') *p = 'E';
  out.SConcat(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

constexpr char kOpenAngleReplacement = '\x8B';   // '‹'
constexpr char kCloseAngleReplacement = '\x9B';  // '›'
constexpr char kBrokenBarReplacement = '\xA6';   // '¦'

}  // namespace

void AppendToDocument(clsAppend& out, std::string_view bytes) { out.SConcat(bytes); }
void AppendToDocument(clsAppend& out, char byte) { out.SConcat(byte); }

void AppendToDocument(clsAppend& out, std::int32_t value) { AppendWhole(out, value); }

void AppendToDocument(clsAppend& out, AsBoolean value) {
  out.SConcat(IsTrue(value.Value) ? std::string_view("True") : std::string_view("False"));
}

// A float widens exactly to double, and 7 selects both the 1e7 limit and seven significant digits.
void AppendToDocument(clsAppend& out, float value) { AppendFloating(out, value, 7); }
void AppendToDocument(clsAppend& out, double value) { AppendFloating(out, value, 15); }

std::string FormatSingle(float value) {
  clsAppend b;
  AppendToDocument(b, value);
  return b.TakeString();
}


std::string FormatDouble(double value) {
  clsAppend b;
  AppendToDocument(b, value);
  return b.TakeString();
}

void AppendTextValue(clsAppend& out, std::string_view utf8, char separatorAfter, TextReplacements* replaced) {
  const auto special = [separatorAfter](char c) {
    return c == '<' || c == '>' || (separatorAfter != 0 && c == separatorAfter);
  };
  // Plain ASCII without '<', '>' or the separator is appended as it is and counts nothing.
  bool plain = true;
  for (char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x80 || special(c)) {
      plain = false;
      break;
    }
  }
  if (plain) {
    out.SConcat(utf8);
    return;
  }
  std::size_t unmapped = 0;
  std::string bytes = Utf8ToWindows1252(utf8, '?', &unmapped);
  TextReplacements counted;
  counted.Unrepresentable = unmapped;
  // Example: "a<b|c" with separatorAfter '|' counts one angle bracket and one separator.
  for (char& c : bytes) {
    if (c == '<') {
      c = kOpenAngleReplacement;
      ++counted.AngleBrackets;
    } else if (c == '>') {
      c = kCloseAngleReplacement;
      ++counted.AngleBrackets;
    } else if (separatorAfter != 0 && c == separatorAfter) {
      c = separatorAfter == '|' ? kBrokenBarReplacement : '?';
      ++counted.Separators;
    }
  }
  if (replaced != nullptr) *replaced += counted;
  out.SConcat(bytes);
}

std::string ReadTextValue(std::string_view bytes) {
  // ASCII reads the same in both encodings, but one byte at or above 0x80 converts the whole
  // field.
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return Windows1252ToUtf8(bytes);
  return std::string(bytes);
}

// Only ' ' counts as blank, so a tab is content, and an empty text gives false.
bool HasNonBlank(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // The result is a view into the caller's storage and lives only as long as that storage does.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string PadText(std::string_view Text, std::size_t Width) {
  std::string s;
  // When Text fits, the result is Width + 1 long, so "7" with Width 3 becomes "   7". A longer
  // Text comes back unchanged.
  if (Text.size() <= Width) s.assign(Width + 1 - Text.size(), ' ');
  s.append(Text);
  return s;
}

std::ptrdiff_t TagValue(std::string_view CurrentTag, std::size_t Start, char Delimiter) {
  // Start is 1-based, so the search begins at index Start - 1.
  if (Start == 0 || Start > CurrentTag.size()) throw ReadError(ReadFailure::MissingSeparator);
  const std::size_t p = CurrentTag.find(Delimiter, Start - 1);
  if (p == std::string_view::npos) throw ReadError(ReadFailure::MissingSeparator);
  // Example: in "ab|cd|", Start 4 finds '|' at index 5 and gives 1 for "cd", while Start 3 finds
  // it at 2 and gives -1.
  return static_cast<std::ptrdiff_t>(p) - static_cast<std::ptrdiff_t>(Start);
}

std::int16_t ReadInt16(std::string_view field) { return ParseInteger<std::int16_t>(field); }
std::int32_t ReadInt32(std::string_view field) { return ParseInteger<std::int32_t>(field); }
// Float fields parse within float's range, so "1e39" overflows for ReadSingle but not for
// ReadDouble.
float ReadSingle(std::string_view field) { return ParseFloating<float>(field); }
double ReadDouble(std::string_view field) { return ParseFloating<double>(field); }

TruthValue ReadBoolean(std::string_view field) {
  const std::string_view s = numbertext::TrimBlanks(field);
  if (EqualsIgnoringCase(s, "true")) return kTrue;
  if (EqualsIgnoringCase(s, "false")) return kFalse;
  thread_local std::string buf;
  if (!NormalizeNumber(s, false, buf)) throw ReadError(ReadFailure::NotConvertible);
  double d = 0;
  const auto r = std::from_chars(buf.data(), buf.data() + buf.size(), d);
  if (r.ec == std::errc::result_out_of_range) return kTrue;  // too large or too small: not zero either way
  if (r.ec != std::errc()) throw ReadError(ReadFailure::NotConvertible);
  // Example: "0,0" and "-0" read false, while "0.001" and "-3" read true.
  return ToTruth(d != 0);
}

}  // namespace fl
