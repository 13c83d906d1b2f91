/*
 * Builds a tool window of twelve rows, each with a bold key name and a drum caption that starts as
 * "-". Form_Load moves the window to the place read from store_, and every hide that the program
 * itself causes saves its place back through Form_Unload. SetStrings replaces all twelve captions
 * at once from the drum notes it is given.
 */
#include "dialogs/kvex_frmpercasstab.h"

#include <QHideEvent>
#include <QGridLayout>

#include <cmath>

#include "dialogs/songdialogwidgets.h"
#include "editing/percussionlines.h"

namespace fl {

kvex_frmPercAssTAB::kvex_frmPercAssTAB(QWidget* owner, SettingsStore& store)
    : QWidget(owner, Qt::Tool), store_(store) {
  setObjectName("kvex_frmPercAssTAB");
  setWindowTitle("Percussion TAB");
  auto* grid = new QGridLayout(this);
  for (int k = 0; k < 12; ++k) {
    // The key names come from kPercussionAssistantKeys in row order, so row k's key goes with
    // caption k.
    auto* key = new QLabel(kPercussionAssistantKeys[static_cast<std::size_t>(k)], this);
    key->setObjectName(QString("lblTitle_%1").arg(k));
    QFont bold = key->font();
    bold.setBold(true);
    key->setFont(bold);
    auto* drum = new QLabel("-", this);
    drum->setObjectName(QString("lblTab_%1").arg(k));
    drum->setMinimumWidth(120);
    lblTitle[static_cast<std::size_t>(k)] = key;
    lblTab[static_cast<std::size_t>(k)] = drum;
    grid->addWidget(key, k, 0);
    grid->addWidget(drum, k, 1);
  }
}

void kvex_frmPercAssTAB::Form_Load() {
  // The current position goes in together with the store. The place read back is rounded to whole
  // pixels, so 10.5 becomes 11.
  const WindowPlace place = ReadPercTabPlace(store_, {static_cast<double>(x()), static_cast<double>(y())});
  move(static_cast<int>(std::lround(place.Left)), static_cast<int>(std::lround(place.Top)));
}

void kvex_frmPercAssTAB::Form_Unload() {
  SavePercTabPlace(store_, {static_cast<double>(x()), static_cast<double>(y())});
}

void kvex_frmPercAssTAB::SetStrings(const std::array<std::int16_t, 12>& DrumNotes) {
  const std::array<std::string, 12> captions = PercussionAssistantCaptions(DrumNotes);
  // There are as many captions as labels (twelve), so caption k always lands on row k.
  for (std::size_t k = 0; k < captions.size(); ++k) lblTab[k]->setText(Q(captions[k]));
}

void kvex_frmPercAssTAB::hideEvent(QHideEvent* event) {
  // A hide the window system reports for a minimised owner is no closing.
  if (!event->spontaneous()) Form_Unload();
  QWidget::hideEvent(event);
}

}  // namespace fl
