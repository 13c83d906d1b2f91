#pragma once
// setup's wizard: six pages (welcome, terms of use, install folder, options, progress, completion)
// under a header with the page's title and a step indicator. It collects the install folder and
// the options, runs the install routine while its progress page is up, and at the end offers to
// start the program; every way out ends setup.
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "install/installation.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace fl {
class Prompter;
}

namespace fl::setup {

class DirListBox;

// An entry of the drive box: the home folder and the mounted volumes stand in for drives.
struct DrivePlace {
  std::string Text;
  std::filesystem::path Root;
};

struct frmMainServices {
  Prompter* prompter = nullptr;  // null: message boxes of the wizard's own
  // The install routine; setup binds it to the medium and the user's folders.
  std::function<InstallReport(std::string& InstallDir, const InstallOptions& options,
                              const std::function<void(const std::string&)>& status)>
      Install;
  std::function<void(const std::string& program)> StartProgram;  // null: started detached
  std::function<void()> EndProgram;                              // null: the application exits
  std::vector<DrivePlace> Drives;  // empty: the home folder and the mounted volumes
};

// The home folder first, then every mounted volume that is a real file system, by path.
std::vector<DrivePlace> SystemDrivePlaces();

class frmMain : public QWidget {
  Q_OBJECT
 public:
  explicit frmMain(frmMainServices services, QWidget* parent = nullptr);
  ~frmMain() override;

  void Form_Load();
  void cmdNext_Click(int Index);
  void cmdPrev_Click(int Index);
  void Check1_Click();
  void Drive2_Change();
  void Dir2_Change();
  void cmdYes_Click();
  void cmdNo_Click();

  void HideAllPages();
  void ShowProgress(int percent);
  // The page whose frame is shown.
  int CurrentPage() const;

  // The folder chosen; after the installation, the install folder.
  std::string InstallDir;

  QFrame* Shape1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Image3 = nullptr;
  QLabel* Image4 = nullptr;
  std::array<QLabel*, 45> imgBit{};
  std::array<QFrame*, 6> grpInstall{};
  std::array<QPushButton*, 4> cmdNext{};
  std::array<QPushButton*, 4> cmdPrev{};
  std::array<QLabel*, 8> lblMisc{};
  QPlainTextEdit* txtEula = nullptr;
  QCheckBox* Check1 = nullptr;
  QComboBox* Drive2 = nullptr;
  DirListBox* Dir2 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check4 = nullptr;
  QCheckBox* Check5 = nullptr;
  QLabel* lblStatus = nullptr;
  QPushButton* cmdNo = nullptr;
  QPushButton* cmdYes = nullptr;

 protected:
  // Closing the window asks first, on every page (Form_Unload).
  void closeEvent(QCloseEvent* event) override;

 private:
  void EndProgram();
  Prompter& Prompts();

  frmMainServices services_;
  std::unique_ptr<Prompter> ownPrompter_;
  std::vector<DrivePlace> drives_;
  bool ending_ = false;
};

}  // namespace fl::setup
