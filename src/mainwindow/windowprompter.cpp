#include "mainwindow/windowprompter.h"

#include <QFileDialog>
#include <QStringList>

namespace fl {

QStringList WindowPrompter::NameFilters(const std::string& filter) {
  QStringList filters;
  for (const auto& [name, pattern] : FilterPairs(filter)) {
    QString patterns = QString::fromStdString(pattern);
    patterns.replace(';', ' ');
    filters << QString::fromStdString(name) + " (" + patterns + ")";
  }
  return filters;
}

std::optional<std::string> WindowPrompter::Ask(const FileQuestion& question, bool save) {
  QFileDialog dialog(parent_, QString::fromStdString(question.Title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !question.MustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = NameFilters(question.Filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (save) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !question.ConfirmOverwrite);
    if (!question.DefaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(question.DefaultExtension));
  }
  if (!question.FileName.empty()) dialog.selectFile(QString::fromStdString(question.FileName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return chosen.front().toStdString();
}

std::optional<std::string> WindowPrompter::openFile(const FileQuestion& question) { return Ask(question, false); }
std::optional<std::string> WindowPrompter::saveFile(const FileQuestion& question) { return Ask(question, true); }

}  // namespace fl
