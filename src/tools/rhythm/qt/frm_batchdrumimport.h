#pragma once
// frm_BatchDrumImport, "Batch Conversion": a drive, a folder and the old drum beats (fqd files) in
// it; OK converts every one into a K4D file beside it through the drum machine. The window holds the
// widgets; the rules are tools/rhythm/batchdrumimport.h. The drum machine opens it modally, and
// each opening starts afresh.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>

#include "language/generated/messages.h"
#include "tools/rhythm/batchdrumimport.h"

namespace fl {

struct frm_BatchDrumImportContext {
  Prompter& Ask;
  std::function<DrumMachineWindow*()> Drums;
  // The folder the folder list starts with; empty: the program's current folder.
  std::filesystem::path StartFolder;
  // The drives offered; empty: those of this machine.
  std::vector<std::filesystem::path> Drives;
};

class frm_BatchDrumImport : public QDialog, public frm_BatchDrumImportMessages {
  Q_OBJECT
 public:
  frm_BatchDrumImport(QWidget* owner, frm_BatchDrumImportContext context);
  ~frm_BatchDrumImport() override;

  void Form_Load();
  BatchDrumImport& Rules() { return *rules_; }
  void ShowLists();
  // Drive1_Change, Dir1_Change and cmdOK_Click as the widgets raise them.
  void Drive1_Change(int index);
  void Dir1_Change(const QString& entry);
  void cmdOK_Click();

  QLabel* lblInstructions = nullptr;
  QComboBox* Drive1 = nullptr;
  QLabel* lblFolder = nullptr;  // the folder the folder list shows
  QListWidget* Dir1 = nullptr;
  QListWidget* File1 = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  frm_BatchDrumImportContext context_;
  std::vector<std::filesystem::path> drives_;
  std::unique_ptr<BatchDrumImport> rules_;
  int driveIndex_ = 0;
};

}  // namespace fl
