/*
 * Provides the batch-conversion window: choose a drive and a folder, pick a conversion kind and
 * its text options, and start. BatchWindowDrives supplies the drive list. BatchFolderList shows
 * the chain from the drive down to the current folder, followed by its subfolders. driveFolders_
 * remembers the last folder shown on each drive. Command1 passes the folder, the kind index and
 * the options to batch_, which does the work. batch_ reports back through EnableBatchControls,
 * ShowBatchProgress, ShowFileList, ProcessPendingInput and CloseWindow. Closing by button, Escape
 * or window frame is allowed only when batch_.CloseRequested() returns true.
 */
#include "exchange/qt/kvex_frmbatchconvert.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "common/drawing.h"
#include "common/languagefile.h"
#include "language/languageplan.h"
#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"
#include "render/qt/qtcanvas.h"

namespace fl {

namespace batchwindow_detail {

std::filesystem::path PathOf(const QString& s) { return std::filesystem::path(s.toStdString()); }

constexpr const char* kNoteLengthItems[] = {"Whole Note", "Half Note", "4th Note", "8th Note",
                                            "16th Note",  "32nd Note", "64th Note"};

// Also opens the folder, so a folder that exists but cannot be read counts as not listable. The
// error_code forms report failures without throwing.
bool IsListableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  std::filesystem::directory_iterator it(folder, ec);
  return !ec;
}

// Whether folder lies in root (or is root).
bool IsWithin(const std::filesystem::path& folder, const std::filesystem::path& root) {
  // Compares path elements in order. A trailing empty element on root (a root written with a final
  // separator) still counts as a match. For example, root "/home/" against "/home/a" stops at ""
  // versus "a" and gives true, and root "/" against "/mnt" gives true.
  const auto [r, f] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
  return r == root.end() || (std::next(r) == root.end() && r->empty());
}

// The text import's messages from the current language file, as its window would take them.
void LoadImportTexts(kvex_frmASCIIImportMessages& texts) {
  const std::optional<LanguageFile> file = LanguageFile::Read(CurrentLanguageFilePath());
  // If no language file is found, the design texts stay in place.
  if (!file) return;
  for (const LanguageAction& action : PlanLanguage(texts.languageWindow(), &*file)) {
    // Only messages are applied because there is no import window here to receive control texts.
    if (action.kind == LanguageTargetKind::Message) texts.setMessage(action.message, action.text);
  }
}

}  // namespace batchwindow_detail

namespace bwd = batchwindow_detail;

std::vector<std::filesystem::path> BatchWindowDrives() {
  std::vector<std::filesystem::path> drives = {"/"};
  // HOME is used only when it is set to an absolute path.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') drives.emplace_back(home);
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    if (root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/")) {
      drives.push_back(bwd::PathOf(root));
    }
  }
  // Sorting from the second element keeps "/" first. Sorting also brings duplicates such as a
  // repeated mount point together, so unique can remove them.
  std::sort(drives.begin() + 1, drives.end());
  drives.erase(std::unique(drives.begin(), drives.end()), drives.end());
  return drives;
}

BatchFolderList::BatchFolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // Activating an item makes its folder the current one, and Change is emitted only if that
    // succeeded.
    if (SetPath(root_, FolderOf(item))) emit Change();
  });
}

std::filesystem::path BatchFolderList::FolderOf(const QListWidgetItem* item) {
  return item == nullptr ? std::filesystem::path() : bwd::PathOf(item->data(Qt::UserRole).toString());
}

// Nothing changes unless the folder exists and can be listed. If root does not contain the folder,
// the folder becomes its own top.
bool BatchFolderList::SetPath(const std::filesystem::path& root, const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::weakly_canonical(folder, ec).lexically_normal();
  if (ec || !bwd::IsListableFolder(path)) return false;
  std::filesystem::path top = std::filesystem::weakly_canonical(root, ec).lexically_normal();
  if (ec || !bwd::IsWithin(path, top)) top = path;
  std::vector<std::string> subfolders;
  // A read error ends the listing early with what was found so far. Entries whose type cannot be
  // read are skipped, as are hidden names starting with '.'.
  for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    const std::string name = it->path().filename().string();
    if (!name.empty() && name.front() != '.' && it->is_directory(typeError)) subfolders.push_back(name);
  }
  std::sort(subfolders.begin(), subfolders.end(), [](const std::string& a, const std::string& b) {
    return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) < 0;
  });

  root_ = top;
  path_ = path;
  clear();
  const auto add = [this](const std::filesystem::path& at, const QString& text, int depth) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + text, this);
    item->setData(Qt::UserRole, Q(at.string()));
  };
  // From the drive's root down to the folder...
  std::vector<std::filesystem::path> chain;
  // Climbs from the folder up to top, or to the filesystem root, where parent_path is the same
  // path.
  for (std::filesystem::path p = path; ; p = p.parent_path()) {
    chain.push_back(p);
    if (p == top || p == p.parent_path()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  // For example, with top "/home" and folder "/home/a/b", the list shows "/home", "a" and "b" at
  // depths 0, 1 and 2, indented two spaces per level. The subfolders follow at depth 3, and "b" is
  // selected.
  for (const std::filesystem::path& p : chain) {
    add(p, Q(depth == 0 ? p.string() : p.filename().string()), depth);
    ++depth;
  }
  setCurrentRow(count() - 1);
  // ...then what it holds.
  for (const std::string& name : subfolders) add(path / name, Q(name), depth);
  return true;
}

kvex_frmBatchConvert::kvex_frmBatchConvert(QWidget* owner, BatchConvertContext context)
    : QDialog(owner), c_(std::move(context)), batch_(*this, c_.Ask, *this) {
  setObjectName("kvex_frmBatchConvert");
  setModal(true);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  Drive1 = new QComboBox(Frame1);
  Drive1->setObjectName("Drive1");
  Dir1 = new BatchFolderList(Frame1);
  Dir1->setObjectName("Dir1");
  Text1 = new QLineEdit("/", Frame1);
  Text1->setObjectName("Text1");
  // It shows the folder; nothing reads what is typed into it.
  Text1->setReadOnly(true);
  auto* folderBox = new QVBoxLayout(Frame1);
  folderBox->addWidget(Text1);
  folderBox->addWidget(Drive1);
  folderBox->addWidget(Dir1, 1);

  // The file list and the scratch box are never seen: they are the window's working parts.
  File1 = new QListWidget(this);
  File1->setObjectName("File1");
  File1->hide();
  Text2 = new QLineEdit(this);
  Text2->setObjectName("Text2");
  Text2->hide();

  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  cmbType = new QComboBox(Frame2);
  cmbType->setObjectName("cmbType");
  for (const BatchKind& kind : kBatchKinds) cmbType->addItem(Q(std::string(kind.ItemText)));
  chkGetFileDetails = new QCheckBox(Frame2);
  chkGetFileDetails->setObjectName("chkGetFileDetails");
  chkGetFileDetails->setChecked(true);
  Label2 = new QLabel("\"-\" =", Frame2);
  Label2->setObjectName("Label2");
  cmbLen = new QComboBox(Frame2);
  cmbLen->setObjectName("cmbLen");
  for (const char* item : bwd::kNoteLengthItems) cmbLen->addItem(item);
  cmbLen->setCurrentIndex(kDefaultBatchNoteLength);
  chkEnforceLength = new QCheckBox(Frame2);
  chkEnforceLength->setObjectName("chkEnforceLength");
  chkEnforceLength->setChecked(true);
  // The text options start disabled; EnableTextOptions turns them on for kinds that take them.
  for (QWidget* option : std::initializer_list<QWidget*>{Label2, cmbLen, chkGetFileDetails, chkEnforceLength}) {
    option->setEnabled(false);
  }
  auto* typeBox = new QGridLayout(Frame2);
  typeBox->addWidget(cmbType, 0, 0, 1, 2);
  typeBox->addWidget(chkGetFileDetails, 1, 0, 1, 2);
  typeBox->addWidget(Label2, 2, 0);
  typeBox->addWidget(cmbLen, 2, 1);
  typeBox->addWidget(chkEnforceLength, 3, 0, 1, 2);
  typeBox->setColumnStretch(1, 1);
  typeBox->setRowStretch(4, 1);

  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");

  // The progress bar: Shape2 fills the share of Shape1 that the files done make.
  Shape1 = new QFrame(this);
  Shape1->setObjectName("Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setFixedSize(kShape1Width, kShape1Height);
  Shape2 = new QFrame(Shape1);
  Shape2->setObjectName("Shape2");
  Shape2->setAutoFillBackground(true);
  // The fill starts one pixel wide; ShowBatchProgress sets its width and colour.
  Shape2->setGeometry(0, 0, 1, kShape1Height);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(Frame1, 1);
  boxes->addWidget(Frame2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(boxes, 1);
  top->addLayout(buttons);
  top->addWidget(Shape1, 0, Qt::AlignHCenter);
  resize(520, 340);

  // activated fires only on a user choice, so Form_Load calls Drive1_Change itself after
  // setCurrentIndex.
  connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
  connect(Dir1, &BatchFolderList::Change, this, [this] { Dir1_Change(); });
  connect(cmbType, &QComboBox::currentIndexChanged, this, [this] { cmbType_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  ApplyDesignTexts(*this);
}

void kvex_frmBatchConvert::Form_Load() {
  LoadLanguage(*this);
  cmbType->setCurrentIndex(kDefaultBatchKind);
  // Called directly because setCurrentIndex emits nothing when the index does not change.
  cmbType_Click();

  drives_ = c_.Drives ? c_.Drives() : BatchWindowDrives();
  std::error_code ec;
  // If no start folder is given, the process's current directory is used.
  std::filesystem::path start = c_.StartFolder.empty() ? std::filesystem::current_path(ec) : c_.StartFolder;
  start = std::filesystem::weakly_canonical(start, ec).lexically_normal();
  // The drive shown is the one that holds the start folder most closely; the start folder is its
  // current folder.
  int chosen = -1;
  for (int i = 0; i < static_cast<int>(drives_.size()); ++i) {
    const std::filesystem::path& drive = drives_[static_cast<std::size_t>(i)];
    Drive1->addItem(Q(drive.string()));
    // The longest drive that contains the start folder wins. For example, "/home/u/x" with drives
    // "/" and "/home/u" picks "/home/u".
    if (bwd::IsWithin(start, drive) &&
        (chosen < 0 || drive.string().size() > drives_[static_cast<std::size_t>(chosen)].string().size())) {
      chosen = i;
    }
  }
  if (chosen >= 0) {
    // Seeding the start folder as that drive's remembered folder makes Drive1_Change open the
    // start folder itself.
    driveFolders_[drives_[static_cast<std::size_t>(chosen)]] = start;
    Drive1->setCurrentIndex(chosen);
    Drive1_Change();
  }
}

void kvex_frmBatchConvert::Drive1_Change() {
  const int index = Drive1->currentIndex();
  if (index < 0 || index >= static_cast<int>(drives_.size())) return;
  const std::filesystem::path& drive = drives_[static_cast<std::size_t>(index)];
  const auto kept = driveFolders_.find(drive);
  const std::filesystem::path folder = kept != driveFolders_.end() ? kept->second : drive;
  // Tries the remembered folder first and then the drive's root. shownDrive_ changes only when one
  // of them succeeds.
  if (!Dir1->SetPath(drive, folder) && !Dir1->SetPath(drive, drive)) {
    // The folder list keeps its folder; the drive list goes on showing the drive chosen.
    c_.Ask.message(str_BadDevice, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  shownDrive_ = index;
  Dir1_Change();
}

void kvex_frmBatchConvert::Dir1_Change() {
  // Remembers the folder shown for the current drive, so switching drives and back returns to it.
  if (shownDrive_ >= 0) driveFolders_[drives_[static_cast<std::size_t>(shownDrive_)]] = Dir1->Path();
  Text1->setText(Q(Dir1->Path().string()));
  RefreshFileList();
}

void kvex_frmBatchConvert::RefreshFileList() {
  File1->clear();
  if (Dir1->Path().empty()) return;
  // Lists source files with pattern_ minus its first character. pattern_ is set by ShowFileList.
  for (const std::string& name : BatchSourceFiles(Dir1->Path(), std::string_view(pattern_).substr(1))) {
    File1->addItem(Q(name));
  }
}

void kvex_frmBatchConvert::EnableTextOptions() {
  const int index = cmbType->currentIndex();
  // The index is checked before kBatchKinds is read, and an out-of-range kind gets no text
  // options.
  const bool text = index >= 0 && index < kBatchKindCount && kBatchKinds[index].TakesTextOptions;
  for (QWidget* option : std::initializer_list<QWidget*>{Label2, cmbLen, chkGetFileDetails, chkEnforceLength}) {
    option->setEnabled(text);
  }
}

void kvex_frmBatchConvert::cmbType_Click() { EnableTextOptions(); }

void kvex_frmBatchConvert::cmbType_Change() {
  // Restores the default kind when nothing is selected, so Command1 never passes -1.
  if (cmbType->currentIndex() < 0) cmbType->setCurrentIndex(kDefaultBatchKind);
}

void kvex_frmBatchConvert::cmbLen_Change() {
  if (cmbLen->currentIndex() < 0) cmbLen->setCurrentIndex(kDefaultBatchNoteLength);
}

void kvex_frmBatchConvert::Command1_Click() {
  cmbLen_Change();
  cmbType_Change();
  // Takes a fresh conversion context for each run and loads the import's messages into it.
  BatchContext context = c_.Conversions();
  bwd::LoadImportTexts(context.ImportTexts);
  const BatchOptions options{chkGetFileDetails->isChecked(), chkEnforceLength->isChecked(), cmbLen->currentIndex()};
  batch_.Command1_Click(Dir1->Path(), cmbType->currentIndex(), options, context);
}

void kvex_frmBatchConvert::Command2_Click() { batch_.Command2_Click(); }

void kvex_frmBatchConvert::closeEvent(QCloseEvent* event) {
  // While batch_ refuses, the close request is ignored and the window stays open.
  if (!batch_.CloseRequested()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void kvex_frmBatchConvert::reject() {
  if (batch_.CloseRequested()) QDialog::reject();
}

void kvex_frmBatchConvert::EnableBatchControls(bool Enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{Frame1, Frame2, Drive1, Dir1, Text1, cmbType, cmbLen,
                                                          chkGetFileDetails, chkEnforceLength, Command1}) {
    control->setEnabled(Enabled);
  }
  // Re-enabling re-applies EnableTextOptions, so the text options follow the chosen kind instead
  // of all turning on.
  if (Enabled) EnableTextOptions();
}

void kvex_frmBatchConvert::ProcessPendingInput() { QCoreApplication::processEvents(); }

void kvex_frmBatchConvert::ShowBatchProgress(int Percent) {
  // The fill width is Percent of Shape1's width, rounded. For example, 50% of 200 gives 100
  // pixels.
  const float width = static_cast<float>(Shape1->width()) / 100.0f * static_cast<float>(Percent);
  Shape2->setGeometry(0, 0, static_cast<int>(std::nearbyint(width)), Shape1->height());
  // Maps 0–100 onto a blend weight of 0–255. For example, 50% gives nearbyint(127.5), which is 128
  // under round-to-nearest-even.
  const int weight = static_cast<int>(std::nearbyint(Percent * 2.55));
  const Colour fill = BlendColors(kSysHighlight, RGBColour(255, 255, 255), weight, PaletteColourScheme(palette()));
  QPalette look = Shape2->palette();
  look.setColor(QPalette::Window, QColor(RedOf(fill), GreenOf(fill), BlueOf(fill)));
  Shape2->setPalette(look);
  setWindowTitle(QString::number(Percent) + "%");
  // Repaints at once, because the batch may not return to the event loop before the next file.
  Shape2->repaint();
}

void kvex_frmBatchConvert::ShowFileList(const std::string& Pattern, const std::vector<std::string>& Names) {
  // Stores the pattern so that a later folder change, through RefreshFileList, lists the same kind
  // of files.
  pattern_ = Pattern;
  File1->clear();
  for (const std::string& name : Names) File1->addItem(Q(name));
}

// Closes through done with Accepted rather than through reject, so the CloseRequested check in
// reject is not used.
void kvex_frmBatchConvert::CloseWindow() { done(QDialog::Accepted); }

}  // namespace fl
