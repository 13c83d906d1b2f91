#pragma once
// Windows-1252 text, the byte form of the program's own files (documents, language and settings
// files), converted to and from the UTF-8 that the program works in.
//
// Every byte has a character: the five bytes that the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for U+0081, U+008D, U+008F, U+0090 and U+009D, so that any byte string survives a
// round trip. (Some converters refuse those bytes; the document format uses 0x90 and 0x9D itself.)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

// The Unicode code point of one Windows-1252 byte.
char32_t Windows1252ToCodePoint(unsigned char byte);
// The byte of a code point, or nothing when Windows-1252 has no byte for it.
std::optional<unsigned char> CodePointToWindows1252(char32_t cp);

// Windows-1252 bytes to UTF-8. Never fails.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes. A character without a byte, and every byte of malformed UTF-8,
// becomes replacement ('?' unless said otherwise); unmapped counts them when given.
std::string Utf8ToWindows1252(std::string_view utf8, char replacement = '?', std::size_t* unmapped = nullptr);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Appends one code point to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace fl
