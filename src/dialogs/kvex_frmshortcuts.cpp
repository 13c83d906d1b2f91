/*
 * Builds two side-by-side panels of labels from ShortcutLabels. Each row's key text goes in column
 * 0 and its description in column 1, at grid row Row − 1. Every label passes its events through
 * the dialog's filter. A left-button release on a label is turned into its index, and
 * lblTitle_Click maps that index to a key and hands the key to keyDown_.
 */
#include "dialogs/kvex_frmshortcuts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>

#include "dialogs/core/shortcutkeys.h"

namespace fl {

kvex_frmShortcuts::kvex_frmShortcuts(QWidget* owner, std::function<void(std::int16_t, std::int16_t)> KeyDown)
    : QDialog(owner), keyDown_(std::move(KeyDown)) {
  setObjectName("kvex_frmShortcuts");
  setWindowTitle("Shortcut Keys");
  Picture2 = new QWidget(this);
  Picture2->setObjectName("Picture2");
  Picture1 = new QWidget(this);
  Picture1->setObjectName("Picture1");
  auto* left = new QGridLayout(Picture2);
  auto* right = new QGridLayout(Picture1);
  for (QGridLayout* panel : {left, right}) {
    panel->setVerticalSpacing(0);
    panel->setHorizontalSpacing(12);
  }
  for (const ShortcutLabel& label : ShortcutLabels()) {
    QWidget* panel = label.Right ? Picture1 : Picture2;
    // The text is built from a pointer and a length, so it needs no terminating null.
    auto* text = new QLabel(QString::fromUtf8(label.IsKeyText ? label.Of->KeyText.data() : label.Of->Description.data(),
                                              static_cast<int>(label.IsKeyText ? label.Of->KeyText.size()
                                                                               : label.Of->Description.size())),
                            panel);
    text->setObjectName(QString("lblTitle_%1").arg(label.Index));
    // Rows 240 twips (16 pixels) apart.
    text->setFixedHeight(16);
    // Only labels of rows with a key code show the hand cursor. The others still pass through the
    // filter, but lblTitle_Click does nothing for them.
    if (label.Of->KeyCode != 0) text->setCursor(Qt::PointingHandCursor);
    text->installEventFilter(this);
    (label.Right ? right : left)->addWidget(text, label.Row - 1, label.IsKeyText ? 0 : 1);
    lblTitle[label.Index] = text;
  }
  // A stretching row after the last one keeps the rows packed at the top of the panel.
  left->setRowStretch(left->rowCount(), 1);
  right->setRowStretch(right->rowCount(), 1);
  auto* top = new QHBoxLayout(this);
  top->addWidget(Picture2);
  top->addWidget(Picture1);
}

void kvex_frmShortcuts::lblTitle_Click(int Index) {
  const std::optional<ShortcutKey> key = ShortcutKeyOfLabel(Index);
  // An index with no key, or a dialog built without a handler, does nothing.
  if (!key || !keyDown_) return;
  keyDown_(key->KeyCode, key->Shift);
}

bool kvex_frmShortcuts::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // This is a linear search through the map. Returning true consumes the release so the label
    // does not process it further.
    for (const auto& [index, label] : lblTitle) {
      if (label == watched) {
        lblTitle_Click(index);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fl
