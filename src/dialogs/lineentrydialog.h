#pragma once
// The frame of the small modal windows that ask for one line of text: the prompt Label1 over the
// box Text1, then the buttons Command1 (OK, the default) and Command2 (Cancel), which call the
// window's Command1_Click and Command2_Click.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fl {

class LineEntryDialog : public QDialog {
  Q_OBJECT
 public:
  // name: the window's name, which the language loader matches; maxLength: the most characters
  // that Text1 takes.
  LineEntryDialog(QWidget* owner, const char* name, int maxLength);

  virtual void Command1_Click() = 0;
  virtual void Command2_Click() = 0;

  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
};

}  // namespace fl
