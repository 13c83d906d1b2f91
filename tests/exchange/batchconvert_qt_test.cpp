// The batch-conversion window: its texts, its drive and folder lists, the options that follow the
// kind, and a batch run through its buttons, stopped by Cancel or by the close box.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <memory>

#include "docfile/docfile.h"
#include "document/songlists.h"
#include "exchange/qt/kvex_frmbatchconvert.h"
#include "languageconformance.h"
#include "testprompter.h"
#include "texttabtesting.h"

namespace fl::batchwindow_tests {

using texttabtest::Folder;

// Saves a fresh default document so the batch has a real source to convert. The ASSERT inside this
// void helper returns only from the helper on a failed save, not from the calling test.
void WriteSong(const std::string& path) {
  Document doc;
  EditState state;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Arial", 10);
  ASSERT_TRUE(SaveDocumentFile(doc, path, DocFileOptions{}).Ok);
}

struct Window {
  // Unless a test passes its own list, the drives are the root and the test folder. The window
  // then has to pick the closest drive that holds the start folder, which is the test folder and
  // not "/".
  explicit Window(std::vector<std::filesystem::path> drives = {}) {
    if (drives.empty()) drives = {"/", folder.path()};
    // The three sub-folders give the folder list something to show. The expected lists contain
    // "demos" and "live" in that order and never ".hidden".
    std::filesystem::create_directories(folder.Path("songs/live"));
    std::filesystem::create_directories(folder.Path("songs/.hidden"));
    std::filesystem::create_directories(folder.Path("songs/demos"));
    // The drive list is captured by value, so it stays fixed for the window's life. A new
    // BatchContext over the shared store is built each time the window asks for one.
    window = std::make_unique<kvex_frmBatchConvert>(
        nullptr, BatchConvertContext{ask, [this] { return BatchContext{store, "Arial", 10, {}, {}, {}}; },
                                     folder.Path("songs"), [drives] { return drives; }});
    // The texts are set after Form_Load, so these short strings are the ones the prompts carry and
    // the tests compare with.
    window->Form_Load();
    window->str_WillLoseCurrFile = "convert?";
    window->str_NoFiles = "none";
    window->str_BadDevice = "bad drive";
    // Shown, so that a later isVisible() of false proves the window really closed.
    window->show();
  }
  kvex_frmBatchConvert& w() { return *window; }
  // Item texts in list order. Each level of nesting adds two leading spaces, as the expected lists
  // show.
  std::vector<std::string> Folders() const {
    std::vector<std::string> items;
    for (int i = 0; i < window->Dir1->count(); ++i) items.push_back(window->Dir1->item(i)->text().toStdString());
    return items;
  }

  // Members declared after the constructor are still built before its body runs. Because window is
  // declared last, it is destroyed first, before the folder, store and prompter it refers to.
  ScopedProgramFolder program;  // no language file
  Folder folder;
  MemorySettingsStore store;
  test::TestPrompter ask;
  std::unique_ptr<kvex_frmBatchConvert> window;
};

// The store and prompter are leaked statics, so they outlive every window the conformance check
// creates. The temp directory is the start folder and "/" the only drive.
TEST(kvex_frmBatchConvert, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmBatchConvert", [] {
    static MemorySettingsStore* store = new MemorySettingsStore;
    static test::TestPrompter* ask = new test::TestPrompter;
    auto window = std::make_unique<kvex_frmBatchConvert>(
        nullptr, BatchConvertContext{*ask, [] { return BatchContext{*store, "Arial", 10, {}, {}, {}}; },
                                     std::filesystem::temp_directory_path(), [] {
                                       return std::vector<std::filesystem::path>{"/"};
                                     }});
    window->Form_Load();
    return window;
  });
}

TEST(kvex_frmBatchConvert, OpensOnTheStartFolderOfItsDriveWithTheFirstKind) {
  Window t;
  EXPECT_EQ(t.w().cmbType->count(), kBatchKindCount);
  EXPECT_EQ(t.w().cmbType->currentIndex(), 0);
  EXPECT_EQ(t.w().cmbType->currentText(), "FLM -> ASCII Text");
  EXPECT_EQ(t.w().cmbLen->currentText(), "8th Note");
  EXPECT_EQ(t.w().Label2->text(), "\"-\" =");
  EXPECT_EQ(t.w().Drive1->currentText().toStdString(), t.folder.path()) << "the closest drive holding the folder";
  EXPECT_EQ(t.w().Text1->text().toStdString(), t.folder.Path("songs"));
  const std::string root = t.folder.path();
  EXPECT_EQ(t.Folders(), (std::vector<std::string>{root, "  songs", "    demos", "    live"}));
  // The progress outline is 305 pixels wide, and before any batch the bar is 1 pixel wide, not 0.
  EXPECT_EQ(t.w().Shape1->width(), 305);
  EXPECT_EQ(t.w().Shape2->width(), 1);

  // A sub-folder opened from the list: the path box and the file list follow it.
  WriteSong(t.folder.Path("songs/live/a.flm"));
  // Emitting itemActivated opens an entry as a user activation would. Item 3 is "    live", and
  // after it the list keeps only the path down to it, so "demos" drops out.
  emit t.w().Dir1->itemActivated(t.w().Dir1->item(3));
  EXPECT_EQ(t.w().Text1->text().toStdString(), t.folder.Path("songs/live"));
  EXPECT_EQ(t.Folders(), (std::vector<std::string>{root, "  songs", "    live"}));
  // Back up to the drive's root.
  emit t.w().Dir1->itemActivated(t.w().Dir1->item(0));
  EXPECT_EQ(t.w().Text1->text().toStdString(), root);
}

TEST(kvex_frmBatchConvert, TheTextImportOptionsAreOpenOnlyForTheTextKinds) {
  Window t;
  QWidget* options[] = {t.w().Label2, t.w().cmbLen, t.w().chkGetFileDetails, t.w().chkEnforceLength};
  for (int kind = 0; kind < kBatchKindCount; ++kind) {
    t.w().cmbType->setCurrentIndex(kind);
    for (QWidget* option : options) {
      // Only kinds 4 to 6 import text tablature, and only for them must the length and detail
      // options be enabled.
      EXPECT_EQ(option->isEnabled(), kind >= 4 && kind <= 6) << kind << " " << option->objectName().toStdString();
    }
  }
}

TEST(kvex_frmBatchConvert, ADriveThatCannotBeReadLeavesTheFolderList) {
  Window t({"/", "/no/such/drive"});
  const QString before = t.w().Text1->text();
  t.ask.answer(PromptAnswer::OK);
  // setCurrentIndex does not emit QComboBox::activated, so the test emits it to run the drive
  // change. The OK answer is queued beforehand because the message is asked for during that call.
  t.w().Drive1->setCurrentIndex(1);
  emit t.w().Drive1->activated(1);
  ASSERT_EQ(t.ask.shown().size(), 1u);
  EXPECT_EQ(t.ask.shown()[0].text, "bad drive");
  EXPECT_EQ(t.ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_EQ(t.w().Text1->text(), before);
  EXPECT_EQ(t.w().Drive1->currentIndex(), 1) << "the drive list shows the drive chosen";
}

TEST(kvex_frmBatchConvert, OKConvertsTheFolderShowsTheProgressAndCloses) {
  Window t;
  for (const char* name : {"a.flm", "b.flm", "c.flm"}) WriteSong(t.folder.Path(std::string("songs/") + name));
  std::vector<std::string> captions;
  std::vector<int> widths;
  std::vector<QColor> fills;
  // The caption changes once per converted file, so this slot samples the bar's width and colour
  // at each progress step.
  QObject::connect(t.window.get(), &QWidget::windowTitleChanged, [&](const QString& title) {
    captions.push_back(title.toStdString());
    widths.push_back(t.w().Shape2->width());
    fills.push_back(t.w().Shape2->palette().color(QPalette::Window));
  });
  t.ask.answer(PromptAnswer::Yes);
  t.w().Command1->click();
  EXPECT_EQ(captions, (std::vector<std::string>{"33%", "67%", "100%"}));
  // Each width is the rounded share of 305 pixels: 305 × 0.33 = 100.65 gives 101, 305 × 0.67 =
  // 204.35 gives 204, and 100% gives 305.
  EXPECT_EQ(widths, (std::vector<int>{101, 204, 305})) << "the share of the outline's 305 pixels";
  // From near white towards the highlight colour, which the bar has when the batch is done.
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_GT(fills[0].lightness(), fills[2].lightness());
  EXPECT_EQ(fills[2], t.w().palette().color(QPalette::Highlight));
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_TRUE(std::filesystem::exists(t.folder.Path(std::string("songs/") + name)));
  EXPECT_EQ(t.w().Shape2->width(), 305);
  // The file list still holds only the three ".flm" sources, not the ".txt" results written beside
  // them.
  EXPECT_EQ(t.w().File1->count(), 3);
  EXPECT_FALSE(t.w().isVisible());
  EXPECT_EQ(t.w().result(), QDialog::Accepted);
}

TEST(kvex_frmBatchConvert, CancelOrTheCloseBoxDuringABatchStopsItBeforeTheNextFile) {
  for (const bool closeBox : {false, true}) {
    Window t;
    for (const char* name : {"a.flm", "b.flm", "c.flm"}) WriteSong(t.folder.Path(std::string("songs/") + name));
    bool seenRunning = false;
    QObject::connect(t.window.get(), &QWidget::windowTitleChanged, [&](const QString& title) {
      if (title != "33%") return;
      seenRunning = true;
      EXPECT_FALSE(t.w().Command1->isEnabled());
      EXPECT_FALSE(t.w().cmbType->isEnabled());
      EXPECT_TRUE(t.w().Command2->isEnabled()) << "Cancel stays usable";
      if (closeBox) {
        // A close during a batch is held back: the window stays visible until the file in progress
        // is done and the loop sees the stop.
        t.w().close();
        EXPECT_TRUE(t.w().isVisible()) << "the window waits for the file in progress";
      } else {
        t.w().Command2->click();
      }
    });
    t.ask.answer(PromptAnswer::Yes);
    t.w().Command1->click();
    EXPECT_TRUE(seenRunning);
    EXPECT_TRUE(std::filesystem::exists(t.folder.Path("songs/a.txt")));
    EXPECT_FALSE(std::filesystem::exists(t.folder.Path("songs/b.txt")));
    EXPECT_FALSE(t.w().isVisible());
  }
}

// With no batch running, the first Cancel only sets StopRequested to 1, and the second one closes
// the window.
TEST(kvex_frmBatchConvert, CancelWithoutABatchClosesAtTheSecondPress) {
  Window t;
  t.w().Command2->click();
  EXPECT_TRUE(t.w().isVisible());
  EXPECT_EQ(t.w().StopRequested(), 1);
  t.w().Command2->click();
  EXPECT_FALSE(t.w().isVisible());
}

TEST(kvex_frmBatchConvert, AFolderWithoutSourcesKeepsTheWindowOpenAndItsControlsUsable) {
  Window t;
  // The answers are Yes to "convert?" and OK to the "none" message. The empty "songs" folder makes
  // the second one appear.
  t.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  t.w().Command1->click();
  ASSERT_EQ(t.ask.shown().size(), 2u);
  EXPECT_EQ(t.ask.shown()[1].text, "none");
  EXPECT_TRUE(t.w().isVisible());
  EXPECT_TRUE(t.w().Command1->isEnabled());
  // Kind 0 is not a text kind, so re-enabling the controls leaves the length list disabled.
  EXPECT_FALSE(t.w().cmbLen->isEnabled()) << "the text options follow the kind again";
}

}  // namespace fl::batchwindow_tests
