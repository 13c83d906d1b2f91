// The main window's page setup, print, preview, picture, wave and music-paper commands open the
// program's own windows, the export window on the panel of its kind.
#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

#include "exchange/qt/kvex_frmexport.h"
#include "mainwindow/core/viewglobals.h"
#include "mainwindow/frmsplash.h"
#include "qtfixture.h"

namespace fl::printforms_tests {

class PrintCommands : public test::MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
};

TEST_F(PrintCommands, EachItemOpensItsWindow) {
  const std::pair<const char*, const char*> rows[] = {{"mnuFilePageSetup", "kvex_frmPageSetup"},
                                                      {"mnuFilePrint", "kvex_frmPrint"},
                                                      {"mnuFilePrintPreview", "kvex_frmPrintPreview"},
                                                      {"mnuToolsMusicPaper", "frmMusicPaper"},
                                                      {"mnuFileExportBitmap", "kvex_frmExport"},
                                                      {"mnuFileExportWaveFile", "kvex_frmExport"}};
  for (const auto& [item, form] : rows) {
    ASSERT_TRUE(Item(item)->isEnabled()) << item;
    modal.clear();
    Item(item)->trigger();
    EXPECT_EQ(modal, std::vector<std::string>{form}) << item;
  }
}

TEST_F(PrintCommands, TheExportWindowShowsThePanelOfItsKindAndTheWaveOptionsOfTheSettings) {
  store.set("Fretloom4", "WavExport", "Rte", "22050");
  Item("mnuFileExportWaveFile")->trigger();
  auto* exporter = dynamic_cast<kvex_frmExport*>(window->Forms().Find("kvex_frmExport"));
  ASSERT_NE(exporter, nullptr);
  EXPECT_FALSE(exporter->picExport[1]->isHidden());
  EXPECT_TRUE(exporter->picExport[0]->isHidden());
  EXPECT_TRUE(exporter->optRate22050->isChecked());
  EXPECT_EQ(exporter->windowTitle().toStdString(), exporter->str_WAVExport);
  exporter->close();
}

TEST_F(PrintCommands, PageSetupChangesTheProgramsPage) {
  Item("mnuFilePageSetup")->trigger();
  QWidget* setup = window->Forms().Find("kvex_frmPageSetup");
  ASSERT_NE(setup, nullptr);
  auto* paper = setup->findChild<QComboBox*>("cmbPaperSize");
  ASSERT_NE(paper, nullptr);
  paper->setCurrentIndex(3);
  EXPECT_EQ(PageWidth, 817);
  EXPECT_EQ(PageHeight, 1058);
  EXPECT_EQ(PaperSizeIndex, 3);
  SetPageDefaults();
}

}  // namespace fl::printforms_tests
