/*
 * Converts between Windows-1252 bytes and UTF-8 by way of code points. Bytes 0x80 to 0x9F take
 * their code points from the kHigh table, and every other byte is its own code point.
 * Utf8ToWindows1252 copies ASCII straight, decodes each other sequence with DecodeOne, and writes
 * the replacement for anything undecodable or without a byte. IsValidUtf8 runs the same decoder
 * over the whole text.
 */
#include "common/windows1252.h"

#include <array>

namespace fl {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i, or nothing (i advanced
// past one byte) for a malformed sequence.
std::optional<char32_t> DecodeOne(std::string_view s, std::size_t& i) {
  // Precondition: i < s.size(). The lead byte selects the length: 110xxxxx two bytes, 1110xxxx
  // three, 11110xxx four; a stray continuation byte or a lead of 0xF8 and above is refused.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused.
  if (i + len > s.size()) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      // On any error i moves past one byte only, so the following bytes are read afresh. For "E2
      // 41", E2 is refused because 41 is no continuation byte, and 41 is then read as 'A'.
      ++i;
      return std::nullopt;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // min refuses overlong forms: C0 80 decodes to 0, which is below 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += len;
  return cp;
}

}  // namespace

char32_t Windows1252ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

std::optional<unsigned char> CodePointToWindows1252(char32_t cp) {
  // A code point from 0x80 to 0x9F is found only when the table holds it; a code point that occurs
  // in no row of the table has no byte.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == cp) return static_cast<unsigned char>(0x80 + k);
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // For example, U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Room for one two-byte character in every eight bytes; the string still grows past that if
  // needed.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else
      AppendUtf8(out, Windows1252ToCodePoint(b));
  }
  return out;
}

std::string Utf8ToWindows1252(std::string_view utf8, char replacement, std::size_t* unmapped) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t bad = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
      out += utf8[i++];
      continue;
    }
    // The decoder sees only lead bytes of 0x80 and above; ASCII was copied above.
    auto cp = DecodeOne(utf8, i);
    auto byte = cp ? CodePointToWindows1252(*cp) : std::nullopt;
    if (byte) {
      out += static_cast<char>(*byte);
    } else {
      out += replacement;
      ++bad;
    }
  }
  // The count is written only when a pointer is given.
  if (unmapped) *unmapped = bad;
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // The first malformed sequence ends the scan.
    if (!DecodeOne(text, i)) return false;
  }
  return true;
}

}  // namespace fl
