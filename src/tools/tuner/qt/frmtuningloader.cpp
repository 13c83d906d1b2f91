/*
 * A modal dialog listing the tunings library; OK or a double click copies the chosen tuning into a
 * window found by name. The list is refilled at each showing, with the built-ins written first if
 * the folder is missing. ForChords or ForTab picks the target window, and both are cleared after a
 * tuning has been applied.
 */
#include "tools/tuner/qt/frmtuningloader.h"

#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>

#include "language/qt/languageloader.h"
#include "tools/tuner/tunerlibrary.h"

namespace fl {

frmTuningLoader::frmTuningLoader(QWidget* owner, Prompter& ask) : QDialog(owner), ask_(ask) {
  setObjectName("frmTuningLoader");
  setModal(true);
  QFont font("Tahoma");
  setFont(font);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  lstTunings = new QListWidget(this);
  lstTunings->setObjectName("lstTunings");
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(lstTunings);
  layout->addWidget(Command1, 0, Qt::AlignRight);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(lstTunings, &QListWidget::itemDoubleClicked, this, [this] { lstTunings_DblClick(); });
  // The dialog keeps its own words ("Load Tuning...", "Please select a tuning.", "OK"): it does not
  // take the language file.
  ApplyDesignTexts(*this);
  resize(260, 300);
}

void frmTuningLoader::Form_Load() {
  lstTunings->clear();
  std::error_code ec;
  // The error_code form keeps is_directory from throwing; the built-ins are written only when the
  // folder is not a directory.
  if (!std::filesystem::is_directory(TuningFolder(), ec)) CreateAllTunings();
  for (const std::string& name : ListTunings()) lstTunings->addItem(QString::fromStdString(name));
}

void frmTuningLoader::showEvent(QShowEvent* event) {
  Form_Load();
  QDialog::showEvent(event);
}

QWidget* frmTuningLoader::FindTarget(const QString& name) const {
  // The opener's chain of parents is searched first, then each top-level window and its children,
  // and the first match wins.
  for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (w->objectName() == name) return w;
  }
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == name) return top;
    if (auto* inside = top->findChild<QWidget*>(name)) return inside;
  }
  return nullptr;
}

bool frmTuningLoader::ApplyTuningTo(QWidget& Target) {
  // Only Command1_Click calls this, after checking that an item is chosen and selected.
  const std::string name = lstTunings->currentItem()->text().toStdString();
  TuningRecord tuning;
  try {
    tuning = LoadTuningFile(name);
  } catch (const TuningFileError&) {
    ask_.message("The tuning \"" + name + "\" cannot be loaded: its file holds no tuning.", windowTitle().toStdString(),
                 PromptButtons::OK, PromptIcon::Information);
    return false;
  }
  const TuningSelection selection = SelectionOf(tuning);
  // A target without one of these lists just skips it.
  if (auto* strings = Target.findChild<QComboBox*>("cmbStrings")) strings->setCurrentIndex(selection.StringsIndex);
  for (int i = 0; i < 7; ++i) {
    if (auto* list = Target.findChild<QComboBox*>(QString("cmbTuning_%1").arg(i))) {
      list->setCurrentIndex(selection.TuningIndex[static_cast<std::size_t>(i)]);
    }
  }
  return true;
}

void frmTuningLoader::Command1_Click() {
  if (lstTunings->currentItem() == nullptr || !lstTunings->currentItem()->isSelected()) return;
  // ForChords wins over ForTab; with both false, the scale editor is the target.
  const QString target = ForChords ? "frmChordEditor" : ForTab ? "frmTrackProperties" : "frmScaleEditor";
  QWidget* window = FindTarget(target);
  // When no window has that name, nothing is applied, yet the dialog still closes.
  if (window != nullptr && !ApplyTuningTo(*window)) return;
  ForChords = false;
  ForTab = false;
  accept();
}

}  // namespace fl
