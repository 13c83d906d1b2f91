// The main window's page setup, print, preview, picture, wave and music-paper commands open the
// program's own windows, the export window on the panel of its kind.
#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/qt/kvex_frmexport.h"
#include "mainwindow/core/viewglobals.h"
#include "mainwindow/frmsplash.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl::printforms_tests {

class PrintCommands : public test::MainWindowTest {
 protected:
  // The splash is closed in every test's setup, so the menu commands run on a window that is
  // already up.
  void SetUp() override {
    Load();
    window->Splash()->close();
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
};

TEST_F(PrintCommands, EachItemOpensItsWindow) {
  // Both export items open the same export window; a later test checks which panel it shows.
  const std::pair<const char*, const char*> rows[] = {{"mnuFilePageSetup", "kvex_frmPageSetup"},
                                                      {"mnuFilePrint", "kvex_frmPrint"},
                                                      {"mnuFilePrintPreview", "kvex_frmPrintPreview"},
                                                      {"mnuToolsMusicPaper", "frmMusicPaper"},
                                                      {"mnuFileExportBitmap", "kvex_frmExport"},
                                                      {"mnuFileExportWaveFile", "kvex_frmExport"}};
  for (const auto& [item, form] : rows) {
    ASSERT_TRUE(Item(item)->isEnabled()) << item;
    // modal is cleared for each row, so every expectation holds only the window that this item
    // opened.
    modal.clear();
    Item(item)->trigger();
    EXPECT_EQ(modal, std::vector<std::string>{form}) << item;
  }
}

TEST_F(PrintCommands, TheExportWindowShowsThePanelOfItsKindAndTheWaveOptionsOfTheSettings) {
  // The sample rate is stored before the window opens, so the window must take its checked rate
  // option from the settings.
  store.set("Fretloom4", "WavExport", "Rte", "22050");
  Item("mnuFileExportWaveFile")->trigger();
  auto* exporter = dynamic_cast<kvex_frmExport*>(window->Forms().Find("kvex_frmExport"));
  ASSERT_NE(exporter, nullptr);
  // The wave item shows picExport[1] and hides picExport[0].
  EXPECT_FALSE(exporter->picExport[1]->isHidden());
  EXPECT_TRUE(exporter->picExport[0]->isHidden());
  EXPECT_TRUE(exporter->optRate22050->isChecked());
  EXPECT_EQ(exporter->windowTitle().toStdString(), exporter->str_WAVExport);
  exporter->close();
}

TEST_F(PrintCommands, AWaveExportRecordsWhatTheProgramPlays) {
  CurrentDocument.Info.Tempo = 300;  // one quarter rest: a fifth of a second
  Item("mnuFileExportWaveFile")->trigger();
  auto* exporter = dynamic_cast<kvex_frmExport*>(window->Forms().Find("kvex_frmExport"));
  ASSERT_NE(exporter, nullptr);
  const auto file = folder.path() / "take.wav";
  exporter->Text2->setText(QString::fromStdString(file.string()));
  // Starting the export starts playback. The loop polls up to 500 times 10 ms, about five seconds,
  // and the next assert fails if playback is still running.
  exporter->Command2_Click();
  for (int wait = 0; wait < 500 && window->Playback().IsPlaying(); ++wait) QTest::qWait(10);
  ASSERT_FALSE(window->Playback().IsPlaying());
  // The OK answer is queued before the timer step, which shows the saved message with the file
  // path.
  ask.answer(PromptAnswer::OK);
  exporter->tmrWav_Timer();
  EXPECT_EQ(ask.shown().back().text, exporter->str_RecordingSaved + " " + file.string());
  ASSERT_TRUE(std::filesystem::exists(file));
  // 44 bytes is the size of a plain PCM WAV header, so anything larger holds samples.
  EXPECT_GT(std::filesystem::file_size(file), 44u) << "the recording holds sound frames";
  EXPECT_EQ(store.get("Fretloom4", "WavExport", "Rte", ""), "11025");
  // What the test's own recording sink hears is not taken away by the capture.
  EXPECT_FALSE(sink.Messages().empty());
}

TEST_F(PrintCommands, PageSetupChangesTheProgramsPage) {
  Item("mnuFilePageSetup")->trigger();
  QWidget* setup = window->Forms().Find("kvex_frmPageSetup");
  ASSERT_NE(setup, nullptr);
  auto* paper = setup->findChild<QComboBox*>("cmbPaperSize");
  ASSERT_NE(paper, nullptr);
  // Changing the paper combo updates the page globals immediately; no dialog button is clicked.
  paper->setCurrentIndex(3);
  EXPECT_EQ(PageWidth, 817);
  EXPECT_EQ(PageHeight, 1058);
  EXPECT_EQ(PaperSizeIndex, 3);
  // The globals are shared by the whole program, so they are reset to keep the changed page out of
  // later tests.
  SetPageDefaults();
}

}  // namespace fl::printforms_tests
