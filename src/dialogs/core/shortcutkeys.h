#pragma once
// The shortcut-key panel: the document view's keyboard shortcuts, one row per shortcut, the key on
// the left and what it does on the right. Both labels of a row send the row's key to the document
// view's key handler, exactly as a key press there; a few rows are for reading only.
//
// The labels form one array lblTitle: on the left panel row r (from 1) has its key at index
// 2(r - 1) and its description at 2(r - 1) + 1; on the right panel at 60 + 2(r - 1) and
// 61 + 2(r - 1); the footnote, which has no key text, is label 110.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace fl {

struct ShortcutRow {
  bool Right;                 // the right-hand panel
  std::string_view KeyText;   // empty: the row has no key label
  std::string_view Description;
  std::int16_t KeyCode;       // 0: the row sends nothing
  std::int16_t Shift;
};

// The rows, each panel top to bottom, the left panel first.
std::span<const ShortcutRow> ShortcutRows();

struct ShortcutLabel {
  int Index;        // in lblTitle
  bool Right;
  int Row;          // from 1
  bool IsKeyText;   // the left column of the row
  const ShortcutRow* Of;
};
// Every label of the panel, in row order (key text before description).
std::span<const ShortcutLabel> ShortcutLabels();

struct ShortcutKey {
  std::int16_t KeyCode;
  std::int16_t Shift;
  bool operator==(const ShortcutKey&) const = default;
};
// The key a click on label Index sends; none for the reading rows, the footnote and an index
// that is no label.
std::optional<ShortcutKey> ShortcutKeyOfLabel(int Index);

}  // namespace fl
