#pragma once
// View > Shortcut Keys: the document view's keyboard shortcuts, one row per shortcut on two panels
// side by side, the key on the left and what it does on the right (dialogs/core/shortcutkeys.h).
// A click on either text of a row hands the row's key to the document view's key handler, which
// treats it exactly as a key typed there (edit lock, undo step and redraw included). The panel
// stays open beside the main window; its texts are fixed.
#include <QDialog>
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>

namespace fl {

class kvex_frmShortcuts : public QDialog {
  Q_OBJECT
 public:
  // KeyDown: the document view's key handler (KeyCode, Shift).
  explicit kvex_frmShortcuts(QWidget* owner, std::function<void(std::int16_t, std::int16_t)> KeyDown);
  void lblTitle_Click(int Index);

  QWidget* Picture2 = nullptr;  // the left panel
  QWidget* Picture1 = nullptr;  // the right panel
  // The labels by their index.
  std::map<int, QLabel*> lblTitle;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(std::int16_t, std::int16_t)> keyDown_;
};

}  // namespace fl
