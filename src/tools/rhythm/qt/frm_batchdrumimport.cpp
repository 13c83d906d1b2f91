/*
 * Qt window for BatchDrumImport. It builds the widgets, forwards each widget event to the matching
 * rules method, and then repaints the lists from the rules' Dir1 and File1 through ShowLists. The
 * rules get the dialog itself as their message texts. The drum machine is fetched once, when the
 * window is built. Form_Load must run after construction to load the language and fill the lists.
 */
#include "tools/rhythm/qt/frm_batchdrumimport.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>

#include <system_error>

#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"

namespace fl {

namespace {

// The entry of the folder list that goes up one folder.
const QString kParentEntry = "..";

}  // namespace

frm_BatchDrumImport::frm_BatchDrumImport(QWidget* owner, frm_BatchDrumImportContext context)
    : QDialog(owner), context_(std::move(context)) {
  setObjectName("frm_BatchDrumImport");
  setWindowTitle("Batch Conversion");
  setAttribute(Qt::WA_DeleteOnClose);
  // The dialog inherits the message texts, so *this serves as them. Drums is called only here, and
  // nullptr is passed when no getter is given.
  rules_ = std::make_unique<BatchDrumImport>(context_.Ask, *this, context_.Drums ? context_.Drums() : nullptr);
  rules_->CaptionChanged = [this](const std::string& caption) {
    setWindowTitle(Q(caption));
    // The conversion does not return to the event loop: the caption is shown at once.
    repaint();
  };
  rules_->FileSelected = [this](int row) {
    File1->setCurrentRow(row);
    // Repainted at once, for the same reason as the caption.
    File1->repaint();
  };
  // An empty drive list in the context means this machine's own drives.
  drives_ = context_.Drives.empty() ? BatchDrives() : context_.Drives;

  lblInstructions = new QLabel(this);
  lblInstructions->setObjectName("lblInstructions");
  lblInstructions->setWordWrap(true);
  Drive1 = new QComboBox(this);
  Drive1->setObjectName("Drive1");
  for (const std::filesystem::path& drive : drives_) Drive1->addItem(Q(drive.string()));
  connect(Drive1, &QComboBox::activated, this, [this](int index) { Drive1_Change(index); });
  lblFolder = new QLabel(this);
  lblFolder->setObjectName("lblFolder");
  Dir1 = new QListWidget(this);
  Dir1->setObjectName("Dir1");
  connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Dir1_Change(item->text()); });
  File1 = new QListWidget(this);
  File1->setObjectName("File1");
  File1->setSelectionMode(QAbstractItemView::SingleSelection);
  cmdOK = new QPushButton(this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName("cmdCancel");
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QGridLayout(this);
  layout->addWidget(lblInstructions, 0, 0, 1, 2);
  layout->addWidget(Drive1, 1, 0);
  layout->addWidget(lblFolder, 2, 0);
  layout->addWidget(Dir1, 3, 0);
  layout->addWidget(File1, 1, 1, 3, 1);
  layout->addLayout(buttons, 4, 0, 1, 2);
  ApplyDesignTexts(*this);
  resize(520, 360);
}

frm_BatchDrumImport::~frm_BatchDrumImport() = default;

void frm_BatchDrumImport::Form_Load() {
  LoadLanguage(*this);
  std::error_code ec;
  // When the current folder cannot be found, current_path sets ec and returns an empty path.
  const std::filesystem::path start = context_.StartFolder.empty() ? std::filesystem::current_path(ec) : context_.StartFolder;
  rules_->Form_Load(start);
  ShowLists();
}

void frm_BatchDrumImport::ShowLists() {
  const BatchDrumImport& b = *rules_;
  lblFolder->setText(Q(b.Dir1.string()));
  Dir1->clear();
  // A root such as "/" has no relative path, so it gets no ".." entry.
  if (b.Dir1.has_relative_path()) Dir1->addItem(kParentEntry);
  // The sub-folders are read from disk on every call, whereas the files are those that the rules
  // last listed.
  for (const std::string& name : ListSubFolders(b.Dir1)) Dir1->addItem(Q(name));
  File1->clear();
  for (const std::string& name : b.File1) File1->addItem(Q(name));
}

void frm_BatchDrumImport::Drive1_Change(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= drives_.size()) return;
  if (!rules_->Drive1_Change(drives_[static_cast<std::size_t>(index)])) {
    // The combo goes back to the last drive that could be read, since the rules kept their lists.
    Drive1->setCurrentIndex(driveIndex_);
    return;
  }
  driveIndex_ = index;
  ShowLists();
}

void frm_BatchDrumImport::Dir1_Change(const QString& entry) {
  const std::filesystem::path folder =
      entry == kParentEntry ? rules_->Dir1.parent_path() : rules_->Dir1 / entry.toStdString();
  rules_->Dir1_Change(folder);
  ShowLists();
}

void frm_BatchDrumImport::cmdOK_Click() {
  rules_->cmdOK_Click();
  accept();
}

}  // namespace fl
