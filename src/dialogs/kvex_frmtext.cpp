#include "dialogs/kvex_frmtext.h"

#include <exception>
#include <utility>

#include "document/access.h"
#include "document/songchange.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmText::kvex_frmText(QWidget* owner, Document& doc, EditState& edit, std::function<void()> DrawDocument)
    : LineEntryDialog(owner, "kvex_frmText", kMaxTextLength),
      doc_(doc),
      edit_(edit),
      drawDocument_(std::move(DrawDocument)) {
  ApplyDesignTexts(*this);
}

void kvex_frmText::Form_Load() { LoadLanguage(*this); }

void kvex_frmText::SetText(const std::string& Text) {
  Text1->setText(QString::fromStdString(Text));
  Text1->selectAll();
  Text1->setFocus();
}

void kvex_frmText::Command1_Click() {
  // The menu command keeps the step of the dialog.
  ChangeSong(SongChangeTarget{doc_, edit_, {}, drawDocument_, {}}, [&] {
    // The caller's cursor stands on a beat; should it not, there is no beat to write.
    try {
      BeatAt(std::as_const(doc_), edit_.CursorTrack, edit_.CursorBar, edit_.CursorBeat);
    } catch (const std::exception&) {
      return SongChanged::Refused;
    }
    MutableBeatAt(doc_, edit_.CursorTrack, edit_.CursorBar, edit_.CursorBeat).Text = Text1->text().toStdString();
    return SongChanged::Yes;
  });
  accept();
}

void kvex_frmText::Command2_Click() { reject(); }

}  // namespace fl
