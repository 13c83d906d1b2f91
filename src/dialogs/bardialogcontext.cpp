/*
 * Helpers shared by the bar dialogs. BarDialogContext hands out a SongChangeTarget built from its
 * song, cursor and redraw. The free functions fill, tick and read check-box lists, and keep an
 * editable combo box on one of its entries.
 */
#include "dialogs/bardialogcontext.h"

#include <QLineEdit>

#include <utility>

namespace fl {

// The target takes the context's song, cursor and redraw plus the given undo sink, and its last
// member is left empty.
SongChangeTarget BarDialogContext::Song(std::function<void(UndoRecord)> StoreUndoStep) const {
  return SongChangeTarget{Doc, Edit, std::move(StoreUndoStep), DrawDocument, {}};
}

// Clearing first makes each call replace the entries. For example, three entries with Ticked 1
// give unticked, ticked, unticked and scroll to the second. A Ticked of -1 or past the end ticks
// nothing and scrolls nowhere.
void FillCheckList(QListWidget& list, const std::vector<std::string>& entries, int Ticked) {
  list.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(entries[i]), &list);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(static_cast<int>(i) == Ticked ? Qt::Checked : Qt::Unchecked);
  }
  if (Ticked >= 0 && Ticked < list.count()) list.scrollToItem(list.item(Ticked));
}

void TickAll(QListWidget& list) {
  for (int i = 0; i < list.count(); ++i) list.item(i)->setCheckState(Qt::Checked);
}

// Gives one flag per row, in row order, set only for a checked row. An empty list gives an empty
// Ticks.
Ticks TicksOf(const QListWidget& list) {
  Ticks ticks(static_cast<std::size_t>(list.count()), false);
  for (int i = 0; i < list.count(); ++i) ticks[static_cast<std::size_t>(i)] = list.item(i)->checkState() == Qt::Checked;
  return ticks;
}

void OnTypedOffEntry(QComboBox& box, std::function<void()> Typed) {
  box.setEditable(true);
  box.setInsertPolicy(QComboBox::NoInsert);
  // Only what the user types counts: the box's own changes of its text (a new entry shown) do not.
  QObject::connect(box.lineEdit(), &QLineEdit::textEdited, &box, [&box, Typed = std::move(Typed)](const QString& text) {
    // An edit that ends on the exact text of the shown entry is not a move off it, so Typed is not
    // called. With no entry shown (index -1), every edit calls it.
    if (box.currentIndex() >= 0 && text == box.itemText(box.currentIndex())) return;
    Typed();
  });
}

void ShowEntry(QComboBox& box, int Index) {
  box.setCurrentIndex(Index);
  // Only an editable box has an edit text. An Index outside the entries gives an empty text, so it
  // reads as showing none.
  if (box.isEditable()) box.setEditText(Index >= 0 && Index < box.count() ? box.itemText(Index) : QString());
}

}  // namespace fl
