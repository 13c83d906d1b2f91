#pragma once
// The key codes and the modifier mask of the document view's keys. They are the virtual-key codes
// the program's key tables were written for, whatever the keyboard layout: one code per letter (the
// case is in the mask), the digit row and the keypad digits apart, and the punctuation keys by the
// key, not by the symbol on it. mainwindow/keyboard.h turns Qt's key events into them.
#include <cstdint>

namespace fl {

inline constexpr std::int16_t kKeyNone = 0;  // no key: sent by code that only wants the audition and redraw
inline constexpr std::int16_t kKeyBackspace = 8;
inline constexpr std::int16_t kKeyEnter = 13;
inline constexpr std::int16_t kKeySpace = 32;
inline constexpr std::int16_t kKeyLeft = 37;
inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyRight = 39;
inline constexpr std::int16_t kKeyDown = 40;
inline constexpr std::int16_t kKeyInsert = 45;
inline constexpr std::int16_t kKeyDelete = 46;
inline constexpr std::int16_t kKey0 = 48;  // the digit row: 48 to 57
inline constexpr std::int16_t kKey9 = 57;
inline constexpr std::int16_t kKeyA = 65;  // the letters: 65 to 90
inline constexpr std::int16_t kKeyZ = 90;
inline constexpr std::int16_t kKeyPad0 = 96;  // the keypad digits: 96 to 105
inline constexpr std::int16_t kKeyPad9 = 105;
inline constexpr std::int16_t kKeyPadMultiply = 106;
inline constexpr std::int16_t kKeyPadPlus = 107;
inline constexpr std::int16_t kKeyPadMinus = 109;
inline constexpr std::int16_t kKeyPadDecimal = 110;
inline constexpr std::int16_t kKeyPadDivide = 111;
inline constexpr std::int16_t kKeyEquals = 187;  // the main row's = / + key
inline constexpr std::int16_t kKeyComma = 188;
inline constexpr std::int16_t kKeyMinus = 189;   // the main row's minus key
inline constexpr std::int16_t kKeyPeriod = 190;

constexpr std::int16_t KeyOfLetter(char upper) { return static_cast<std::int16_t>(upper); }

// The modifier mask, added together.
inline constexpr std::int16_t kMaskShift = 1;
inline constexpr std::int16_t kMaskCtrl = 2;
inline constexpr std::int16_t kMaskAlt = 4;

}  // namespace fl
