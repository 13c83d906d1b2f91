#pragma once
// The edit password prompt: the main window's edit lock shows it modally when the open song is
// protected and its password has not been given yet. OK tests the entry against the song's
// stored password and leaves the verdict in PasswordGiven; Cancel refuses. Either way the window
// closes: there is no second try within one prompt. Closing it by its frame changes nothing.
//
// The entry box masks what is typed, takes at most 30 characters and is emptied once the entry has
// been tested; neither the entry nor the stored digest is ever shown.
#include "dialogs/lineentrydialog.h"
#include "document/document.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"

namespace fl {

class kvex_frmPassword : public LineEntryDialog, public kvex_frmPasswordMessages {
  Q_OBJECT
 public:
  // Info is the open song's header; PasswordGiven the program's flag that the lock reads.
  kvex_frmPassword(QWidget* owner, const SongInfo& Info, bool& PasswordGiven, Prompter& prompter);

  // Loads the language; the entry box starts empty.
  void Form_Load();
  void Command1_Click() override;  // OK
  void Command2_Click() override;  // Cancel

  static constexpr int kMaxEntryLength = 30;

 private:
  const SongInfo& info_;
  bool& passwordGiven_;
  Prompter& prompter_;
};

}  // namespace fl
