#pragma once
// The upload window: a three-step wizard that sends chosen files to the user's FTP server, one
// after another, each under its own name (exchange/upload.h holds the rules). Step 1 takes the
// server's details, which Save keeps in the settings; step 2 the list of files; step 3 shows the
// progress while the files go, with this window and the main window disabled, and the result
// closes the window. The main window shows it modally from File > Upload.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>
#include <memory>

#include "exchange/upload.h"
#include "language/generated/messages.h"
#include "platform/internet.h"
#include "platform/prompter.h"

namespace fl {

// What the window works with: the main window's.
struct UploadContext {
  UploadSettings Settings;
  Prompter& Ask;
  Internet* Net = nullptr;  // nullptr: the window uses the libcurl layer of its own
  std::function<void(bool Enabled)> EnableMainWindow;
  std::function<void()> MainForm_Resize;
};

class kvex_frmUpload : public QDialog, public kvex_frmUploadMessages {
  Q_OBJECT
 public:
  kvex_frmUpload(QWidget* owner, UploadContext context);

  // Loads the language, then fills step 1 from the settings.
  void Form_Load();
  void txtServerAddress_Change();
  void Command1_Click();  // Save
  void cmdNext_Click();   // step 1 to step 2
  void Command2_Click();  // step 2 back to step 1
  void Command3_Click();  // the transfer
  void Command4_Click();  // "...": add files
  void Command5_Click();  // Clear
  void Command6_Click();  // Delete
  // The step shown, 0 to 2.
  int Step() const;
  // The frame's close button and Escape; refused while the files go, which cannot be interrupted.
  void reject() override;

  std::array<QGroupBox*, 3> grpUpload{};
  // Label2 has the indices 0 to 4, 7 and 8; 5 and 6 stay empty.
  std::array<QLabel*, 9> Label2{};
  QLineEdit* txtServerAddress = nullptr;
  QLineEdit* txtUsername = nullptr;
  QLineEdit* txtPassword = nullptr;
  QRadioButton* Option1 = nullptr;  // ASCII
  QRadioButton* optBinary = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* cmdPrev = nullptr;
  QPushButton* cmdNext = nullptr;
  QListWidget* List1 = nullptr;  // the names
  QListWidget* List2 = nullptr;  // the full paths, hidden
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 protected:
  // Every way the window closes ends here: Form_Unload.
  void done(int result) override;

 private:
  void ShowStep(int step);
  UploadFileList Files() const;
  void ShowFiles(const UploadFileList& files);

  UploadContext c_;
  std::unique_ptr<Internet> ownNet_;
  Internet* net_ = nullptr;
  bool transferring_ = false;
};

}  // namespace fl
