#pragma once
// Prompter on QMessageBox and QInputDialog. Texts are shown as plain text, never as markup. A box
// without a title takes the application's display name, as the boxes of the old program did.
#include "platform/prompter.h"

class QWidget;

namespace fl {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  using Prompter::message;
  // Escape, or closing the box, answers Cancel where the box has it, No on a Yes/No box, Abort on
  // an Abort/Retry/Ignore box and OK on an OK box.
  PromptAnswer message(const std::string& text, const std::string& title, PromptButtons buttons,
                       PromptIcon icon, PromptAnswer defaultButton) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;

  // The answer of a box that is dismissed without pressing one of its buttons.
  static PromptAnswer EscapeAnswer(PromptButtons buttons);

 private:
  QWidget* parent_;
};

}  // namespace fl
