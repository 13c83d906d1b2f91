// The print dialog and the print preview: their texts, the pages listed, what OK sends in which
// order, the cursor while pages are put out, the preview's sheets, zoom and wheel.
#include <gtest/gtest.h>

#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "exchange/qt/kvex_frmprint.h"
#include "exchange/qt/kvex_frmprintpreview.h"
#include "languageconformance.h"
#include "printingtest.h"
#include "printwindowtest.h"
#include "testprompter.h"

namespace fl::printwindow_tests {

using test::RecordingPagePrinter;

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
  explicit PrintDialog(int bars) : doc(test::PrintSong(bars)) {
    window = std::make_unique<kvex_frmPrint>(
        nullptr, PrintContext{doc, edit, ask, printer, [this] { return frame; }, [this] { return landscape; },
                              [this](QWidget& owner) {
                                EXPECT_EQ(&owner, window.get());
                                ++pageSetups;
                                frame.Page.PageHeight = 500;  // a smaller page: more pages
                              }});
    window->str_Page = "Page";
    window->str_Of = "of";
    window->str_Error = "Error";
    window->str_AtLeastOnePage = "tick a page";
    window->Form_Load();
  }
  kvex_frmPrint& w() { return *window; }
  std::vector<std::string> Captions() const {
    std::vector<std::string> c;
    for (const auto& job : printer.jobs) c.push_back(RecordingPagePrinter::PrintedStartingWith(job, "Page "));
    return c;
  }
  void Tick(int row, bool on) { w().lstPages->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
};

TEST(kvex_frmPrint, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmPrint", [] {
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
  d.w().Command3_Click();
  for (int row : {0, 1, 2}) d.Tick(row, true);
  d.w().vbCopies->SetValue(2);
  d.w().Command8_Click();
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
  EXPECT_EQ(alone.printer.jobs[0].Drawing, all.printer.jobs[2].Drawing);
}

TEST(kvex_frmPrint, NoTickedPageIsRefusedAndTheDialogStaysOpen) {
  PrintDialog d(3);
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
  EXPECT_EQ(d.edit.CursorString, 2);
  ASSERT_EQ(d.printer.jobs.size(), 1u);
  EXPECT_TRUE(d.printer.jobs[0].Landscape);
  EXPECT_TRUE(d.printer.Landscape());

  // A cursor left without its string gets string 0 when the dialog closes.
  PrintDialog e(3);
  e.edit.CursorString = -1;
  e.w().Command7_Click();
  EXPECT_EQ(e.edit.CursorString, 0);
  EXPECT_TRUE(e.printer.jobs.empty());
}

TEST(kvex_frmPrint, APrinterThatFailsEndsThePrintingQuietly) {
  PrintDialog d(80);
  d.printer.failAt = 1;
  d.w().vbCopies->SetValue(3);
  d.w().Command8_Click();
  EXPECT_EQ(d.printer.jobs.size(), 1u) << "the first page went, nothing after the failure";
  EXPECT_EQ(d.w().result(), QDialog::Accepted);
  EXPECT_EQ(d.ask.shown().size(), 0u);
}

TEST(kvex_frmPrint, PageSetupIsOwnedByTheDialogAndTheListFollowsTheNewPage) {
  PrintDialog d(20);
  const int before = d.w().lstPages->count();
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
  EXPECT_FALSE(std::filesystem::exists(folder / ("job-" + std::to_string(pages + 1) + ".pdf")));
  std::filesystem::remove_all(folder);
}

// ---- the preview ----

struct Preview {
  Document doc;
  EditState edit;
  test::TestPrompter ask;
  PrintFrame frame = test::DefaultFrame();
  int printDialogs = 0;
  std::int16_t cursorAtPrint = 99;
  std::unique_ptr<kvex_frmPrintPreview> window;
  explicit Preview(int bars) : doc(test::PrintSong(bars)) {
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
  EXPECT_EQ(p.edit.CursorString, -1);
  EXPECT_EQ(p.w().vbZoom->Min(), 100);
  EXPECT_EQ(p.w().vbZoom->Max(), 250);
  EXPECT_EQ(p.w().vbZoom->Value(), 100);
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
  EXPECT_EQ(p.w().VScroll1->pageStep(), 50);
  p.w().MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(p.w().VScroll1->value(), 50);
  p.w().MouseWheel(0, 120, 0, 0);
  p.w().MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(p.w().VScroll1->value(), 0);
  p.w().VScroll1->setValue(p.w().VScroll1->maximum() - 10);
  p.w().MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(p.w().VScroll1->value(), p.w().VScroll1->maximum());
}

TEST(kvex_frmPrintPreview, ClosingPutsTheCursorBack) {
  Preview p(3);
  p.w().close();
  EXPECT_EQ(p.edit.CursorString, 3);
}

}  // namespace fl::printwindow_tests
