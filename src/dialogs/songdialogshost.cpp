/*
 * Builds the change target the song windows write through, and chooser helpers on Qt's standard
 * dialogs, each of which turns a cancel into an empty optional.
 */
#include "dialogs/songdialogshost.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>

#include <algorithm>
#include <utility>

#include "dialogs/songdialogwidgets.h"

namespace fl {

SongChangeTarget SongDialogsHost::SongTarget(bool OwnSteps) {
  std::function<void(UndoRecord)> store;
  // Undo steps are stored only when the window asks for them and at least one undo level exists;
  // otherwise the store function stays empty.
  if (OwnSteps && UndoLevels() > 0) store = [this](UndoRecord step) { StoreUndoStep(std::move(step)); };
  return SongChangeTarget{Song(), Cursor(), std::move(store), [this] { DrawDocument(); }, {}};
}

std::optional<FontChoice> ChooseFontInDialog(QWidget& parent, const FontChoice& font, int MinSize, int MaxSize) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, QFontOf(font), &parent);
  if (!ok) return std::nullopt;
  FontChoice out = FontChoiceOfQFont(chosen, font.Color, font.Name);
  // The size is clamped, so 72 points chosen with a range of 8 to 48 becomes 48.
  out.Size = std::clamp<double>(out.Size, MinSize, MaxSize);
  // The font's colour, which Qt's font dialog does not offer; cancelling it keeps the colour.
  if (const auto colour = ChooseColourInDialog(parent, font.Color)) out.Color = *colour;
  return out;
}

std::optional<std::int32_t> ChooseColourInDialog(QWidget& parent, std::int32_t colour) {
  const QColor chosen = QColorDialog::getColor(QColorOf(colour), &parent);
  // QColorDialog returns an invalid colour when cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return ColourOfQColor(chosen);
}

std::optional<std::string> AskMaskedText(QWidget& parent, const std::string& Prompt, const std::string& Title) {
  bool ok = false;
  const QString text = QInputDialog::getText(&parent, QString::fromStdString(Title), QString::fromStdString(Prompt),
                                             QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

}  // namespace fl
