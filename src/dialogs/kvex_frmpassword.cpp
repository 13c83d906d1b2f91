/*
 * Checks the typed entry against the song's stored password, writes the result into the caller's
 * flag and reports it in a message box. OK and Cancel both empty the box, and both close the
 * window.
 */
#include "dialogs/kvex_frmpassword.h"

#include "editing/password.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmPassword::kvex_frmPassword(QWidget* owner, const SongInfo& Info, bool& PasswordGiven, Prompter& prompter)
    : LineEntryDialog(owner, "kvex_frmPassword", kMaxEntryLength),
      info_(Info),
      passwordGiven_(PasswordGiven),
      prompter_(prompter) {
  // The entry is masked as it is typed.
  Text1->setEchoMode(QLineEdit::Password);
  ApplyDesignTexts(*this);
}

void kvex_frmPassword::Form_Load() {
  LoadLanguage(*this);
  Text1->clear();
}

void kvex_frmPassword::Command1_Click() {
  const bool right = PasswordMatches(info_, Text1->text().toStdString());
  // The entry leaves the window before any box is shown over it.
  Text1->clear();
  // The flag is written before the message is shown, so it already holds the result while the box
  // is up.
  passwordGiven_ = right;
  if (right) {
    prompter_.message(str_mayNowEdit, str_Password, PromptButtons::OK, PromptIcon::Information);
  } else {
    prompter_.message(str_mayNotEdit, str_Password, PromptButtons::OK, PromptIcon::Critical);
  }
  // The window closes whether the entry was right or wrong.
  accept();
}

void kvex_frmPassword::Command2_Click() {
  Text1->clear();
  passwordGiven_ = false;
  reject();
}

}  // namespace fl
