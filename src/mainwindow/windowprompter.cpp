/*
 * Turns a FileQuestion into a modal QFileDialog and hands back the chosen paths. openFile,
 * saveFile and openFiles all go through Ask, and differ only in its save and several flags. The
 * single-file calls take the first path of the list Ask returns. NameFilters turns the pairs that
 * FilterPairs gives into the dialog's filter lines.
 */
#include "mainwindow/windowprompter.h"

#include <QFileDialog>
#include <QStringList>

namespace fl {

QStringList WindowPrompter::NameFilters(const std::string& filter) {
  QStringList filters;
  for (const auto& [name, pattern] : FilterPairs(filter)) {
    QString patterns = QString::fromStdString(pattern);
    // A semicolon list such as "*.a;*.b" becomes "*.a *.b", the space-separated form that
    // QFileDialog reads inside the parentheses.
    patterns.replace(';', ' ');
    filters << QString::fromStdString(name) + " (" + patterns + ")";
  }
  return filters;
}

std::optional<std::vector<std::string>> WindowPrompter::Ask(const FileQuestion& question, bool save, bool several) {
  QFileDialog dialog(parent_, QString::fromStdString(question.Title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Several takes precedence over save. Otherwise a save, or a question that need not exist,
  // accepts any name, and only an open with MustExist requires an existing file.
  dialog.setFileMode(several                           ? QFileDialog::ExistingFiles
                     : save || !question.MustExist ? QFileDialog::AnyFile
                                                   : QFileDialog::ExistingFile);
  const QStringList filters = NameFilters(question.Filter);
  // With no pairs the dialog keeps its own default filter instead of getting an empty list.
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (save) {
    // The option is the inverse of the question's flag: ConfirmOverwrite true clears
    // DontConfirmOverwrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !question.ConfirmOverwrite);
    if (!question.DefaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(question.DefaultExtension));
  }
  if (!question.FileName.empty()) dialog.selectFile(QString::fromStdString(question.FileName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<std::string> chosen;
  for (const QString& file : dialog.selectedFiles()) {
    if (!file.isEmpty()) chosen.push_back(file.toStdString());
  }
  // Empty entries are dropped, and an accepted dialog with none left counts as a cancel, so
  // front() in the callers always has an element.
  if (chosen.empty()) return std::nullopt;
  return chosen;
}

std::optional<std::string> WindowPrompter::openFile(const FileQuestion& question) {
  auto chosen = Ask(question, false, false);
  return chosen ? std::optional<std::string>(chosen->front()) : std::nullopt;
}

std::optional<std::string> WindowPrompter::saveFile(const FileQuestion& question) {
  auto chosen = Ask(question, true, false);
  return chosen ? std::optional<std::string>(chosen->front()) : std::nullopt;
}

std::optional<std::vector<std::string>> WindowPrompter::openFiles(const FileQuestion& question) {
  return Ask(question, false, true);
}

}  // namespace fl
