#pragma once
// The beat-text dialog of Chord > Text...: the free text shown over the cursor beat, written,
// changed or removed. The caller puts the beat's text into Text1 (selected whole, so typing
// replaces it) and shows the window modally. OK stores the box's text as typed (an empty box
// removes the text), has the view laid out anew and drawn; Cancel and the frame leave the beat.
#include <functional>
#include <string>

#include "dialogs/lineentrydialog.h"
#include "document/document.h"
#include "document/editstate.h"
#include "language/generated/messages.h"

namespace fl {

class kvex_frmText : public LineEntryDialog, public kvex_frmTextMessages {
  Q_OBJECT
 public:
  // The song and cursor are the main window's; DrawDocument is its redraw.
  kvex_frmText(QWidget* owner, Document& doc, EditState& edit, std::function<void()> DrawDocument);

  void Form_Load();
  // The text the box opens with, selected whole.
  void SetText(const std::string& Text);
  void Command1_Click() override;  // OK
  void Command2_Click() override;  // Cancel

  static constexpr int kMaxTextLength = 30;

 private:
  Document& doc_;
  EditState& edit_;
  std::function<void()> drawDocument_;
};

}  // namespace fl
