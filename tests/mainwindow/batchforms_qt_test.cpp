// File > Batch Conversion from the main window: the window opens, and a batch over a folder
// writes its results while the open song, its path and its undo stay as they were.
#include <QAction>

#include <gtest/gtest.h>

#include <fstream>

#include "docfile/docfile.h"
#include "document/current.h"
#include "document/songlists.h"
#include "exchange/qt/kvex_frmbatchconvert.h"
#include "mainwindow/frmsplash.h"
#include "qtfixture.h"

namespace fl::batchforms_tests {

// Each test loads the main window and closes the splash; Item finds a menu action by its object
// name among the window's children.
class BatchConversionCommand : public test::MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
};

TEST_F(BatchConversionCommand, ConvertsAFolderOnSongsOfItsOwnAndLeavesTheOpenSong) {
  ASSERT_TRUE(Item("mnuFileBatchConversion")->isEnabled());
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "9";
  DocumentPath = (folder.path() / "open.flm").string();
  // A copy of the open song, compared after the batch to show that the batch did not touch it.
  const Document before = CurrentDocument;

  const std::filesystem::path songs = folder.path() / "songs";
  std::filesystem::create_directories(songs);
  // A small tab text file for the batch to convert into riff.flm in the same folder.
  std::ofstream(songs / "riff.txt") << "e|--5--7--|\nB|--------|\nG|--------|\nD|--------|\n";

  Item("mnuFileBatchConversion")->trigger();
  EXPECT_EQ(modal, std::vector<std::string>{"kvex_frmBatchConvert"});
  auto* batch = dynamic_cast<kvex_frmBatchConvert*>(window->Forms().Find("kvex_frmBatchConvert"));
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->windowTitle(), "Batch Conversion");
  // Dir1_Change is called directly after setting the path, since setting it alone does not run the
  // window's handler here.
  ASSERT_TRUE(batch->Dir1->SetPath(songs, songs));
  batch->Dir1_Change();
  batch->cmbType->setCurrentIndex(5);  // ASCII Text -> FLM
  // Set before the click, so any prompt raised during the conversion is answered Yes.
  ask.answer(PromptAnswer::Yes);
  batch->Command1->click();

  Document converted;
  EditState state;
  // A separate document receives the converted file, so opening it cannot change CurrentDocument.
  NewDocument(converted, state, store, "Arial", 10);
  ASSERT_TRUE(OpenDocumentFile((songs / "riff.flm").string(), converted, DocFileOptions{}).Ok());
  EXPECT_EQ(converted.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "5");
  EXPECT_EQ(CurrentDocument, before) << "the open song is not the batch's";
  EXPECT_EQ(DocumentPath, (folder.path() / "open.flm").string());
  // Cleared so the path set by this test does not carry into later tests.
  DocumentPath.clear();
}

}  // namespace fl::batchforms_tests
