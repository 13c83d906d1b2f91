#pragma once
// The batch-conversion window: a drive and a folder, the kind of conversion with the text-import
// options, OK that converts every file of the kind in the folder (exchange/batchconvert.h holds the
// rules) and Cancel that stops a running batch before its next file or closes the window. The
// songs of a batch are its own: the open song stays as it is.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/batchconvert.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"

class QCloseEvent;

namespace fl {

// The places a folder search starts from, in place of drive letters: the root of the file system,
// the home folder, and the media mounted under /media, /run/media and /mnt.
std::vector<std::filesystem::path> BatchWindowDrives();

// A folder list: the folders from its drive's root down to the current one, each indented by its
// depth, then the current folder's sub-folders (hidden ones left out) one step further in.
// Activating an entry (double click, Enter) makes it the current folder; Change follows.
class BatchFolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit BatchFolderList(QWidget* parent = nullptr);

  const std::filesystem::path& Path() const { return path_; }
  const std::filesystem::path& Root() const { return root_; }
  // Opens folder, shown from root (a folder outside root is shown from itself); false, with
  // nothing changed, when it is not a folder that can be listed.
  bool SetPath(const std::filesystem::path& root, const std::filesystem::path& folder);
  // The folder an entry stands for.
  static std::filesystem::path FolderOf(const QListWidgetItem* item);

 signals:
  void Change();

 private:
  std::filesystem::path root_;
  std::filesystem::path path_;
};

// The settings and services the window works with: the main window's.
struct BatchConvertContext {
  Prompter& Ask;
  // The settings in force, taken when a batch starts.
  std::function<BatchContext()> Conversions;
  // The folder the folder list opens; empty: the program's current folder.
  std::filesystem::path StartFolder;
  // The drive list's entries; none given: BatchWindowDrives.
  std::function<std::vector<std::filesystem::path>()> Drives;
};

class kvex_frmBatchConvert : public QDialog, public kvex_frmBatchConvertMessages, private BatchConvertWindow {
  Q_OBJECT
 public:
  kvex_frmBatchConvert(QWidget* owner, BatchConvertContext context);

  void Form_Load();

  void Drive1_Change();
  void Dir1_Change();
  void cmbType_Click();
  void cmbType_Change();
  void cmbLen_Change();
  void Command1_Click();  // OK
  void Command2_Click();  // Cancel

  // 1: a running batch stops before its next file.
  std::uint8_t StopRequested() const { return batch_.StopRequested; }
  const BatchConversion& Batch() const { return batch_; }

  QGroupBox* Frame1 = nullptr;
  QComboBox* Drive1 = nullptr;
  BatchFolderList* Dir1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QListWidget* File1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QComboBox* cmbType = nullptr;
  QCheckBox* chkGetFileDetails = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* cmbLen = nullptr;
  QCheckBox* chkEnforceLength = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QFrame* Shape1 = nullptr;
  QFrame* Shape2 = nullptr;

  // The progress bar's outline: 4575 by 255 twips.
  static constexpr int kShape1Width = 305;
  static constexpr int kShape1Height = 17;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  // BatchConvertWindow
  void EnableBatchControls(bool Enabled) override;
  void ProcessPendingInput() override;
  void ShowBatchProgress(int Percent) override;
  void ShowFileList(const std::string& Pattern, const std::vector<std::string>& Names) override;
  void CloseWindow() override;

  void EnableTextOptions();
  // The file list for the folder list's folder and the pattern in force.
  void RefreshFileList();

  BatchConvertContext c_;
  BatchConversion batch_;
  std::string pattern_ = "*";
  std::vector<std::filesystem::path> drives_;
  // The folder each drive was last left in (the current folder of that drive).
  std::map<std::filesystem::path, std::filesystem::path> driveFolders_;
  int shownDrive_ = -1;
};

}  // namespace fl
