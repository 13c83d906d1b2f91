/*
 * Converts the song's packed colours and fonts to Qt's and back. It also keeps an editable list's
 * text and chosen item in step: ShowListChoice sets a list from the song, and ChooseTypedItem
 * turns the user's typing back into an item.
 */
#include "dialogs/songdialogwidgets.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "render/qt/fonttable.h"

namespace fl {

QColor QColorOf(std::int32_t colour) {
  // Red sits in the low byte, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t ColourOfQColor(const QColor& colour) {
  return static_cast<std::int32_t>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

QFont QFontOf(const FontChoice& font) {
  QFont f(FontFamilyFor(font.Name));
  // A size of 0 or less keeps the family's default point size.
  if (font.Size > 0) f.setPointSizeF(font.Size);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setStrikeOut(font.Strikethrough);
  f.setUnderline(font.Underline);
  return f;
}

FontChoice FontChoiceOfQFont(const QFont& font, std::int32_t colour, const std::string& oldName) {
  FontChoice out;
  // An empty old name never matches, so the family name Qt reports is taken.
  const bool sameFace = !oldName.empty() && font.family() == FontFamilyFor(oldName);
  out.Name = sameFace ? oldName : S(font.family());
  out.Size = font.pointSizeF();
  out.Bold = font.bold();
  out.Italic = font.italic();
  out.Strikethrough = font.strikeOut();
  out.Underline = font.underline();
  out.Color = colour;
  return out;
}

void FillList(QComboBox& list, const std::vector<std::string>& items) {
  // Signals are blocked so that filling the list runs no change handlers.
  const QSignalBlocker quiet(&list);
  list.clear();
  list.setEditable(true);
  list.setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : items) list.addItem(Q(item));
}

void ShowListChoice(QComboBox& list, int item, const QString& text) {
  // An index outside the list, such as -1 or count, chooses no item, and the given text is shown
  // instead.
  list.setCurrentIndex(item >= 0 && item < list.count() ? item : -1);
  if (list.currentIndex() < 0) list.setEditText(text);
}

int ItemWithText(const QComboBox& list, const QString& text) {
  for (int k = 0; k < list.count(); ++k) {
    if (list.itemText(k) == text) return k;
  }
  return -1;
}

void ChooseTypedItem(QComboBox& list, int fallbackItem) {
  const int item = ItemWithText(list, list.currentText());
  // The match is exact and case-sensitive; any other text falls back to fallbackItem.
  list.setCurrentIndex(item >= 0 ? item : fallbackItem);
  // The text names the item also where the item did not change.
  if (list.currentIndex() >= 0 && list.currentText() != list.itemText(list.currentIndex())) {
    list.setEditText(list.itemText(list.currentIndex()));
  }
}

}  // namespace fl
