// The print dialog and the print preview: their texts, the pages listed, what OK sends in which
// order, the cursor while pages are put out, the preview's sheets, zoom and wheel.
#include <gtest/gtest.h>

#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "exchange/qt/kvex_frmprint.h"
#include "exchange/qt/kvex_frmprintpreview.h"
#include "languageconformance.h"
#include "printingtest.h"
#include "printwindowtest.h"
#include "testprompter.h"

namespace fl::printwindow_tests {

using test::RecordingPagePrinter;

// Holds one print dialog with a song of the given number of bars and a recording printer. The page
// setup callback checks that the dialog is the owner and shrinks the page to a height of 500. The
// more hook lets a test change the context before it is moved into the window.
struct PrintDialog {
  // The dialog reads its texts when it loads: from an empty program folder, so that it keeps the
  // short texts set below.
  ScopedProgramFolder program;
  Document doc;
  EditState edit;
  test::TestPrompter ask;
  RecordingPagePrinter printer;
  PrintFrame frame = test::DefaultFrame();
  bool landscape = false;
  int pageSetups = 0;
  std::unique_ptr<kvex_frmPrint> window;
  // The song is built in the initialiser because the context captures doc by reference before the
  // window exists.
  explicit PrintDialog(int bars, const std::function<void(PrintContext&)>& more = {}) : doc(test::PrintSong(bars)) {
    PrintContext context{doc, edit, ask, printer, [this] { return frame; }, [this] { return landscape; },
                         [this](QWidget& owner) {
                           EXPECT_EQ(&owner, window.get());
                           ++pageSetups;
                           frame.Page.PageHeight = 500;  // a smaller page: more pages
                         }};
    // This must run before the move below, since the window keeps its own context.
    if (more) more(context);
    window = std::make_unique<kvex_frmPrint>(nullptr, std::move(context));
    window->str_Page = "Page";
    window->str_Of = "of";
    window->str_Error = "Error";
    window->str_AtLeastOnePage = "tick a page";
    // Form_Load lists the pages, so the texts set above must already be in place.
    window->Form_Load();
  }
  kvex_frmPrint& w() { return *window; }
  std::vector<std::string> Captions() const {
    std::vector<std::string> c;
    // Each job yields the one printed text starting with "Page ", which is that page's caption.
    for (const auto& job : printer.jobs) c.push_back(RecordingPagePrinter::PrintedStartingWith(job, "Page "));
    return c;
  }
  void Tick(int row, bool on) { w().lstPages->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
};

TEST(kvex_frmPrint, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmPrint", [] {
    // These are static because the returned window outlives this lambda and still refers to them.
    static Document doc = test::PrintSong(2);
    static EditState edit;
    static test::TestPrompter ask;
    static RecordingPagePrinter printer;
    auto window = std::make_unique<kvex_frmPrint>(
        nullptr, PrintContext{doc, edit, ask, printer, [] { return test::DefaultFrame(); }, [] { return false; }, {}});
    window->Form_Load();
    return window;
  });
}

TEST(kvex_frmPrint, ASongOfOnePageListsOnePageAndSendsOneJob) {
  PrintDialog d(3);
  ASSERT_EQ(d.w().lstPages->count(), 1);
  EXPECT_EQ(d.w().lstPages->item(0)->text().toStdString(), "Page 1");
  EXPECT_EQ(d.w().lstPages->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(d.w().vbCopies->Value(), 1);
  EXPECT_EQ(d.w().vbCopies->Max(), 30000);
  // Command8 is OK. One page gives one job, sized by the default frame.
  d.w().Command8_Click();
  ASSERT_EQ(d.printer.jobs.size(), 1u);
  EXPECT_EQ(d.printer.jobs[0].Width, 815);
  EXPECT_EQ(d.printer.jobs[0].Height, 1184);
  EXPECT_EQ(d.Captions(), (std::vector<std::string>{"Page 1 of 1"}));
  EXPECT_EQ(d.w().result(), QDialog::Accepted);
}

TEST(kvex_frmPrint, CopiesAreCollatedAndEveryTickedPageIsAJobOfItsOwn) {
  PrintDialog d(80);
  ASSERT_GE(d.w().lstPages->count(), 4);
  const int n = d.w().lstPages->count();
  const std::string of = " of " + std::to_string(n);
  // Command3 unticks every page, so only rows 0 to 2 are printed.
  d.w().Command3_Click();
  for (int row : {0, 1, 2}) d.Tick(row, true);
  d.w().vbCopies->SetValue(2);
  d.w().Command8_Click();
  // The copies are collated: 1, 2, 3, then 1, 2, 3. The total in each caption counts all pages,
  // not only the ticked ones.
  EXPECT_EQ(d.Captions(), (std::vector<std::string>{"Page 1" + of, "Page 2" + of, "Page 3" + of, "Page 1" + of,
                                                    "Page 2" + of, "Page 3" + of}));
}

TEST(kvex_frmPrint, APagePrintedAloneShowsWhatItShowsAmongTheOthers) {
  PrintDialog all(80), alone(80);
  all.w().Command8_Click();
  alone.w().Command3_Click();
  alone.Tick(2, true);
  alone.w().Command8_Click();
  ASSERT_EQ(alone.printer.jobs.size(), 1u);
  ASSERT_GE(all.printer.jobs.size(), 3u);
  // The pages before page 3 are passed over without drawing, yet they move the bars on, so the
  // lone page 3 matches the third page of the full print.
  EXPECT_EQ(alone.printer.jobs[0].Drawing, all.printer.jobs[2].Drawing);
}

TEST(kvex_frmPrint, NoTickedPageIsRefusedAndTheDialogStaysOpen) {
  PrintDialog d(3);
  // The window is shown first, so that isVisible can tell whether the refusal closed it.
  d.w().show();
  d.w().Command3_Click();
  d.ask.answer(PromptAnswer::OK);
  d.w().Command8_Click();
  EXPECT_TRUE(d.printer.jobs.empty());
  ASSERT_EQ(d.ask.shown().size(), 1u);
  EXPECT_EQ(d.ask.shown()[0].text, "tick a page");
  EXPECT_EQ(d.ask.shown()[0].title, "Error");
  EXPECT_EQ(d.ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_TRUE(d.w().isVisible());
}

TEST(kvex_frmPrint, TheCursorIsBackAfterPrintingAndTheOrientationStaysOnThePrinter) {
  PrintDialog d(3);
  d.edit.CursorString = 2;
  d.landscape = true;
  d.w().Command8_Click();
  // The cursor string is put back after printing, and the printer keeps the landscape orientation.
  EXPECT_EQ(d.edit.CursorString, 2);
  ASSERT_EQ(d.printer.jobs.size(), 1u);
  EXPECT_TRUE(d.printer.jobs[0].Landscape);
  EXPECT_TRUE(d.printer.Landscape());

  // A cursor left without its string gets string 0 when the dialog closes.
  PrintDialog e(3);
  e.edit.CursorString = -1;
  // Command7 closes without printing and gives the stringless cursor string 0.
  e.w().Command7_Click();
  EXPECT_EQ(e.edit.CursorString, 0);
  EXPECT_TRUE(e.printer.jobs.empty());
}

TEST(kvex_frmPrint, APrinterThatFailsEndsThePrintingAndSaysWhere) {
  PrintDialog d(80);
  // Job 1, the second page, fails, so of three copies only the first page is recorded, and the
  // message names page 2.
  d.printer.failAt = 1;
  d.w().show();
  d.w().vbCopies->SetValue(3);
  d.ask.answer(PromptAnswer::OK);
  d.w().Command8_Click();
  EXPECT_EQ(d.printer.jobs.size(), 1u) << "the first page went, nothing after the failure";
  ASSERT_EQ(d.ask.shown().size(), 1u);
  EXPECT_EQ(d.ask.shown()[0].text, "Printing stopped at page 2: it could not be sent to Test Printer.");
  EXPECT_EQ(d.ask.shown()[0].icon, PromptIcon::Critical);
  // Open still, for another printer or the file.
  EXPECT_TRUE(d.w().isVisible());
  EXPECT_NE(d.w().result(), QDialog::Accepted);
}

// The pages of a PDF file, as its page objects count them.
int PdfPages(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that does not start with "%PDF-" gives -1.
  if (bytes.rfind("%PDF-", 0) != 0) return -1;
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    pages += bytes.compare(at, 12, "/Type /Pages") != 0;
  return pages;
}

// A folder per process in the temporary directory, removed with everything in it when this goes
// out of scope.
struct PdfFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("fl-print-pdf-" + std::to_string(::getpid()));
  PdfFolder() { std::filesystem::create_directories(path); }
  ~PdfFolder() { std::filesystem::remove_all(path); }
};

// Lists the given printers before the file entry and offers PDF output on A4 portrait.
// SelectPrinter is set only when there are printers, and it records each chosen name in chosen,
// which must outlive the dialog.
std::function<void(PrintContext&)> WithPdfFile(std::vector<std::string> printers = {}, std::vector<std::string>* chosen = nullptr) {
  return [printers, chosen](PrintContext& c) {
    c.Printers = printers;
    if (!printers.empty()) {
      c.SelectPrinter = [chosen](const std::string& name) {
        if (chosen != nullptr) chosen->push_back(name);
        return true;
      };
    }
    c.PdfFileName = [] { return std::string("/songs/riff.pdf"); };
    c.OpenPdfFile = [](const std::string& path) -> std::unique_ptr<PagePrinter> {
      return std::make_unique<PdfFilePrinter>(path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    };
  };
}

TEST(kvex_frmPrint, WithNoPrinterInstalledItSaysSoAndPrintsToAPdfFile) {
  PdfFolder folder;
  PrintDialog d(80, WithPdfFile());
  d.printer.available = false;
  // Form_Load runs again so that the unavailable printer is reflected in the list and the note.
  d.w().Form_Load();
  d.w().show();
  EXPECT_TRUE(d.w().lblPrinterNote->isVisible());
  EXPECT_EQ(d.w().lblPrinterNote->text().toStdString(), "No printer is installed. The pages can be printed to a PDF file.");
  ASSERT_EQ(d.w().cboPrinter->count(), 1);
  EXPECT_EQ(d.w().cboPrinter->currentText().toStdString(), "Print to File (PDF)");
  const int pages = d.w().lstPages->count();
  ASSERT_GE(pages, 3);
  d.w().vbCopies->SetValue(2);

  // Cancelling the file question prints nothing and keeps the dialog.
  d.ask.answerSaveFile(std::nullopt);
  d.w().Command8_Click();
  EXPECT_TRUE(d.w().isVisible());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path));

  const std::filesystem::path file = folder.path / "song.pdf";
  d.ask.answerSaveFile(file.string());
  d.w().Command8_Click();
  EXPECT_EQ(d.ask.shown().back().file.DefaultExtension, "pdf");
  EXPECT_EQ(d.ask.shown().back().file.Filter, "PDF Files|*.pdf|");
  EXPECT_EQ(d.ask.shown().back().file.FileName, "/songs/riff.pdf");
  // The file holds every ticked page of both copies, and the recording printer receives no job.
  EXPECT_EQ(PdfPages(file), 2 * pages) << "every ticked page of every copy in the one file";
  EXPECT_TRUE(d.printer.jobs.empty());
  EXPECT_EQ(d.w().result(), QDialog::Accepted);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1) << "no file left beside it";
}

TEST(kvex_frmPrint, APdfFileThatCannotBeWrittenIsToldAndAnOldOneStays) {
  PdfFolder folder;
  PrintDialog d(3, WithPdfFile());
  d.printer.available = false;
  d.w().Form_Load();
  d.w().show();
  const std::filesystem::path file = folder.path / "missing folder" / "song.pdf";
  // The save answer is followed by OK to the error prompt, so two prompts are shown.
  d.ask.answerSaveFile(file.string()).answer(PromptAnswer::OK);
  d.w().Command8_Click();
  ASSERT_EQ(d.ask.shown().size(), 2u);
  EXPECT_EQ(d.ask.shown()[1].text.rfind("The pages could not be printed to " + file.string() + "\n(the file could not be made", 0),
            0u)
      << d.ask.shown()[1].text;
  EXPECT_TRUE(d.w().isVisible());
  EXPECT_FALSE(std::filesystem::exists(file));

  // A PDF file abandoned before its end leaves the file that was there.
  const std::filesystem::path old = folder.path / "old.pdf";
  { std::ofstream(old) << "old"; }
  {
    // After one good job, a job that throws and an EndDocument that returns false, the existing
    // file keeps its old bytes.
    PdfFilePrinter printer(old.string(), QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    ASSERT_TRUE(printer.PrintJob(100, 100, [](Canvas& c) { c.Line(0, 0, 50, 50, 0); }));
    EXPECT_THROW(printer.PrintJob(100, 100, [](Canvas&) { throw std::runtime_error("stop"); }), std::runtime_error);
    EXPECT_FALSE(printer.EndDocument());
  }
  std::ifstream in(old);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "old");
}

TEST(kvex_frmPrint, TheInstalledPrintersComeFirstAndTheChosenOneGetsThePages) {
  std::vector<std::string> chosen;
  PrintDialog d(3, WithPdfFile({"Office", "Hall"}, &chosen));
  d.w().Form_Load();
  ASSERT_EQ(d.w().cboPrinter->count(), 3);
  EXPECT_EQ(d.w().cboPrinter->itemText(0).toStdString(), "Office");
  EXPECT_EQ(d.w().cboPrinter->itemText(2).toStdString(), "Print to File (PDF)");
  EXPECT_EQ(d.w().cboPrinter->currentIndex(), 0) << "the default printer";
  // isVisibleTo is used because the window is never shown; the note is hidden when printers exist.
  EXPECT_FALSE(d.w().lblPrinterNote->isVisibleTo(d.window.get()));
  d.w().cboPrinter->setCurrentIndex(1);
  // Choosing "Hall" makes OK call SelectPrinter with that name before the pages go to the
  // recording printer.
  d.w().Command8_Click();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Hall"}));
  EXPECT_EQ(d.printer.jobs.size(), 1u);
  EXPECT_EQ(d.w().result(), QDialog::Accepted);
}

TEST(kvex_frmPrint, WithNoPrinterAndNoFileNothingIsPrintedAndItSaysSo) {
  PrintDialog d(3);
  d.printer.available = false;
  d.w().Form_Load();
  d.w().show();
  // With no printer and no PDF callbacks the list stays empty, and OK only tells that nothing was
  // printed.
  EXPECT_EQ(d.w().cboPrinter->count(), 0);
  EXPECT_EQ(d.w().lblPrinterNote->text().toStdString(), "No printer is installed.");
  d.ask.answer(PromptAnswer::OK);
  d.w().Command8_Click();
  ASSERT_EQ(d.ask.shown().size(), 1u);
  EXPECT_EQ(d.ask.shown()[0].text, "No printer is installed, so nothing was printed.");
  EXPECT_TRUE(d.w().isVisible());
}

TEST(kvex_frmPrint, PageSetupIsOwnedByTheDialogAndTheListFollowsTheNewPage) {
  PrintDialog d(20);
  const int before = d.w().lstPages->count();
  // Command1 opens page setup, whose callback shrinks the page. The list is rebuilt with more
  // pages, all of them ticked.
  d.w().Command1_Click();
  EXPECT_EQ(d.pageSetups, 1);
  EXPECT_GT(d.w().lstPages->count(), before);
  for (int k = 0; k < d.w().lstPages->count(); ++k) EXPECT_EQ(d.w().lstPages->item(k)->checkState(), Qt::Checked);
}

TEST(kvex_frmPrint, OnPaperEachPageIsADocumentOfItsOwn) {
  const auto folder = std::filesystem::temp_directory_path() / ("fl-print-qt-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Document doc = test::PrintSong(40);
  EditState edit;
  test::TestPrompter ask;
  // Each job becomes its own file, job-N.pdf, numbered from 1.
  std::unique_ptr<QtPagePrinter> pdf = QtPagePrinter::PdfFiles((folder / "job").string());
  kvex_frmPrint window(nullptr, PrintContext{doc, edit, ask, *pdf, [] { return test::DefaultFrame(); },
                                             [] { return false; }, {}});
  window.Form_Load();
  const int pages = window.lstPages->count();
  ASSERT_GE(pages, 2);
  window.Command8_Click();
  EXPECT_EQ(pdf->JobsSent(), pages);
  for (int n = 1; n <= pages; ++n) {
    std::ifstream in(folder / ("job-" + std::to_string(n) + ".pdf"), std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-") << n;
  }
  // There are as many files as pages and none beyond them.
  EXPECT_FALSE(std::filesystem::exists(folder / ("job-" + std::to_string(pages + 1) + ".pdf")));
  std::filesystem::remove_all(folder);
}

// ---- the preview ----

struct Preview {
  // Holds one preview shown at 1000 × 700 over a song of the given bars.
  Document doc;
  EditState edit;
  test::TestPrompter ask;
  PrintFrame frame = test::DefaultFrame();
  int printDialogs = 0;
  // Set to 99, so the test can tell whether the print callback ran and which cursor string it saw.
  std::int16_t cursorAtPrint = 99;
  std::unique_ptr<kvex_frmPrintPreview> window;
  explicit Preview(int bars) : doc(test::PrintSong(bars)) {
    // The string is set before the window, so the test can see the preview hide it and restore it.
    edit.CursorString = 3;
    window = std::make_unique<kvex_frmPrintPreview>(nullptr, PrintPreviewContext{doc, edit, ask, [this] { return frame; },
                                                                                  [this] {
                                                                                    ++printDialogs;
                                                                                    cursorAtPrint = edit.CursorString;
                                                                                  }});
    window->str_Page = "Page";
    window->str_Of = "of";
    window->Form_Load();
    window->resize(1000, 700);
    window->show();
  }
  kvex_frmPrintPreview& w() { return *window; }
  // The colour of one pixel of the preview's picture, in surface coordinates.
  QRgb At(int x, int y) { return w().picBMP->Picture().pixel(x, y); }
};

TEST(kvex_frmPrintPreview, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmPrintPreview", [] {
    static Document doc = test::PrintSong(2);
    static EditState edit;
    static test::TestPrompter ask;
    auto window = std::make_unique<kvex_frmPrintPreview>(
        nullptr, PrintPreviewContext{doc, edit, ask, [] { return test::DefaultFrame(); }, {}});
    window->Form_Load();
    return window;
  });
}

TEST(kvex_frmPrintPreview, NoCursorWhileOpenAndTheCursorBackWhenPrintIsChosen) {
  Preview p(3);
  // While the preview is open the cursor has no string (-1).
  EXPECT_EQ(p.edit.CursorString, -1);
  EXPECT_EQ(p.w().vbZoom->Min(), 100);
  EXPECT_EQ(p.w().vbZoom->Max(), 250);
  EXPECT_EQ(p.w().vbZoom->Value(), 100);
  // Command1 chooses Print. The callback already sees string 3, so the preview is closed and the
  // cursor restored before the print dialog is asked for.
  p.w().Command1_Click();
  EXPECT_EQ(p.printDialogs, 1);
  EXPECT_EQ(p.cursorAtPrint, 3) << "the preview is gone before the print dialog opens";
  EXPECT_FALSE(p.w().isVisible());
}

TEST(kvex_frmPrintPreview, SheetsStandCentredThirtyFiveApartAndTheZoomMagnifiesTheTopLeft) {
  Preview p(80);
  const QImage& shown = p.w().picBMP->Picture();
  ASSERT_EQ(shown.size(), p.w().picBMP->size());
  const int surface = p.w().picBMP->width();
  // A sheet is 795 wide, centred on the surface and rounded to the nearest pixel.
  const int left = static_cast<int>(std::nearbyint(surface / 2.0 - 795 / 2.0));
  const QRgb grey = p.w().palette().color(QPalette::Dark).rgb();
  // The first sheet's frame 35 below the top, centred; grey above and left of it.
  EXPECT_EQ(p.At(left + 100, 34), grey);
  EXPECT_EQ(p.At(left + 100, 35), qRgb(0, 0, 0));
  EXPECT_EQ(p.At(left + 100, 40), qRgb(255, 255, 255));
  EXPECT_EQ(p.At(left - 1, 100), grey);
  EXPECT_EQ(p.At(left, 100), qRgb(0, 0, 0));
  // The second sheet PageHeight + 35 below the first: scroll that far (8 pixels a step).
  p.w().VScroll1->setValue((1124 + 35) / 8);  // 144 steps: 1152 pixels
  EXPECT_EQ(p.At(left + 100, 35 + 1124 + 35 - 1152), qRgb(0, 0, 0));
  EXPECT_EQ(p.At(left + 100, 35 + 1124 + 35 - 1152 - 2), grey);

  // At 250 % the top-left 40 % of the drawing fills the surface: the frame's top line 35 / 2.5 ≈ 14
  // below the top, magnified to about 35 pixels down.
  p.w().VScroll1->setValue(0);
  p.w().vbZoom->SetValue(250);
  // DrawPreview is called directly so that the zoom set above is drawn before the pixels are read.
  p.w().DrawPreview();
  int darkest = 255, darkestAt = -1;
  for (int y = 25; y < 45; ++y) {
    if (qGray(p.At(200, y)) < darkest) {
      darkest = qGray(p.At(200, y));
      darkestAt = y;
    }
  }
  EXPECT_EQ(qGray(p.At(200, 25)), qGray(grey));
  EXPECT_LT(darkest, 60);
  EXPECT_NEAR(darkestAt, 35, 2) << "the frame's top line, 14 down in the drawing, magnified";
}

TEST(kvex_frmPrintPreview, AWheelNotchScrollsALargeStepWithinTheRange) {
  Preview p(80);
  ASSERT_GT(p.w().VScroll1->maximum(), 100);
  // One notch of -120 moves down by the page step of 50, and each +120 notch moves up by 50.
  EXPECT_EQ(p.w().VScroll1->pageStep(), 50);
  p.w().MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(p.w().VScroll1->value(), 50);
  p.w().MouseWheel(0, 120, 0, 0);
  p.w().MouseWheel(0, 120, 0, 0);
  // The second notch up stops at 0 instead of going below it.
  EXPECT_EQ(p.w().VScroll1->value(), 0);
  p.w().VScroll1->setValue(p.w().VScroll1->maximum() - 10);
  p.w().MouseWheel(0, -120, 0, 0);
  // From 10 short of the end, a 50-step notch stops at the maximum.
  EXPECT_EQ(p.w().VScroll1->value(), p.w().VScroll1->maximum());
}

TEST(kvex_frmPrintPreview, ClosingPutsTheCursorBack) {
  Preview p(3);
  // Closing without printing also gives the cursor back its string 3.
  p.w().close();
  EXPECT_EQ(p.edit.CursorString, 3);
}

}  // namespace fl::printwindow_tests
