/*
 * Asks for a name for a go-to point at the cursor's place and shows that place in lbl. OK adds the
 * point as one song change and calls updateGotoPoints_ on success. A refused name shows a message
 * and leaves the window open for another try.
 */
#include "dialogs/kvex_frmaddgotopoint.h"

#include <QVBoxLayout>

#include <exception>

#include "dialogs/core/gotopoints.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmAddGoToPoint::kvex_frmAddGoToPoint(QWidget* owner, BarDialogContext context,
                                           std::function<void()> UpdateGotoPoints)
    : LineEntryDialog(owner, "kvex_frmAddGoToPoint", kMaxGotoPointName),
      c_(std::move(context)),
      updateGotoPoints_(std::move(UpdateGotoPoints)) {
  lbl = new QLabel(this);
  lbl->setObjectName("lbl");
  // lbl goes just under the base dialog's first widget, and only when the top layout is a
  // QVBoxLayout.
  if (auto* top = qobject_cast<QVBoxLayout*>(layout())) top->insertWidget(1, lbl);
  ApplyDesignTexts(*this);
}

void kvex_frmAddGoToPoint::Form_Load() {
  LoadLanguage(*this);
  lbl->setText(QString::fromStdString(GotoPointPlace(c_.Edit, str_AtTrack, str_Bar, str_Beat)));
}

void kvex_frmAddGoToPoint::Command1_Click() {
  const std::string name = Text1->text().toStdString();
  GotoPointRefusal refusal = GotoPointRefusal::None;
  bool onBeat = true;
  // An exception from AddGotoPoint is taken to mean the cursor is on no beat. The change is
  // refused, and the window closes with no message.
  ChangeSong(c_.Song(), [&] {
    try {
      refusal = AddGotoPoint(c_.Doc, c_.Edit, name);
    } catch (const std::exception&) {
      onBeat = false;
      return SongChanged::Refused;
    }
    if (refusal != GotoPointRefusal::None) return SongChanged::Refused;
    // The go-to point list is refreshed inside the change, and only when the point was added.
    if (updateGotoPoints_) updateGotoPoints_();
    return SongChanged::Yes;
  });
  if (!onBeat) {
    // The cursor stands on no beat: there is nothing to name, and the song stays as it was.
    accept();
    return;
  }
  switch (refusal) {
    case GotoPointRefusal::NoName:
      c_.Ask.message(str_PleaseName, str_Error, PromptButtons::OK, PromptIcon::Critical);
      return;
    case GotoPointRefusal::TooMany:
      c_.Ask.message(str_NoMorePoints, str_Error, PromptButtons::OK, PromptIcon::Critical);
      return;
    case GotoPointRefusal::NameUsed:
      c_.Ask.message(str_PointExists1 + name + str_PointExists2, str_Error, PromptButtons::OK, PromptIcon::Exclamation);
      return;
    case GotoPointRefusal::None:
      break;
  }
  accept();
}

}  // namespace fl
