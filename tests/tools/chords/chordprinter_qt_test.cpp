/*
 * Tests the chord printer window opened from a chord manager: its list of library chords, printing
 * the selected charts through a QPrinter, deleting the selected chord files, and the layout of its
 * list and of the printed page. ChordPrinterTest loads a manager on a one-bar song and builds the
 * printer from it. Tests that print replace the window's MakePrinter factory with one that writes
 * a PDF into the test folder. Outcomes are read from the file written, the prompts the fake host
 * records and the manager's chord lists.
 */
#include "tools/chords/qt/frmchordprinter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinter>

#include <fstream>
#include <iterator>

#include "../../document/songbuilder.h"
#include "chordwindowtest.h"
#include "languageconformance.h"
#include "tools/chords/chordfile.h"
#include "render/recordingcanvas.h"
#include "tools/chords/chordprint.h"
#include "tools/chords/qt/frmchordmanager.h"

namespace fl {
namespace {

using chordtest::ChordProgramFolder;
using chordtest::FakeChordHost;

TEST(ChordPrinterWindow, TakesItsTextsFromTheLanguageFile) {
  FakeChordHost host;
  frmChordManager manager(host);
  ExpectLanguageConformance("frmChordPrinter", [&] {
    auto window = std::make_unique<frmChordPrinter>(nullptr, manager, host);
    window->Form_Load();
    return window;
  });
}

class ChordPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.song = test::SongOf(1, 1);
    manager = std::make_unique<frmChordManager>(host);
    manager->Form_Load();
    printer = std::make_unique<frmChordPrinter>(nullptr, *manager, host);
    printer->Form_Load();
  }
  void Select(std::initializer_list<int> rows) {
    for (int r : rows) printer->lstChords->item(r)->setSelected(true);
  }
  std::filesystem::path Pdf() const { return folder.Root() / "page.pdf"; }
  void PrintToPdf() {
    // Swapping the factory sends the page to a PDF in the test folder instead of a real printer.
    printer->MakePrinter = [this] {
      auto p = std::make_unique<QPrinter>();
      p->setOutputFormat(QPrinter::PdfFormat);
      p->setOutputFileName(QString::fromStdString(Pdf().string()));
      return p;
    };
  }

  ChordProgramFolder folder;
  FakeChordHost host;
  std::unique_ptr<frmChordManager> manager;
  std::unique_ptr<frmChordPrinter> printer;
};

TEST_F(ChordPrinterTest, ListsTheLibraryAndPrintsTheSelectedChordsOnOnePage) {
  // The list holds all 396 chords with nothing selected, "A +" first.
  ASSERT_EQ(printer->lstChords->count(), 396);
  EXPECT_EQ(printer->lstChords->item(0)->text(), "A +");
  EXPECT_TRUE(printer->lstChords->selectedItems().empty());
  PrintToPdf();
  Select({0, 5, 300});
  host.prompter.answer(PromptAnswer::OK);
  printer->Command2_Click();
  // More than 1000 bytes shows that the three charts were drawn into the PDF.
  EXPECT_GT(std::filesystem::file_size(Pdf()), 1000u);
  ASSERT_EQ(host.prompter.shown().size(), 1u);
  EXPECT_EQ(host.prompter.shown()[0].text, printer->str_ChordsPrinted);
  EXPECT_EQ(host.prompter.shown()[0].title, printer->str_Done);
}

TEST_F(ChordPrinterTest, ChordsBeyondOnePageGoOnToTheNextPages) {
  PrintToPdf();
  printer->lstChords->selectAll();
  host.prompter.answer(PromptAnswer::OK);
  printer->Command2_Click();
  ASSERT_EQ(host.prompter.shown().size(), 1u);
  EXPECT_EQ(host.prompter.shown()[0].text, printer->str_ChordsPrinted);
  // 396 charts, 96 a page: five pages.
  std::ifstream in(Pdf(), std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
    // "/Type /Page" is also the start of "/Type /Pages", which marks the page tree and not a page,
    // so those 12-character matches are skipped.
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  EXPECT_EQ(pages, 5);
}

// The windows lay themselves out in twips, 15 to the pixel.
constexpr int kTwips = 15;

TEST_F(ChordPrinterTest, TheListsColumnsShareTheListsWidthSoTheNamesShow) {
  // The columns are laid out when the window is shown and whenever it is resized: each is the
  // list's width shared out, wide enough for the longest name (not the width of a list not yet laid out).
  int longest = 0;
  for (int i = 0; i < printer->lstChords->count(); ++i) {
    longest = std::max(longest, printer->lstChords->fontMetrics().horizontalAdvance(printer->lstChords->item(i)->text()));
  }
  printer->show();
  QCoreApplication::processEvents();
  // Width 0 checks the columns as first shown; 760 checks them after a resize.
  for (int width : {0, 760}) {
    if (width != 0) {
      printer->resize(width, printer->height());
      QCoreApplication::processEvents();
    }
    // The column count is computed from the window's frame width in twips.
    const int columns = ChordListColumns(printer->frameGeometry().width() * kTwips);
    const int cell = printer->lstChords->gridSize().width();
    EXPECT_GE(cell, longest) << "window " << printer->width() << " px wide";
    // Allows one pixel for each column so that rounding as the width is shared out does not fail
    // the check.
    EXPECT_GE(cell * columns, printer->lstChords->viewport()->width() - columns) << "window " << printer->width();
  }
  printer->hide();
}

TEST_F(ChordPrinterTest, OneChordPrintedOrNoneSelected) {
  PrintToPdf();
  host.prompter.answer(PromptAnswer::OK);
  printer->Command2_Click();
  // With nothing selected, printing only reports that a chord must be chosen and writes no file.
  EXPECT_EQ(host.prompter.shown().back().text, printer->str_SelectAtLeastOneToPrint);
  EXPECT_FALSE(std::filesystem::exists(Pdf()));
  Select({7});
  host.prompter.answer(PromptAnswer::OK);
  printer->Command2_Click();
  EXPECT_EQ(host.prompter.shown().back().text, printer->str_ChordPrinted);
}

TEST_F(ChordPrinterTest, APrinterThatDoesNotStartIsNamedInTheMessage) {
  printer->MakePrinter = [] {
    auto p = std::make_unique<QPrinter>();
    p->setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot start, and the message names the output
    // file between its two text parts.
    p->setOutputFileName("/nonexistent-folder/page.pdf");
    return p;
  };
  Select({0});
  host.prompter.answer(PromptAnswer::OK);
  printer->Command2_Click();
  ASSERT_EQ(host.prompter.shown().size(), 1u);
  EXPECT_EQ(host.prompter.shown()[0].text, printer->str_PrintError1 + "/nonexistent-folder/page.pdf" + printer->str_PrintError2);
  EXPECT_EQ(host.prompter.shown()[0].title, printer->str_Error);
  EXPECT_EQ(host.prompter.shown()[0].icon, PromptIcon::Critical);
  // With no printer set up there is no name to give ('' said nothing): plain words say why.
  printer->MakePrinter = [] { return std::unique_ptr<QPrinter>(); };
  host.prompter.answer(PromptAnswer::OK);
  printer->Command2_Click();
  ASSERT_EQ(host.prompter.shown().size(), 2u);
  EXPECT_EQ(host.prompter.shown()[1].text, "The chords were not printed: no printer is set up.");
  EXPECT_EQ(host.prompter.shown()[1].icon, PromptIcon::Critical);
}

TEST_F(ChordPrinterTest, TheSongsChordsArePreselectedWhileTheManagerListsThem) {
  test::BeatOf(host.song, 0, 0, 0).HasChord = kTrue;
  test::BeatOf(host.song, 0, 0, 0).Chord.mut().Name = "E m";
  // While the manager lists the song's chords, a printer opened then selects the "E m" used in the
  // song.
  manager->mnuSearchChordsInCurrentFile_Click();
  frmChordPrinter fresh(nullptr, *manager, host);
  fresh.Form_Load();
  const auto selected = fresh.lstChords->selectedItems();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0]->text(), "E m");
}

TEST_F(ChordPrinterTest, DeleteRemovesTheSelectedFilesAndTheManagerForgetsThem) {
  host.prompter.answer(PromptAnswer::OK);
  printer->Command1_Click();
  // With nothing selected, a message asks for a selection; then No keeps the files, and Yes
  // followed by OK deletes rows 0 and 1.
  EXPECT_EQ(host.prompter.shown().back().text, printer->str_PleaseSelectAtLeastOneChord);
  Select({0, 1});
  host.prompter.answer(PromptAnswer::No);
  printer->Command1_Click();
  EXPECT_TRUE(ChordExists(folder.Chords(), "A +"));
  host.prompter.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  printer->Command1_Click();
  EXPECT_FALSE(ChordExists(folder.Chords(), "A +"));
  EXPECT_FALSE(ChordExists(folder.Chords(), "A 0"));
  // The manager's lists drop from 396 to 394 as well.
  EXPECT_EQ(manager->lstRealChords().size(), 394u);
  EXPECT_EQ(manager->lstChords().size(), 394u);
  EXPECT_EQ(host.prompter.shown().back().text, printer->str_ChordsDeleted);
}

TEST_F(ChordPrinterTest, ADeleteThatLeavesAChordNamesItAndTellsNoSuccess) {
  // "A 0" turned into a folder after the list was read: it cannot be deleted as a chord.
  Select({0, 1});
  std::filesystem::remove(folder.Chords() / "A 0");
  // Row 1 is now a folder, so only "A +" is deleted, and the message counts and names the one
  // left.
  std::filesystem::create_directory(folder.Chords() / "A 0");
  host.prompter.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  printer->Command1_Click();
  EXPECT_FALSE(ChordExists(folder.Chords(), "A +"));
  const auto& last = host.prompter.shown().back();
  EXPECT_EQ(last.icon, PromptIcon::Critical);
  EXPECT_EQ(last.text, "1 of the 2 chosen could not be deleted and are still there: \"A 0\".");
}

TEST_F(ChordPrinterTest, TheCardsLieOnTheirGridOfThePage) {
  // The cards' frames, as the page's canvas receives them: 95 apart across, 130 down.
  RecordingCanvas page(1200, 1200);
  for (int n : {0, 11, 12}) {
    // At width 1200 the page takes 12 columns: card 11 ends the first row at 82 + 11 × 95 = 1127,
    // and card 12 starts the next at 76 + 130 = 206.
    const ChordPrintPlace place = ChordPrintPosition(n, ChordPageColumns(1200));
    manager->PrintChord("ignored", place.X, place.Y, "C Maj", page);
  }
  std::vector<std::pair<double, double>> frames;
  for (const CanvasCall& c : page.Calls()) {
    // Only box-form lines are kept, one for each card's frame, with its top left corner.
    if (c.Op == CanvasCall::Kind::Line && c.Form == LineForm::Box) frames.emplace_back(c.Args[0], c.Args[1]);
  }
  EXPECT_EQ(frames, (std::vector<std::pair<double, double>>{{82, 76}, {1127, 76}, {82, 206}}));
}

}  // namespace
}  // namespace fl
