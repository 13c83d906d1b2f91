/*
 * Builds the find and replace window: two columns of seven two-character fret cells, the direction
 * options and the action buttons. Every action first runs ValidateFragments, which normalises both
 * columns and writes them back into the cells. Find and Find Next differ only in the fromNext flag
 * passed to FindFragment; a match moves the cursor, asks for relayout and draws. Replace writes
 * the replace column into the cursor beat. Replace All passes both columns and the direction to
 * ReplaceAllFragments and reports the count it returns. Both run inside ChangeSong with the undo
 * callback. Replace is enabled only after a successful search.
 */
#include "dialogs/kvex_frmfindreplace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "document/access.h"
#include "language/qt/languageloader.h"

namespace fl {

kvex_frmFindReplace::kvex_frmFindReplace(QWidget* owner, BarDialogContext context,
                                         std::function<void(UndoRecord)> StoreUndoStep)
    : QDialog(owner), c_(std::move(context)), storeUndoStep_(std::move(StoreUndoStep)) {
  setObjectName("kvex_frmFindReplace");
  setModal(true);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  auto* find = new QVBoxLayout(Frame1);
  auto* replace = new QVBoxLayout(Frame2);
  for (std::size_t i = 0; i < 7; ++i) {
    txtFindTab[i] = new QLineEdit(Frame1);
    txtFindTab[i]->setObjectName(QString("txtFindTab_%1").arg(i));
    txtReplaceTab[i] = new QLineEdit(Frame2);
    txtReplaceTab[i]->setObjectName(QString("txtReplaceTab_%1").arg(i));
    for (QLineEdit* cell : {txtFindTab[i], txtReplaceTab[i]}) {
      // Each cell holds at most two characters and starts as "?" until Form_Load fills it from the
      // cursor beat.
      cell->setMaxLength(2);
      cell->setFixedWidth(32);
      cell->setText("?");
    }
    find->addWidget(txtFindTab[i]);
    replace->addWidget(txtReplaceTab[i]);
  }
  Label1[0] = new QLabel(Frame1);
  Label1[1] = new QLabel(Frame2);
  for (std::size_t i = 0; i < 2; ++i) Label1[i]->setObjectName(QString("Label1_%1").arg(i));
  find->addWidget(Label1[0]);
  replace->addWidget(Label1[1]);

  optDown = new QRadioButton(this);
  optDown->setObjectName("optDown");
  optDown->setChecked(true);
  optUp = new QRadioButton(this);
  optUp->setObjectName("optUp");
  const auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  Command2 = button("Command2");
  cmdFind = button("cmdFind");
  cmdReplace = button("cmdReplace");
  // Replace stays disabled until a search finds a beat, and Search disables it again whenever a
  // search fails.
  cmdReplace->setEnabled(false);
  cmdReplaceAll = button("cmdReplaceAll");
  Command1 = button("Command1");
  // Close is both the default and the cancel button: Enter and Esc both close.
  Command1->setDefault(true);
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
  connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
  connect(cmdReplaceAll, &QPushButton::clicked, this, [this] { cmdReplaceAll_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  auto* side = new QVBoxLayout;
  side->addWidget(optUp);
  side->addWidget(optDown);
  for (QPushButton* b : {Command2, cmdFind, cmdReplace, cmdReplaceAll, Command1}) side->addWidget(b);
  side->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(Frame1);
  top->addWidget(Frame2);
  top->addLayout(side);
  ApplyDesignTexts(*this);
  // This caption is set after ApplyDesignTexts so that call does not overwrite it.
  Command2->setText("Find");
}

void kvex_frmFindReplace::Form_Load() {
  LoadLanguage(*this);
  const Beat* beat = nullptr;
  // If either lookup throws, strings keeps kMaxStrings; a beat found before TrackAt throws still
  // fills the cells.
  int strings = kMaxStrings;
  try {
    beat = &BeatAt(c_.Doc, c_.Edit.CursorTrack, c_.Edit.CursorBar, c_.Edit.CursorBeat);
    strings = TrackAt(c_.Doc, c_.Edit.CursorTrack).Header.StringCount;
  } catch (const std::exception&) {
    // No cursor beat: the cells keep their "?".
  }
  for (std::size_t i = 0; i < 7; ++i) {
    if (beat != nullptr) {
      const QString fret = QString::fromStdString(beat->Notes[i].Fret);
      txtFindTab[i]->setText(fret);
      txtReplaceTab[i]->setText(fret);
    }
    // A row of cells for each string of the track.
    const bool shown = static_cast<int>(i) < std::max(strings, 4);
    txtFindTab[i]->setVisible(shown);
    txtReplaceTab[i]->setVisible(shown);
  }
}

// Reads every cell, hidden or not, so that row i becomes fragment[i].
TabFragment kvex_frmFindReplace::Column(const std::array<QLineEdit*, 7>& cells) const {
  TabFragment fragment;
  for (std::size_t i = 0; i < 7; ++i) fragment[i] = cells[i]->text().toStdString();
  return fragment;
}

void kvex_frmFindReplace::ShowColumn(std::array<QLineEdit*, 7>& cells, const TabFragment& fragment) {
  for (std::size_t i = 0; i < 7; ++i) cells[i]->setText(QString::fromStdString(fragment[i]));
}

void kvex_frmFindReplace::Box(const std::string& text, PromptIcon icon) {
  c_.Ask.message(text, windowTitle().toStdString(), PromptButtons::OK, icon);
}

bool kvex_frmFindReplace::ValidateFragments() {
  TabFragment find = Column(txtFindTab), replace = Column(txtReplaceTab);
  // The fl:: qualifier calls the free function rather than this member of the same name.
  const bool valid = fl::ValidateFragments(find, replace);
  // The cells show what was checked, trimmed and in lower case, valid or not.
  ShowColumn(txtFindTab, find);
  ShowColumn(txtReplaceTab, replace);
  if (!valid) Box(str_InvalidData, PromptIcon::Critical);
  return valid;
}

void kvex_frmFindReplace::Search(bool fromNext) {
  if (!ValidateFragments()) return;
  const std::optional<BeatPosition> found =
      FindFragment(c_.Doc, c_.Edit, Column(txtFindTab), optDown->isChecked(), fromNext);
  cmdReplace->setEnabled(found.has_value());
  if (!found) {
    Box(str_NoMatches, PromptIcon::Critical);
    return;
  }
  c_.Edit.CursorBar = found->Bar;
  c_.Edit.CursorBeat = found->Beat;
  // Only the cursor moves, so there is no undo step; the view is laid out again and drawn when a
  // draw callback is set.
  c_.Edit.RelayoutNeeded = 1;
  if (c_.DrawDocument) c_.DrawDocument();
}

void kvex_frmFindReplace::Command2_Click() { Search(false); }
void kvex_frmFindReplace::cmdFind_Click() { Search(true); }

void kvex_frmFindReplace::cmdReplace_Click() {
  if (!ValidateFragments()) return;
  TabFragment replace = Column(txtReplaceTab);
  // The rewritten column is shown before it is written, so the cells match what goes into the
  // beat.
  RewriteReplaceNumbers(replace);
  ShowColumn(txtReplaceTab, replace);
  ChangeSong(c_.Song(storeUndoStep_), [&] {
    try {
      ReplaceCursorBeat(c_.Doc, c_.Edit, replace);
    } catch (const std::exception&) {
      return SongChanged::Refused;  // no cursor beat to write
    }
    return SongChanged::IfDiffers;
  }, {.Layout = Relayout::Always});
}

void kvex_frmFindReplace::cmdReplaceAll_Click() {
  if (!ValidateFragments()) return;
  TabFragment replace = Column(txtReplaceTab);
  ChangeSong(c_.Song(storeUndoStep_), [&] {
    const int count = ReplaceAllFragments(c_.Doc, c_.Edit, Column(txtFindTab), replace, optDown->isChecked());
    // The count's message box appears from inside the change, before ChangeSong returns.
    ShowColumn(txtReplaceTab, replace);
    Box(std::to_string(count) + " " + str_termsReplaced, PromptIcon::Information);
    return SongChanged::IfDiffers;
  }, {.Layout = Relayout::Always});
}

}  // namespace fl
