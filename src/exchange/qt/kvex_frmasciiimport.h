#pragma once
// The text-tablature import window: the source of the text (a file opened here, the clipboard, or a
// web address), the settings of the conversion, and the Import button that runs the import
// (exchange/texttabimport.h holds it) into the song's current track. The main window chooses the
// source before it shows the window modally; a finished import closes it.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/launcherwindows.h"
#include "document/document.h"
#include "document/editstate.h"
#include "exchange/texttabimport.h"
#include "language/generated/messages.h"
#include "platform/internet.h"
#include "platform/prompter.h"
#include "platform/qt/backgrounddownloads.h"

namespace fl {

// The song, its state and the services the window works with: the main window's.
struct ASCIIImportContext {
  Document& Doc;
  EditState& Edit;
  std::string& DocumentPath;
  Prompter& Ask;
  Internet& Net;
  std::function<bool(const std::string& FileName)> ForceOpenFile;  // false: not opened
  std::function<void()> DrawDocument;
  std::filesystem::path DownloadFolder;  // the Data folder
};

class kvex_frmASCIIImport : public QDialog,
                            public kvex_frmASCIIImportMessages,
                            public TextImportWindow,
                            public AddressImportWindow {
  Q_OBJECT
 public:
  kvex_frmASCIIImport(QWidget* owner, ASCIIImportContext context);

  // The source: each shows its panel alone and takes its caption.
  void ImportASCII() override;
  void ImportCLIPBOARD() override;
  void ImportHTTP() override;
  void SetImportAddress(const std::string& address) override;
  TextImportSource Source() const { return source_; }

  // The whole import from the source chosen, with the settings of the window; a file of the file
  // source is FileName. The window is not shown by it, nor closed.
  TextImportOutcome ASCIIToFLM(const std::string& FileName);

  void chkEnforceTiming_Click();
  void cmbLen_Change();
  void Command1_Click();  // Open
  void Command2_Click();  // Import
  void Command3_Click();  // Cancel
  // Cancel, Escape and the window's close button: during a download they stop it at once, and the
  // window closes when the import has given up; during the rest of an import (reading and converting
  // the text, the questions) they do nothing.
  void reject() override;
  bool Downloading() const { return downloads_.Downloading(); }
  // The progress bar: Shape2 fills percent of Shape1; the window repaints.
  void ShowProgress(int Percent);

  // The file that the Open button loaded into T; empty until then.
  const std::string& TFileName() const { return tFileName_; }

  std::int32_t EnforcedNumerator = 0;
  std::int32_t EnforcedDenominator = 0;

  QWidget* picASCII = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* picClipboard = nullptr;
  QLabel* Label4 = nullptr;
  QWidget* picHTTP = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* txtURL = nullptr;
  QPlainTextEdit* T = nullptr;
  QCheckBox* chkEnforceTiming = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* txtTiming = nullptr;
  QCheckBox* chkEnforceLength = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* cmbLen = nullptr;
  QLineEdit* txtAcceptedChars = nullptr;
  QCheckBox* chkGetFileDetails = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label5 = nullptr;
  QFrame* Shape1 = nullptr;
  QFrame* Shape2 = nullptr;

 private:
  void ShowPanel(QWidget* panel, const std::string& caption, TextImportSource source);
  TextImportSettings Settings() const;
  void FillProgress(int Percent);
  void ShowDownloadProgress(std::int64_t received, std::int64_t expected);
  // While an import runs only Cancel takes input, and only while a download runs.
  void SetImporting(bool importing);
  void SetDownloading(bool downloading);

  ASCIIImportContext c_;
  // The import's downloads: on a worker thread, so that the window stays live.
  BackgroundDownloads downloads_{c_.Net};
  TextImportSource source_ = TextImportSource::File;
  std::string tFileName_;
  bool importing_ = false;
  bool closeWhenDone_ = false;
  std::vector<QWidget*> idle_;  // the controls the import took input from
};

}  // namespace fl
