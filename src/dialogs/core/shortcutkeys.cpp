/*
 * Holds the fixed table of shortcut rows and derives the panel's label indexes from it. A clicked
 * label index is mapped back to the key code and shift state its row sends. The label list is
 * built once, on first use. Each label points at its row in the table, which has static storage.
 */
#include "dialogs/core/shortcutkeys.h"

#include <array>
#include <vector>

#include "editing/keycodes.h"

namespace fl {

namespace {

constexpr std::int16_t LetterKey(char c) { return KeyOfLetter(c); }

// A row's position among its own panel's rows sets its label indexes. Inserting or removing a row
// shifts every later label of that panel.
constexpr std::array<ShortcutRow, 40> kShortcutRows = {{
    {false, "UP", "Move up a string / line / note", kKeyUp, 0},
    {false, "DOWN", "Move down a string / line / note", kKeyDown, 0},
    {false, "LEFT", "Move left a chord", kKeyLeft, 0},
    {false, "RIGHT", "Move right a chord", kKeyRight, 0},
    {false, "Shift + UP", "Shift note up a string *", kKeyUp, 1},
    {false, "Shift + DOWN", "Shift note down a string *", kKeyDown, 1},
    {false, "Shift + Del", "Delete this beat", kKeyDelete, 1},
    {false, "Shift + Ins", "Insert a beat", kKeyInsert, 1},
    {false, "G", "Ghost Note On/Off", LetterKey('G'), 0},
    {false, "L", "Tie Note On/Off", LetterKey('L'), 0},
    // Only the plus key, as the row's first half says.
    {false, "+ / -", "Increase/Decrease Beat Length", kKeyPadPlus, 0},
    {false, ".", "Dotted Note", kKeyPeriod, 0},
    {false, "Shift + T", "Add Text", LetterKey('T'), 1},
    {false, "Shift + 3", "Triplet On/Off", 51, 1},
    {false, "Shift + 5", "5let On/Off", 53, 1},
    {false, "Shift + 6", "6let On/Off", 54, 1},
    {false, "Shift + 7", "7let On/Off", 55, 1},
    {false, "Shift + 9", "9let On/Off", 57, 1},
    {false, "Shift + M", "Move Chord Right", LetterKey('M'), 1},
    {true, "U", "Upstroke *", LetterKey('U'), 0},
    {true, "D", "Downstroke *", LetterKey('D'), 0},
    {true, "C", "Add Chord *", LetterKey('C'), 0},
    {true, "B", "String Bend On/Off *", LetterKey('B'), 0},
    {true, "R", "Repeat Previous Chord *", LetterKey('R'), 0},
    {true, "Shift + -", "Subtract 1 from Note *", kKeyPadMinus, 1},
    {true, "Shift + +", "Add 1 to Note *", kKeyPadPlus, 1},
    {true, "Shift + R", "Let Ring *", LetterKey('R'), 1},
    {true, "Del", "Clear Note Value", kKeyDelete, 0},
    {true, "Shift + N", "Move Chord Left", LetterKey('N'), 1},
    {true, "Shift + O", "Shift Chord Right", LetterKey('O'), 1},
    {true, "0-9", "Note Values *", kKey0, 0},
    {true, "X", "Dead Note On/Off *", LetterKey('X'), 0},
    {true, "H", "Hammer On/Pull Off *", LetterKey('H'), 0},
    {true, "S", "Slide *", LetterKey('S'), 0},
    {true, "T", "Tap *", LetterKey('T'), 0},
    {true, "V", "Vibrato *", LetterKey('V'), 0},
    // Playback and the notation staff's Enter are not sent from here.
    {true, "Space", "Play Tab", kKeyNone, 0},
    {true, "Shift+Space", "Play from current bar", kKeyNone, 0},
    {true, "ENTER", "Toggle notation note", kKeyNone, 0},
    {true, "", "* = normal tracks only", kKeyNone, 0},
}};

// The footnote's description takes this index instead of the one its row position would give (100
// or 101).
constexpr int kFootnoteLabel = 110;

std::vector<ShortcutLabel> MakeShortcutLabels() {
  std::vector<ShortcutLabel> labels;
  int row[2] = {0, 0};
  for (const ShortcutRow& r : kShortcutRows) {
    // Rows are counted from 1 within each panel. The right panel's third row, "C", gets key label
    // 64 and description label 65. The left panel's 19 rows use indexes 0..37. The right panel's
    // rows other than the footnote use 60..99.
    const int r1 = ++row[r.Right ? 1 : 0];
    const int base = (r.Right ? 60 : 0) + 2 * (r1 - 1);
    // A row with empty key text gets no key label, only its description.
    if (!r.KeyText.empty()) labels.push_back({base, r.Right, r1, true, &r});
    labels.push_back({r.KeyText.empty() ? kFootnoteLabel : base + 1, r.Right, r1, false, &r});
  }
  return labels;
}

}  // namespace

std::span<const ShortcutRow> ShortcutRows() { return kShortcutRows; }

std::span<const ShortcutLabel> ShortcutLabels() {
  // Built on the first call and kept. The pointers it holds refer to kShortcutRows, a constexpr
  // table at namespace scope.
  static const std::vector<ShortcutLabel> labels = MakeShortcutLabels();
  return labels;
}

std::optional<ShortcutKey> ShortcutKeyOfLabel(int Index) {
  for (const ShortcutLabel& label : ShortcutLabels()) {
    if (label.Index != Index) continue;
    // Rows marked kKeyNone send nothing; these are the reading rows and the footnote.
    if (label.Of->KeyCode == kKeyNone) return std::nullopt;
    return ShortcutKey{label.Of->KeyCode, label.Of->Shift};
  }
  return std::nullopt;
}

}  // namespace fl
