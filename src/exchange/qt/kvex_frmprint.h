#pragma once
// The print dialog: the pages of the cursor track, one ticked entry per page to print, the number of
// copies, the page setup; OK prints each ticked page as a print job of its own, all the ticked pages
// once per copy.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <functional>
#include <string>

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
  // Lays out every page from the first and prints the ticked ones; false when a job failed.
  bool PrintSelectedPages();
  PrintContext c_;
  bool unloaded_ = false;
};

}  // namespace fl
