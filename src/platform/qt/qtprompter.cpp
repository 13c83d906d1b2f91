/*
 * Shows the Prompter's message and input boxes as Qt dialogs, modal to the parent widget given at
 * construction. message turns the program's answer and icon values into Qt's with the ToQt
 * overloads and lets Prompter choose the offered buttons and the default. It then maps the pressed
 * Qt button back to an answer. Any other outcome falls back to EscapeAnswer, so the caller always
 * gets one answer of the box. input returns the edited text, or nothing when the dialog is not
 * accepted.
 */
#include "platform/qt/qtprompter.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>

namespace fl {
namespace {

QMessageBox::StandardButton ToQt(PromptAnswer a) {
  switch (a) {
    case PromptAnswer::OK: return QMessageBox::Ok;
    case PromptAnswer::Cancel: return QMessageBox::Cancel;
    case PromptAnswer::Yes: return QMessageBox::Yes;
    case PromptAnswer::No: return QMessageBox::No;
    case PromptAnswer::Retry: return QMessageBox::Retry;
    case PromptAnswer::Abort: return QMessageBox::Abort;
    case PromptAnswer::Ignore: return QMessageBox::Ignore;
  }
  // Reached only for a value outside the listed enumerators; OK is then used.
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

QString Title(const std::string& title) {
  return title.empty() ? QGuiApplication::applicationDisplayName() : QString::fromStdString(title);
}

}  // namespace

// message uses this both as Qt's escape button and as its own answer when no offered button is
// reported, so the two always agree.
PromptAnswer QtPrompter::EscapeAnswer(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::OK: return PromptAnswer::OK;
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::AbortRetryIgnore: return PromptAnswer::Abort;
    case PromptButtons::OKCancel:
    case PromptButtons::YesNoCancel:
    case PromptButtons::RetryCancel: return PromptAnswer::Cancel;
  }
  return PromptAnswer::Cancel;
}

PromptAnswer QtPrompter::message(const std::string& text, const std::string& title, PromptButtons buttons,
                                 PromptIcon icon, PromptAnswer defaultButton) {
  QMessageBox box(parent_);
  // Plain text, so a song or file text holding "<b>" is shown exactly as typed.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  box.setWindowTitle(Title(title));
  box.setIcon(ToQt(icon));
  const std::vector<PromptAnswer> offered = ButtonsOf(buttons);
  QMessageBox::StandardButtons qtButtons;
  // Qt's buttons are flags: one flag per offered answer is OR-ed into the set the box shows.
  for (PromptAnswer a : offered) qtButtons |= ToQt(a);
  box.setStandardButtons(qtButtons);
  box.setDefaultButton(ToQt(DefaultButtonOf(buttons, defaultButton)));
  box.setEscapeButton(ToQt(EscapeAnswer(buttons)));
  box.exec();
  // The pressed button is matched against each offered answer's Qt button, so only an offered
  // answer can come back; anything else ends in the escape answer below.
  if (QAbstractButton* clicked = box.clickedButton()) {
    const QMessageBox::StandardButton pressed = box.standardButton(clicked);
    for (PromptAnswer a : offered)
      if (ToQt(a) == pressed) return a;
  }
  return EscapeAnswer(buttons);
}

std::optional<std::string> QtPrompter::input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  QInputDialog dialog(parent_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(Title(title));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(defaultText));
  // The prompt is the program's text (or a file's), not markup.
  for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  // Cancelling or closing the dialog gives no value, which callers can tell apart from an accepted
  // empty text.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

}  // namespace fl
