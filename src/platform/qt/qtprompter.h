#pragma once
// Prompter on QMessageBox and QInputDialog. Texts are shown as plain text.
#include "platform/prompter.h"

class QWidget;

namespace fl {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  using Prompter::message;
  PromptAnswer message(const std::string& text, const std::string& title, PromptButtons buttons,
                       PromptIcon icon, PromptAnswer defaultButton) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;

 private:
  QWidget* parent_;
};

}  // namespace fl
