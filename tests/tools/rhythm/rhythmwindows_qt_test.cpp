// The rhythm tools' windows: their texts from the language file, and the widgets reaching the
// rules: the Music Generator's pattern strip, pool and OK, the drum-beat generator's Generate, and
// the batch conversion's folder list and OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "../../document/songbuilder.h"
#include "languageconformance.h"
#include "rhythmtesting.h"
#include "testprompter.h"
#include "tools/drums/drumkit.h"
#include "tools/rhythm/qt/frm_batchdrumimport.h"
#include "tools/rhythm/qt/frmdrumbeatgenerator.h"
#include "tools/rhythm/qt/kvex_frmrandombacking.h"

namespace fl {
namespace rhythmwindows_qt_test {

// Each helper builds one of the three windows around the shared prompter, scripted random source
// and counting drum machine, and runs Form_Load before returning it, so a test starts from the
// loaded state.
class Windows : public test::ProgramFolderTest {
 protected:
  std::unique_ptr<kvex_frmRandomBacking> Generator() {
    auto window = std::make_unique<kvex_frmRandomBacking>(
        nullptr, kvex_frmRandomBackingContext{ask, doc, edit, [this](UndoRecord) { ++undoSteps; }, [this] { ++draws; },
                                              &random});
    // The test owns the window, which closing must not delete.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Form_Load();
    return window;
  }
  std::unique_ptr<frmDrumBeatGenerator> BeatGenerator() {
    auto window = std::make_unique<frmDrumBeatGenerator>(
        nullptr, frmDrumBeatGeneratorContext{ask, [this]() -> DrumMachineWindow* { return &drums; }, &random});
    // The test owns the window, which closing must not delete.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Form_Load();
    return window;
  }
  std::unique_ptr<frm_BatchDrumImport> Batch(std::filesystem::path start = {}) {
    auto window = std::make_unique<frm_BatchDrumImport>(
        nullptr, frm_BatchDrumImportContext{ask, [this]() -> DrumMachineWindow* { return &drums; }, std::move(start),
                                            {root(), root() / "missing"}});
    // The test owns the window, which closing must not delete.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Form_Load();
    return window;
  }

  // A drum machine that keeps the names and counts the conversions.
  class Drums : public DrumMachineWindow {
   public:
    // ResizeFileTo sizes names to LastRow + 1, and SetTrackNameTo fills it by row; at() throws for
    // a row past that size. Only the file name of each converted path is kept, in call order.
    std::vector<std::string> names, converted;
    int refreshed = 0, reset = 0;
    void ClearFile() override {}
    // The first argument is ignored; only LastRow sets the size.
    void ResizeFileTo(int, int LastRow) override { names.resize(static_cast<std::size_t>(LastRow) + 1); }
    void SetTrackNameTo(int Row, const std::string& Name) override { names.at(static_cast<std::size_t>(Row)) = Name; }
    void SetFileStatusTo(int, int, bool) override {}
    void SetTimingStatusTo(int, int) override {}
    void FullRefresh() override { ++refreshed; }
    void ForceNewFile() override { ++reset; }
    std::string ForceOpenFile(const std::string&) override { return {}; }
    // Every conversion succeeds here, returning an empty string.
    std::string ConvertFile(const std::string& FileName) override {
      converted.push_back(std::filesystem::path(FileName).filename().string());
      return {};
    }
  };

  test::TestPrompter ask;
  Document doc = test::SongOf(1, 4);
  EditState edit;
  test::ScriptedRandom random;
  Drums drums;
  int undoSteps = 0;
  int draws = 0;
};

TEST_F(Windows, TakeTheirTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmRandomBacking", [this] { return Generator(); });
  ExpectLanguageConformance("frmDrumBeatGenerator", [this] { return BeatGenerator(); });
  ExpectLanguageConformance("frm_BatchDrumImport", [this] { return Batch(); });
}

TEST_F(Windows, MusicGeneratorEditsItsPatternAndWritesTheBars) {
  test::WriteChord(ChordFolder(), "A Maj", 6, {"0", "2", "2", "2", "0", "x", ""});
  test::WriteRhythms(RhythmFilePath(), {"04c04p|Two", "08c08p08p|Three"});
  // Pick(1, 2) selects the second entry, "Three", when the window loads.
  random.Add(test::Pick(1, 2));
  // Cursor index 2 fills the From field with bar "3".
  edit.CursorBar = 2;
  auto window = Generator();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(window->lstRhythms->currentText().toStdString(), "Three");
  EXPECT_EQ(window->txtFromBar->text().toStdString(), "3");
  EXPECT_TRUE(window->Option1->isChecked());
  EXPECT_EQ(window->Command2->text().toStdString(), "+");
  // A left click on the first cell makes it shorter; "+" adds a copy of the last beat.
  QTest::mouseClick(window->p, Qt::LeftButton, Qt::NoModifier, QPoint(12, 20));
  QTest::mouseClick(window->Command2, Qt::LeftButton);
  // The first beat went from "08c" to "16c", and "+" appended a copy of the last "08p".
  EXPECT_EQ(window->Rules().Pattern.Pattern(), "16c08p08p08p");
  // The pool, then OK: one bar, no question, and the dialog is done.
  QTest::mouseClick(window->Command3, Qt::LeftButton);
  ASSERT_EQ(window->lstTrueChords->count(), 1);
  window->Option2->setChecked(true);
  EXPECT_EQ(window->Rules().Mode, BackingMode::Bassline);
  // From and To both read "3": one bar is written with no question asked.
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  EXPECT_EQ(undoSteps, 1);
  EXPECT_EQ(draws, 1);
  // Bars[2] holds the four beats of the edited pattern. The first beat has length value 4 (code
  // "16"), and the bassline puts A Maj's "x" on the lowest string.
  const auto& beats = doc.Tracks[0].Bars[2].Beats();
  ASSERT_EQ(beats.size(), 4u);
  EXPECT_EQ(beats[0].Duration, 4);
  EXPECT_EQ(beats[0].Notes[5].Fret, "x");
  EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(Windows, DrumBeatGeneratorOpensInItsDesignStateAndGenerates) {
  auto window = BeatGenerator();
  // These counts, boxes and the "16th" entry are the window's state straight after Form_Load.
  EXPECT_EQ(window->lstUse->count(), 16);
  EXPECT_EQ(window->lstDrums->count(), 46);
  EXPECT_TRUE(window->chkBeat[1]->isChecked());
  EXPECT_FALSE(window->chkBeat[0]->isChecked());
  EXPECT_TRUE(window->optBeats[2]->isChecked());
  EXPECT_EQ(window->Combo1->currentText().toStdString(), "16th");
  // Every drum name is readable in both lists.
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  for (QListWidget* list : {window->lstDrums, window->lstUse}) {
    // Each list's visible area must be at least as wide as the widest drum name in lstDrums.
    EXPECT_GE(list->viewport()->width(), window->lstDrums->sizeHintForColumn(0)) << list->objectName().toStdString();
  }
  window->optBeats[0]->setChecked(true);
  // Choosing the first beats option sets the last column to 7.
  EXPECT_EQ(window->Rules().LastColumn(), 7);
  // Generate asks a question first. Answered Yes, it fills the drum machine with the default drums
  // and refreshes it once.
  ask.answer(PromptAnswer::Yes);
  QTest::mouseClick(window->Command7, Qt::LeftButton);
  EXPECT_EQ(drums.names, GeneratorDefaultDrums());
  EXPECT_EQ(drums.refreshed, 1);
  EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(Windows, BatchConversionWalksFoldersAndConvertsTheListedFiles) {
  const std::filesystem::path beats = root() / "beats";
  test::WriteFileBytes(beats / "a.fqd", "x");
  test::WriteFileBytes(beats / "b.fqd", "x");
  auto window = Batch(root());
  // Nothing is listed while the window shows the root folder.
  EXPECT_EQ(window->File1->count(), 0);
  ASSERT_FALSE(window->Dir1->findItems("beats", Qt::MatchExactly).isEmpty());
  // Activating the "beats" item enters that folder, lists its two .fqd files and shows the folder
  // path.
  emit window->Dir1->itemActivated(window->Dir1->findItems("beats", Qt::MatchExactly).front());
  EXPECT_EQ(window->File1->count(), 2);
  EXPECT_EQ(window->lblFolder->text().toStdString(), beats.string());
  // An unreadable drive keeps the lists.
  ask.answer(PromptAnswer::OK);
  window->Drive1_Change(1);
  // The failed drive change puts the drive combo back on entry 0 and leaves both lists as they
  // were.
  EXPECT_EQ(window->Drive1->currentIndex(), 0);
  EXPECT_EQ(window->File1->count(), 2);
  // OK asks first. The files are then converted in list order, the file list ends on the last file
  // and the title shows the count.
  ask.answer(PromptAnswer::OK);
  QTest::mouseClick(window->cmdOK, Qt::LeftButton);
  EXPECT_EQ(drums.converted, (std::vector<std::string>{"a.fqd", "b.fqd"}));
  EXPECT_EQ(window->File1->currentRow(), 1);
  EXPECT_EQ(drums.reset, 0) << "the drum machine keeps the user's beat";
  // The title is built from the window's own texts around the counts, "2" of "2".
  EXPECT_EQ(window->windowTitle().toStdString(), window->str_Converting + " 2 " + window->str_Of + " 2");
}

}  // namespace rhythmwindows_qt_test
}  // namespace fl
