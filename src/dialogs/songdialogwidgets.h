#pragma once
// Small pieces the track and song windows share: text and colour conversions, the fonts of the
// sample labels, and the lists whose items the rules give.
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/songdefaults.h"
#include "platform/qt/qtext.h"

namespace fl {

// A colour of the song (0x00BBGGRR) and back.
QColor QColorOf(std::int32_t colour);
std::int32_t ColourOfQColor(const QColor& colour);

// A sample label's font: the family through the program's font table, the size in points with its
// fraction. Back from a font chooser: a family that is the one the old face name stands for keeps
// that face name ("Times New Roman" stays, not its stand-in).
QFont QFontOf(const FontChoice& font);
FontChoice FontChoiceOfQFont(const QFont& font, std::int32_t colour, const std::string& oldName = {});

// An editable list holding items; its text takes what the user types.
void FillList(QComboBox& list, const std::vector<std::string>& items);
// Chooses item, or, for -1, no item with text shown as the list's text.
void ShowListChoice(QComboBox& list, int item, const QString& text);
// The item whose text is exactly text, or -1.
int ItemWithText(const QComboBox& list, const QString& text);
// After the user typed into a list: the item the text names, else the fallback item, whose text
// the list then shows.
void ChooseTypedItem(QComboBox& list, int fallbackItem);

}  // namespace fl
