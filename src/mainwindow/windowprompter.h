#pragma once
// The main window's prompter: the message and input boxes of QtPrompter, and the open and save
// dialogs of the document commands on QFileDialog.
#include <QStringList>

#include "platform/qt/qtprompter.h"

class QWidget;

namespace fl {

class WindowPrompter : public QtPrompter {
 public:
  explicit WindowPrompter(QWidget* parent) : QtPrompter(parent), parent_(parent) {}
  std::optional<std::string> openFile(const FileQuestion& question) override;
  std::optional<std::string> saveFile(const FileQuestion& question) override;
  std::optional<std::vector<std::string>> openFiles(const FileQuestion& question) override;

  // The dialog's name filters for a filter of name and pattern pairs: "Fretloom Music (*.flm)".
  static QStringList NameFilters(const std::string& filter);

 private:
  std::optional<std::vector<std::string>> Ask(const FileQuestion& question, bool save, bool several);
  QWidget* parent_;
};

}  // namespace fl
