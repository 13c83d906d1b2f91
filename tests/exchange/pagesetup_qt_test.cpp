// The page setup dialog: its texts, each choice applied at once, OK and Cancel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "exchange/qt/kvex_frmpagesetup.h"
#include "languageconformance.h"

namespace fl::pagesetupwindow_tests {

// Drives one page setup window over a PageValues held here. The context's getter and setter read
// and replace values, edit is handed over so that the dialog's changes to it show here, and each
// redraw call is counted. The members are declared before window, so they exist when the lambdas
// that capture this are called.
struct Dialog {
  PageValues values;
  EditState edit;
  int redraws = 0;
  std::unique_ptr<kvex_frmPageSetup> window;
  explicit Dialog(PageValues start = {}) : values(start) {
    window = std::make_unique<kvex_frmPageSetup>(
        nullptr, PageSetupContext{[this] { return values; }, [this](const PageValues& v) { values = v; }, edit,
                                  [this] { ++redraws; }});
    // Form_Load runs in the constructor, so every test starts from a loaded dialog whose size was
    // worked out from values.
    window->Form_Load();
  }
  kvex_frmPageSetup& w() { return *window; }
  std::pair<int, int> Size() const { return {values.PageWidth, values.PageHeight}; }
};

TEST(kvex_frmPageSetup, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmPageSetup", [] {
    // These are static because the returned window outlives this lambda, and its context still
    // reads and writes them.
    static EditState edit;
    static PageValues values;
    auto window = std::make_unique<kvex_frmPageSetup>(
        nullptr,
        PageSetupContext{[] { return values; }, [](const PageValues& v) { values = v; }, edit, [] {}});
    window->Form_Load();
    return window;
  });
}

TEST(kvex_frmPageSetup, EachChoiceChangesThePageAtOnce) {
  Dialog d;
  EXPECT_EQ(d.w().cmbPaperSize->count(), 14);
  EXPECT_EQ(d.w().cmbPaperSize->currentText().toStdString(), "A4 210 x 297 mm");
  // Landscape, then Letter: its sides swapped.
  QTest::mouseClick(d.w().Picture4, Qt::LeftButton);
  // This is A4 in landscape: the portrait 795 × 1124 with its sides swapped.
  EXPECT_EQ(d.Size(), std::make_pair(1124, 795));
  EXPECT_TRUE(d.values.PageLandscape);
  d.w().cmbPaperSize->setCurrentIndex(3);
  // Letter is entry 3. The landscape choice made before still applies to a paper chosen
  // afterwards.
  EXPECT_EQ(d.Size(), std::make_pair(1058, 817));
  EXPECT_EQ(d.values.PaperSizeIndex, 3);
  // Back to portrait.
  QTest::mouseClick(d.w().Picture3, Qt::LeftButton);
  EXPECT_EQ(d.Size(), std::make_pair(817, 1058));
  EXPECT_FALSE(d.values.PageLandscape);
  // The frame of the orientation chosen carries the highlight.
  EXPECT_EQ(d.w().picPortrait->palette().color(QPalette::Window), d.w().palette().color(QPalette::Highlight));
  EXPECT_EQ(d.w().PicLandscape->palette().color(QPalette::Window), QColor(Qt::white));
  // Inches.
  d.w().cmbScale->setCurrentIndex(1);
  // The second unit entry gives mode 5. The typing test below shows entry 0 giving mode 7.
  EXPECT_EQ(d.values.PageScaleMode, 5);
  EXPECT_EQ(d.values.PageScaleIndex, 1);
  EXPECT_EQ(d.redraws, 0) << "nothing is drawn before OK";
}

TEST(kvex_frmPageSetup, TypingIntoAListChoosesItsFirstEntry) {
  PageValues start;
  start.PageLandscape = true;
  start.PaperSizeIndex = 11;
  start.PageScaleIndex = 1;
  Dialog d(start);
  // A3 (entry 11) is 1124 × 1590 upright, and the stored landscape swaps it when the dialog loads.
  EXPECT_EQ(d.Size(), std::make_pair(1590, 1124));
  // A typed letter matches no entry, and the list ends with entry 0 chosen, which applies A4 at
  // once.
  QTest::keyClicks(d.w().cmbPaperSize->lineEdit(), "x");
  EXPECT_EQ(d.w().cmbPaperSize->currentIndex(), 0);
  EXPECT_EQ(d.Size(), std::make_pair(1124, 795)) << "A4, still landscape";
  QTest::keyClicks(d.w().cmbScale->lineEdit(), "y");
  EXPECT_EQ(d.w().cmbScale->currentIndex(), 0);
  EXPECT_EQ(d.values.PageScaleMode, 7);
}

TEST(kvex_frmPageSetup, OpeningWorksTheSizeOutFromTheStoredChoice) {
  PageValues start;
  start.PaperSizeIndex = 12;
  start.PageWidth = 10;  // changed elsewhere in between
  start.PageHeight = 20;
  Dialog d(start);
  // Entry 12 is 1246 × 1829 upright. The stored 10 × 20 play no part.
  EXPECT_EQ(d.Size(), std::make_pair(1246, 1829));
  EXPECT_EQ(d.w().cmbPaperSize->currentIndex(), 12);
}

TEST(kvex_frmPageSetup, OkRedrawsCancelOnlyCloses) {
  {
    Dialog d;
    d.w().cmbPaperSize->setCurrentIndex(11);  // A3
    // Command2 closes without a redraw. The A3 applied above was already written through the
    // setter.
    d.w().Command2_Click();
    EXPECT_EQ(d.Size(), std::make_pair(1124, 1590)) << "the choice stays in force";
    EXPECT_EQ(d.values.PaperSizeIndex, 11);
    EXPECT_EQ(d.redraws, 0);
    EXPECT_EQ(d.w().result(), QDialog::Rejected);
  }
  {
    Dialog d;
    d.edit.CursorString = -1;
    // Command1 asks for one redraw, sets the relayout flag and gives a cursor that has no string
    // string 0.
    d.w().Command1_Click();
    EXPECT_EQ(d.redraws, 1);
    EXPECT_EQ(d.edit.RelayoutNeeded, 1);
    EXPECT_EQ(d.edit.CursorString, 0);
    EXPECT_EQ(d.w().result(), QDialog::Accepted);
  }
  {
    // A double click on the landscape page: landscape, then OK.
    Dialog d;
    // The window is shown first, so that the closing done by the double click can be seen through
    // isVisible.
    d.w().show();
    QTest::mouseDClick(d.w().Picture4, Qt::LeftButton);
    EXPECT_TRUE(d.values.PageLandscape);
    EXPECT_EQ(d.Size(), std::make_pair(1124, 795));
    EXPECT_EQ(d.redraws, 1);
    EXPECT_FALSE(d.w().isVisible());
  }
}

}  // namespace fl::pagesetupwindow_tests
