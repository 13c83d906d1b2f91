#include "platform/qt/qtprompter.h"

#include <QInputDialog>
#include <QMessageBox>

namespace fl {

PromptAnswer QtPrompter::message(const std::string& text, const std::string& title, PromptButtons buttons,
                                 PromptIcon icon, PromptAnswer defaultButton) {
  QMessageBox box(parent_);
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  box.setWindowTitle(QString::fromStdString(title));
  box.exec();
  return FirstButton(buttons);
}

std::optional<std::string> QtPrompter::input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  bool ok = false;
  QString s = QInputDialog::getText(parent_, QString::fromStdString(title), QString::fromStdString(prompt),
                                    QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
  if (!ok) return std::nullopt;
  return s.toStdString();
}

}  // namespace fl
