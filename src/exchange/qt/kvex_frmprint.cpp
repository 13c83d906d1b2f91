/*
 * Builds and runs the print dialog. The constructor creates and wires the widgets, and Form_Load
 * fills the copies box, the printer list and one checkable entry per page. OK (Command8_Click)
 * checks that a page is ticked and a destination exists. It then either asks for a PDF path and
 * opens a file printer through the context, or selects the named printer, and hands the printer to
 * PrintCopies. PrintCopies clears the cursor string and calls PrintSelectedPages once per copy,
 * which lays out every page through a fresh PagePass and sends only the ticked ones. done runs
 * Form_Unload once before closing.
 */
#include "exchange/qt/kvex_frmprint.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <utility>

#include "language/qt/languageloader.h"

namespace fl {

namespace {

// Serves both as the last entry of the printer list and as the file question's title;
// PdfFileChosen finds the entry by its position, not by this text.
const char* const kPdfFileEntry = "Print to File (PDF)";

// The label is parented to the dialog, so Qt deletes it with the window.
QLabel* ObjectNamedLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

QPushButton* NamedButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

// vbCopies is given &c_.Ask, a member of this object, so c_ must already be initialised (it is, in
// the initialiser list) before the box is built.
kvex_frmPrint::kvex_frmPrint(QWidget* owner, PrintContext context) : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmPrint");
  setModal(true);
  setMouseTracking(true);
  for (int k = 0; k < 4; ++k) Label1[static_cast<std::size_t>(k)] = ObjectNamedLabel(this, QString("Label1_%1").arg(k));
  for (int k = 0; k < 2; ++k) {
    lnDark[static_cast<std::size_t>(k)] = new QFrame(this);
    lnDark[static_cast<std::size_t>(k)]->setObjectName(QString("lnDark_%1").arg(k));
    lnDark[static_cast<std::size_t>(k)]->setFrameShape(QFrame::HLine);
    lnDark[static_cast<std::size_t>(k)]->setFrameShadow(QFrame::Sunken);
  }
  auto* lblPrinter = new QLabel("Printer:", this);
  cboPrinter = new QComboBox(this);
  cboPrinter->setObjectName("cboPrinter");
  lblPrinter->setBuddy(cboPrinter);
  lblPrinterNote = new QLabel(this);
  lblPrinterNote->setObjectName("lblPrinterNote");
  lblPrinterNote->setWordWrap(true);
  lblPrinterNote->hide();
  lstPages = new QListWidget(this);
  lstPages->setObjectName("lstPages");
  Command1 = NamedButton(this, "Command1");
  Command2 = NamedButton(this, "Command2");
  Command3 = NamedButton(this, "Command3");
  Command8 = NamedButton(this, "Command8");
  // OK is the default button, so Enter anywhere in the dialog starts printing.
  Command8->setDefault(true);
  Command7 = NamedButton(this, "Command7");
  vbCopies = new valBox(this, &c_.Ask);
  vbCopies->setObjectName("vbCopies");
  vbCopies->setFixedWidth(72);

  // Grid rows: heading 0, a rule, the Page Setup button, heading 1, a rule, label 2 beside the
  // copies box, label 3, the page list, then Select All and Select None.
  auto* grid = new QGridLayout;
  grid->addWidget(Label1[0], 0, 0, 1, 2);
  grid->addWidget(lnDark[0], 1, 0, 1, 2);
  grid->addWidget(Command1, 2, 0, 1, 2, Qt::AlignLeft);
  grid->addWidget(Label1[1], 3, 0, 1, 2);
  grid->addWidget(lnDark[1], 4, 0, 1, 2);
  grid->addWidget(Label1[2], 5, 0);
  grid->addWidget(vbCopies, 5, 1, Qt::AlignLeft);
  grid->addWidget(Label1[3], 6, 0, 1, 2);
  grid->addWidget(lstPages, 7, 0, 1, 2);
  auto* select = new QHBoxLayout;
  select->addWidget(Command2);
  select->addWidget(Command3);
  select->addStretch(1);
  grid->addLayout(select, 8, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command8);
  buttons->addWidget(Command7);
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(lblPrinter);
  printerRow->addWidget(cboPrinter, 1);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(printerRow);
  outer->addWidget(lblPrinterNote);
  outer->addLayout(grid);
  outer->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  ApplyDesignTexts(*this);
}

// Copies run from 1 to 30000 and start at 1; FillPages ends by ticking every entry.
void kvex_frmPrint::Form_Load() {
  LoadLanguage(*this);
  vbCopies->SetMax(30000);
  vbCopies->SetMin(1);
  vbCopies->SetValue(1);
  FillPrinters();
  FillPages();
}

void kvex_frmPrint::FillPrinters() {
  cboPrinter->clear();
  std::vector<std::string> names = c_.Printers;
  // With no listed printers and no SelectPrinter, the context printer alone is offered if it is
  // Available; with SelectPrinter set, an empty list stays empty.
  if (names.empty() && !c_.SelectPrinter && c_.Printer.Available()) names.push_back(c_.Printer.Name());
  for (const std::string& name : names) cboPrinter->addItem(QString::fromStdString(name));
  if (c_.OpenPdfFile) cboPrinter->addItem(kPdfFileEntry);
  // Selects the first entry: the default printer, or the PDF entry when no printer is listed. With
  // no entries at all the index is -1, which OK reports as a message.
  cboPrinter->setCurrentIndex(cboPrinter->count() > 0 ? 0 : -1);
  if (names.empty()) {
    lblPrinterNote->setText(c_.OpenPdfFile ? "No printer is installed. The pages can be printed to a PDF file."
                                           : "No printer is installed.");
    lblPrinterNote->show();
  }
}

// The PDF entry is always added last, so it is chosen exactly when it exists and the last index is
// current. For example, two printers plus PDF give count 3, with PDF at index 2.
bool kvex_frmPrint::PdfFileChosen() const {
  return c_.OpenPdfFile && cboPrinter->currentIndex() == cboPrinter->count() - 1;
}

// LastPage is zero-based, so LastPage 2 gives the entries "Page 1" to "Page 3". Entry k stands for
// page k, as PrintSelectedPages reads it.
void kvex_frmPrint::FillPages() {
  lstPages->clear();
  const PagePass pages(c_.Doc, c_.Edit, c_.Edit.CursorTrack, c_.Frame());
  for (int n = 1; n <= pages.LastPage() + 1; ++n) {
    auto* item = new QListWidgetItem("Page " + QString::number(n), lstPages);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  }
  // Ticks every entry, so a freshly filled list prints all pages.
  Command2_Click();
}

void kvex_frmPrint::TickAll(bool ticked) {
  for (int k = 0; k < lstPages->count(); ++k) lstPages->item(k)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  // repaint draws the new ticks at once rather than on a later turn of the event loop.
  lstPages->repaint();
}

void kvex_frmPrint::Command2_Click() { TickAll(true); }
void kvex_frmPrint::Command3_Click() { TickAll(false); }

void kvex_frmPrint::Command1_Click() {
  if (c_.ShowPageSetup) c_.ShowPageSetup(*this);
  // A new paper may give other pages: the list follows it, every page ticked, as at the opening.
  FillPages();
}

void kvex_frmPrint::Command7_Click() { reject(); }

// The checks run in order: a ticked page, then a selected entry, then the destination. Each
// failure shows a message and leaves the dialog open; only a completed print reaches accept.
void kvex_frmPrint::Command8_Click() {
  bool anyTicked = false;
  for (int k = 0; k < lstPages->count(); ++k) anyTicked = anyTicked || lstPages->item(k)->checkState() == Qt::Checked;
  if (!anyTicked) {
    c_.Ask.message(str_AtLeastOnePage, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  if (cboPrinter->currentIndex() < 0) {
    c_.Ask.message("No printer is installed, so nothing was printed.", str_Error, PromptButtons::OK,
                   PromptIcon::Critical);
    return;
  }
  // The entry's text is the printer name as it was listed.
  const std::string chosen = cboPrinter->currentText().toStdString();
  if (PdfFileChosen()) {
    FileQuestion question;
    question.Title = kPdfFileEntry;
    question.Filter = "PDF Files|*.pdf|";
    question.DefaultExtension = "pdf";
    question.MustExist = false;
    if (c_.PdfFileName) question.FileName = c_.PdfFileName();
    const std::optional<std::string> path = c_.Ask.saveFile(question);
    if (!path || path->empty()) return;  // the dialog stays open
    // The file printer is owned here and destroyed at the end of this branch, after PrintCopies
    // has ended its document.
    std::unique_ptr<PagePrinter> file = c_.OpenPdfFile(*path);
    if (file == nullptr) {
      c_.Ask.message("The pages could not be printed to " + *path + ".", str_Error, PromptButtons::OK,
                     PromptIcon::Critical);
      return;
    }
    if (!PrintCopies(*file, *path, true)) return;
  } else {
    // SelectPrinter returning false means the named printer is gone. Without SelectPrinter, the
    // context printer prints whatever entry is chosen.
    if (c_.SelectPrinter && !c_.SelectPrinter(chosen)) {
      c_.Ask.message("The printer " + chosen + " is not installed any more, so nothing was printed.", str_Error,
                     PromptButtons::OK, PromptIcon::Critical);
      return;
    }
    if (!PrintCopies(c_.Printer, chosen, false)) return;
  }
  accept();
}

bool kvex_frmPrint::PrintCopies(PagePrinter& printer, const std::string& destination, bool toFile) {
  // The orientation is landscape only when PageLandscape is given and returns true; otherwise it
  // is portrait.
  printer.SetLandscape(c_.PageLandscape && c_.PageLandscape());
  // The cursor string is -1 for the whole print. It is restored after the try block, so an
  // exception cannot leave it cleared.
  const std::int16_t saved = c_.Edit.CursorString;
  c_.Edit.CursorString = -1;
  // 0 means no particular page, which selects the whole-destination message below.
  int failedPage = 0;
  std::string why;
  bool sent = true;
  try {
    // Collated: all the ticked pages of a copy, then the next copy. A failed job ends the printing.
    for (int copy = 0; sent && copy < vbCopies->Value(); ++copy) sent = PrintSelectedPages(printer, failedPage);
    // EndDocument is called once, after every copy has been sent; its failure counts against the
    // whole destination, not a page.
    if (sent && !printer.EndDocument()) {
      sent = false;
      failedPage = 0;
    }
    if (!sent) why = printer.Failure();
  } catch (const std::exception& e) {
    sent = false;
    why = e.what();
  }
  c_.Edit.CursorString = saved;
  if (sent) return true;
  // A file is whole or not at all: it never keeps the pages before a failure.
  std::string text = failedPage > 0 && !toFile ? "Printing stopped at page " + std::to_string(failedPage) + ": it could not be sent to " + destination
                                    : "The pages could not be printed to " + destination;
  // The printer's or the exception's reason is added in brackets only when there is one.
  if (!why.empty()) text += "\n(" + why + ")";
  c_.Ask.message(text + ".", str_Error, PromptButtons::OK, PromptIcon::Critical);
  return false;
}

// Pages are laid out in order, so each unticked page is still passed with a null canvas; this
// keeps the pass in step for the ticked pages after it.
bool kvex_frmPrint::PrintSelectedPages(PagePrinter& printer, int& failedPage) {
  const PrintFrame frame = c_.Frame();
  PagePass pass(c_.Doc, c_.Edit, c_.Edit.CursorTrack, frame);
  PagePlace place;
  // The header goes at (10, 0), no sheet outline is drawn, and the rows start at the left margin,
  // 35 below the reserved height.
  place.HeaderX = 10;
  place.HeaderY = 0;
  place.DrawSheet = false;
  place.RowsX = frame.Page.PageLeftMargin;
  place.FirstRowY = frame.Page.PageReservedHeight + 35;
  for (int p = 0; p <= pass.LastPage(); ++p) {
    const std::string caption = PageCaption(str_Page, p, pass.LastPage(), str_Of);
    // An index beyond the list, such as a page added after the list was filled, counts as not
    // ticked.
    const bool ticked = p < lstPages->count() && lstPages->item(p)->checkState() == Qt::Checked;
    if (!ticked) {
      pass.NextPage(nullptr, place, caption);
      continue;
    }
    // Each ticked page is a print job of its own, 20 wider and 60 taller than the page; the
    // callback draws the page on the canvas the printer supplies.
    const bool sent = printer.PrintJob(frame.Page.PageWidth + 20, frame.Page.PageHeight + 60,
                                       [&](Canvas& page) { pass.NextPage(&page, place, caption); });
    if (!sent) {
      // The number is one-based for the message: p = 0 is "Page 1".
      failedPage = p + 1;
      return false;
    }
  }
  return true;
}

void kvex_frmPrint::Form_Unload() {
  if (c_.Edit.CursorString == -1) c_.Edit.CursorString = 0;
}

// unloaded_ limits Form_Unload to one run, however often done is reached.
void kvex_frmPrint::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  QDialog::done(result);
  // Closing unloads the window; the next opening loads it afresh.
  close();
}

// Any mouse move over the dialog clears the copies box's highlights.
void kvex_frmPrint::mouseMoveEvent(QMouseEvent* event) {
  vbCopies->ResetHighlights();
  QDialog::mouseMoveEvent(event);
}

}  // namespace fl
