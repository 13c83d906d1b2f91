/*
 * Builds the percussion line editor: a tab bar of seven lines above a grid of twelve drum lists,
 * one for each hit symbol. Switching tabs asks LineEditable about the cursor track. It then either
 * loads that line's drums into the lists or refuses and reselects the previous tab. Each list
 * change is written straight into the track through ChangeSong, without relayout or redraw. The
 * filling_ flag keeps a line that is only being loaded from being written back. CursorTrack is
 * looked up again on each use and returns null when the cursor index is out of range.
 */
#include "dialogs/kvex_frmeditlines.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/songdialogwidgets.h"
#include "editing/percussionlines.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmEditLines::kvex_frmEditLines(QWidget* owner, SongDialogsHost& host) : QDialog(owner), host_(host) {
  setObjectName("kvex_frmEditLines");
  setModal(true);
  TabStrip1 = new QTabBar(this);
  TabStrip1->setObjectName("TabStrip1");
  for (int n = 1; n <= 7; ++n) TabStrip1->addTab(QString());
  grp_0 = new QGroupBox(this);
  grp_0->setObjectName("grp_0");
  auto* grid = new QGridLayout(grp_0);
  const std::vector<std::string> drums = DrumListItems();
  for (int k = 0; k < 12; ++k) {
    auto* letter = new QLabel(kHitSymbols[static_cast<std::size_t>(k)], grp_0);
    letter->setObjectName(QString("lblLetter_%1").arg(k));
    auto* list = new QComboBox(grp_0);
    list->setObjectName(QString("cmbDrums_%1").arg(k));
    FillList(*list, drums);
    letter->setBuddy(list);
    lblLetter[static_cast<std::size_t>(k)] = letter;
    cmbDrums[static_cast<std::size_t>(k)] = list;
    // Two columns of six: k % 6 gives the row and k / 6 picks the pair of grid columns, so k = 8
    // lands on row 2, columns 2 and 3.
    grid->addWidget(letter, k % 6, (k / 6) * 2);
    grid->addWidget(list, k % 6, (k / 6) * 2 + 1);
  }
  // Only index 7 of lblMisc is created; the other entries stay null.
  lblMisc[7] = new QLabel(this);
  lblMisc[7]->setObjectName("lblMisc_7");
  lblMisc[7]->setText("The first line is usually reserved for cymbals.");
  lblMisc[7]->setWordWrap(true);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabStrip1);
  layout->addWidget(grp_0);
  layout->addWidget(lblMisc[7]);
  layout->addWidget(Command1, 0, Qt::AlignRight);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
  for (QComboBox* list : cmbDrums) {
    // A change made by the user stores all twelve choices of the current tab's line at once;
    // changes made while ShowLineDrums fills the lists are skipped.
    connect(list, &QComboBox::currentIndexChanged, this, [this] {
      if (!filling_) StoreLineDrums(TabStrip1->currentIndex());
    });
    connect(list->lineEdit(), &QLineEdit::textEdited, this, [this, list] { ChooseTypedItem(*list, 0); });
  }
  ApplyDesignTexts(*this);
}

Track* kvex_frmEditLines::CursorTrack() const {
  Document& doc = host_.Song();
  const int track = host_.Cursor().CursorTrack;
  // A negative or past-the-end cursor track gives null, and every caller then does nothing.
  if (track < 0 || track >= static_cast<int>(doc.Tracks.size())) return nullptr;
  return &doc.Tracks[static_cast<std::size_t>(track)];
}

void kvex_frmEditLines::Form_Load() {
  LoadLanguage(*this);
  ShowLineDrums(0);
}

void kvex_frmEditLines::ShowLineDrums(int Line) {
  const Track* track = CursorTrack();
  if (track == nullptr) return;
  const std::array<int, 12> items = LineDrumItems(*track, Line);
  // The flag is raised around the loop because setCurrentIndex fires currentIndexChanged, which
  // would otherwise store the line being shown.
  filling_ = true;
  for (std::size_t k = 0; k < items.size(); ++k) cmbDrums[k]->setCurrentIndex(items[k]);
  filling_ = false;
}

void kvex_frmEditLines::StoreLineDrums(int Line) {
  Track* track = CursorTrack();
  if (track == nullptr) return;
  std::array<int, 12> items{};
  for (std::size_t k = 0; k < items.size(); ++k) items[k] = cmbDrums[k]->currentIndex();
  // The track properties window that opened this one is drawn when it applies; its menu command
  // keeps the step.
  ChangeSong(host_.SongTarget(), [&] {
    fl::StoreLineDrums(*track, Line, items);
    return SongChanged::Yes;
  }, {.Layout = Relayout::Never, .Redraw = false});
}

void kvex_frmEditLines::TabStrip1_Click() {
  // n is the line counted from 1, so hints[n - 1] picks str_1 to str_7.
  const int n = TabStrip1->currentIndex() + 1;
  const Track* track = CursorTrack();
  if (track != nullptr && LineEditable(*track, n)) {
    const std::array<const std::string*, 7> hints = {&str_1, &str_2, &str_3, &str_4, &str_5, &str_6, &str_7};
    lblMisc[7]->setText(Q(*hints[static_cast<std::size_t>(n - 1)]));
    ShowLineDrums(n - 1);
    shownTab_ = n - 1;
    return;
  }
  host_.Ask().message(str_CantEditLine, str_Error, PromptButtons::OK, PromptIcon::Exclamation);
  // Putting the previous index back emits currentChanged again, so this method runs once more for
  // that tab.
  TabStrip1->setCurrentIndex(shownTab_);
}

// OK only closes, because each choice is already in the track.
void kvex_frmEditLines::Command1_Click() { accept(); }

}  // namespace fl
