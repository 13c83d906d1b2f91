#pragma once
// The print dialog: the printer, the pages of the cursor track, one ticked entry per page to print,
// the number of copies, the page setup; OK prints each ticked page as a print job of its own, all the
// ticked pages once per copy. Beside the installed printers it offers a PDF file, which takes all
// those pages; with no printer installed it says so and offers the file.
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/valbox.h"
#include "document/document.h"
#include "document/editstate.h"
#include "exchange/printing/pagepass.h"
#include "exchange/qt/pageprinter.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"

namespace fl {

struct PrintContext {
  const Document& Doc;
  EditState& Edit;
  Prompter& Ask;
  PagePrinter& Printer;
  // The page values and settings in force.
  std::function<PrintFrame()> Frame;
  std::function<bool()> PageLandscape;
  // Shows the page setup modally, owned by the window given.
  std::function<void(QWidget& owner)> ShowPageSetup;
  // The installed printers by name, the default first. The one chosen is handed to SelectPrinter
  // before Printer prints (false: it is gone). Left empty, Printer alone is offered while it is
  // Available.
  std::vector<std::string> Printers = {};
  std::function<bool(const std::string& name)> SelectPrinter = {};
  // A printer into the PDF file at path; when set, the file is offered after the printers.
  std::function<std::unique_ptr<PagePrinter>(const std::string& path)> OpenPdfFile = {};
  // The file name the file question proposes (the song's, as a PDF); none when empty.
  std::function<std::string()> PdfFileName = {};
};

class kvex_frmPrint : public QDialog, public kvex_frmPrintMessages {
  Q_OBJECT
 public:
  kvex_frmPrint(QWidget* owner, PrintContext context);

  // The language, the copies box, one ticked entry per page.
  void Form_Load();
  void Command1_Click();  // Page Setup...
  void Command2_Click();  // Select All
  void Command3_Click();  // Select None
  void Command7_Click();  // Cancel
  void Command8_Click();  // OK
  // A cursor left without its string gets string 0.
  void Form_Unload();

  // The printers, then "Print to File (PDF)"; the note under it tells when no printer is installed.
  QComboBox* cboPrinter = nullptr;
  QLabel* lblPrinterNote = nullptr;
  QListWidget* lstPages = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;
  valBox* vbCopies = nullptr;
  std::array<QLabel*, 4> Label1{};
  std::array<QFrame*, 2> lnDark{};

 protected:
  void done(int result) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void FillPages();
  void TickAll(bool ticked);
  void FillPrinters();
  bool PdfFileChosen() const;
  // Lays out every page from the first and prints the ticked ones on printer; false when a job
  // failed, with failedPage the page's number.
  bool PrintSelectedPages(PagePrinter& printer, int& failedPage);
  // Every copy of the ticked pages on printer; false, after telling the user why, when a page or the
  // document failed.
  bool PrintCopies(PagePrinter& printer, const std::string& destination, bool toFile);
  PrintContext c_;
  bool unloaded_ = false;
};

}  // namespace fl
