// The scale windows: their texts, the manager's grid, searches and menus, the editor's chart, Save,
// tuning and practice, and the printer's page and batch delete, as the windows run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <QCoreApplication>
#include <QKeyEvent>

#include "languageconformance.h"
#include "toolwindowtest.h"
#include "tools/scales/qt/frmscaleeditor.h"
#include "tools/scales/qt/frmscalemanager.h"
#include "tools/scales/qt/frmscaleprinter.h"
#include "tools/scales/scaleprinter.h"
#include "tools/tuner/qt/frmtuningloader.h"

namespace fl {
namespace {

// Static so that the capture-less factory lambdas below can reach one host; it lives to the end of
// the process, outlasting every window those lambdas build.
test::TestToolHost& SharedHost() {
  static test::TestToolHost host;
  return host;
}

// Each factory runs Form_Load before handing the window back, so the conformance check sees the
// texts as the loaded window shows them.
TEST(ScaleWindows, TakeTheirTextsFromTheLanguageFile) {
  ExpectLanguageConformance("frmScaleManager", [] {
    auto window = std::make_unique<frmScaleManager>(nullptr, SharedHost());
    window->Form_Load();
    return window;
  });
  // Static because the editor's factory lambda captures nothing; the editor takes these texts by
  // reference, so they must outlive it.
  static const frmScaleManagerMessages managerTexts;
  ExpectLanguageConformance("frmScaleEditor", [] {
    auto window = std::make_unique<frmScaleEditor>(nullptr, SharedHost(), managerTexts, nullptr);
    window->Form_Load();
    return window;
  });
  // Static for the same reason: the printer is built on a reference to a manager, which must
  // outlast the printer made in the lambda.
  static frmScaleManager manager(nullptr, SharedHost());
  ExpectLanguageConformance("frmScalePrinter", [] {
    auto window = std::make_unique<frmScalePrinter>(nullptr, SharedHost(), manager);
    window->Form_Load();
    return window;
  });
}

// No Form_Load runs here: the loader's title, label and button already hold these English texts
// after construction alone.
TEST(ScaleWindows, TheTuningLoaderKeepsItsOwnWords) {
  test::TestToolHost host;
  frmTuningLoader loader(nullptr, host.ask);
  EXPECT_EQ(loader.windowTitle().toStdString(), "Load Tuning...");
  EXPECT_EQ(loader.Label1->text().toStdString(), "Please select a tuning.");
  EXPECT_EQ(loader.Command1->text().toStdString(), "OK");
}

// Fixture whose manager is loaded, sized and shown on the fixture's own host, so each test starts
// on the 38 built-in scales.
class ScaleManagerWindow : public test::ProgramFolderTest {
 protected:
  ScaleManagerWindow() {
    manager = std::make_unique<frmScaleManager>(nullptr, host);
    manager->str_Scale = "scale";
    manager->str_Scales = "scales";
    manager->str_New = "New Scale";
    manager->resize(4 * 170 + 40, 500);
    manager->Form_Load();
    manager->str_Scales = "scales";
    manager->show();
    // Showing and processing events lays the window out, so picView has its size and View().Layout
    // its cell sizes before PressCell uses them.
    QCoreApplication::processEvents();
  }
  // Presses the middle of the visible cell (r, c).
  void PressCell(int r, int c) {
    const ScaleViewLayout& l = manager->View().Layout;
    // The 10 is the grid's margin and the 20 steps inside the cell; with cells 170 by 105, cell
    // (2, 3) is pressed at x = 10 + 3 × 170 + 20 = 540, y = 10 + 2 × 105 + 20 = 240.
    manager->picView_MouseDown(10 + c * l.CellWidth + 20, 10 + r * l.CellHeight + 20);
  }
  // Declared before host and manager, so it is destroyed after both; the play test advances it by
  // hand with Run.
  test::ManualTicks ticks;
  test::TestToolHost host;
  std::unique_ptr<frmScaleManager> manager;
};

// RealScales is the list of files and Scales the filtered list; with no filter both hold the 38
// built-ins.
TEST_F(ScaleManagerWindow, OpensOnTheBuiltInsAsAChartGrid) {
  EXPECT_EQ(manager->RealScales().size(), 38u);
  EXPECT_EQ(manager->Scales().size(), 38u);
  EXPECT_EQ(manager->View().ViewType, 1);
  EXPECT_TRUE(manager->mnuViewType[1]->isChecked());
  EXPECT_TRUE(manager->mnuLow->isChecked());
  EXPECT_TRUE(manager->mnuKey[7]->isChecked());
  EXPECT_TRUE(manager->mnuAscend->isChecked());
  EXPECT_TRUE(manager->mnuSearchName->isChecked());
  EXPECT_FALSE(manager->mnuLefty->isChecked());
  EXPECT_TRUE(manager->optString[4]->isChecked());
}

TEST_F(ScaleManagerWindow, SearchesByTheVisiblePanel) {
  manager->txtSearch->setText("MIN");
  // setText alone is not what the test relies on: RefreshFilter is called to apply the text before
  // the count is read.
  manager->RefreshFilter();
  EXPECT_EQ(manager->Scales().size(), 8u);
  // Switching to keywords swaps the visible panel, and the keyword text then filters alone: 5
  // matches, not a narrowing of the 8 name matches.
  manager->SetSearchMode(ScaleSearchMode::Keywords);
  EXPECT_FALSE(manager->picSearchName->isVisibleTo(manager.get()));
  EXPECT_TRUE(manager->picSearchKeywords->isVisibleTo(manager.get()));
  manager->txtKeywords->setText("rock");
  manager->RefreshFilter();
  EXPECT_EQ(manager->Scales().size(), 5u);
  manager->SetSearchMode(ScaleSearchMode::Strings);
  // The click alone refilters, with no RefreshFilter call: no scale here fits the string count
  // that this option chooses.
  manager->optString[3]->click();
  EXPECT_TRUE(manager->Scales().empty());
  manager->mnuSearchClear_Click();
  // Clearing empties every search, and the status panel is rebuilt from the count plus str_Scales.
  EXPECT_EQ(manager->Scales().size(), 38u);
  EXPECT_EQ(manager->StatusPanel1->text().toStdString(), "38 scales");
}

TEST_F(ScaleManagerWindow, KeyOctaveAndHandChangeTheView) {
  manager->mnuKey_Click(0);
  EXPECT_EQ(manager->View().KeyOffset, 5);
  EXPECT_TRUE(manager->mnuKey[0]->isChecked());
  EXPECT_FALSE(manager->mnuKey[7]->isChecked());
  manager->mnuHigh_Click();
  EXPECT_TRUE(manager->View().HighOctave);
  EXPECT_EQ(manager->View().KeyOffset, 5);
  // View type 6 switches the layout; its cells are 275 high.
  manager->mnuViewType_Click(6);
  EXPECT_EQ(manager->View().Layout.CellHeight, 275);
  manager->mnuLefty_Click();
  EXPECT_TRUE(manager->cLeftHanded());
  manager->close();
  // Closing writes the hand to the store as the text "True" under "Fretloom4", section "Scales".
  EXPECT_EQ(host.store.get("Fretloom4", "Scales", "Lefthanded", ""), "True");

  // The next opening takes the hand from the settings and starts the rest afresh.
  frmScaleManager again(nullptr, host);
  // Only the hand is read back; key, octave and view type start at their defaults again.
  again.Form_Load();
  EXPECT_TRUE(again.cLeftHanded());
  EXPECT_TRUE(again.mnuLefty->isChecked());
  EXPECT_EQ(again.View().KeyOffset, 0);
}

TEST_F(ScaleManagerWindow, AClickOpensTheEditorFilledWithThatScale) {
  std::string name, strings, tuning5, keywords;
  bool cell = false;
  // The hook runs while the editor is modal, so the fields are read before the editor closes.
  host.onModal = [&](QWidget& window) {
    auto& editor = dynamic_cast<frmScaleEditor&>(window);
    name = editor.txtName->text().toStdString();
    strings = editor.cmbStrings->currentText().toStdString();
    tuning5 = editor.cmbTuning[5]->currentText().toStdString();
    keywords = editor.txtKeywords->text().toStdString();
    cell = editor.Cell(6, 0);
  };
  PressCell(0, 0);
  // Cell (0, 0) is the first filtered scale, so the editor opens on Scales()[0].
  ASSERT_EQ(host.modal, (std::vector<std::string>{"frmScaleEditor"}));
  EXPECT_EQ(name, manager->Scales()[0]);
  EXPECT_EQ(strings, "6");
  EXPECT_EQ(tuning5, "E");
  EXPECT_EQ(keywords, LoadScale(name).KeyWords);
  EXPECT_TRUE(cell);

  // Below the last cell nothing opens.
  manager->txtSearch->setText("Major");
  manager->RefreshFilter();
  // Five scales fill cells 0 to 4; with four columns, cell (2, 3) is index 2 × 4 + 3 = 11, past
  // the last.
  ASSERT_EQ(manager->Scales().size(), 5u);
  ASSERT_GE(manager->picView->height(), 3 * 105);
  // These size checks make sure the press lands inside picView, so the missing editor is due to
  // the empty cell, not to a click off the widget.
  ASSERT_GE(manager->picView->width(), 4 * 170);
  PressCell(2, 3);
  EXPECT_EQ(host.modal.size(), 1u);
}

TEST_F(ScaleManagerWindow, ANameAndKeywordsBeyondTheBoxesLimitsReachTheEditorWhole) {
  // The boxes hold back typing beyond 30 and 100 characters; a file may carry longer ones.
  const std::string name = "A Scale Named Far Beyond Thirty Letters";
  const std::string keywords = std::string(90, 'k') + ", and words past the hundredth";
  // Six strings, one note on string 0 at position 0, default tunings, and keywords longer than the
  // box would accept by typing.
  WriteScaleFile(name, 6, test::ScaleWith({{0, 0}}).Values, test::ScaleWith({}).Tunings, keywords);
  // The file was written after Form_Load, so the manager's list is reread before searching.
  manager->RefreshFileList();
  manager->txtSearch->setText("Far Beyond");
  manager->RefreshFilter();
  ASSERT_EQ(manager->Scales(), std::vector<std::string>{name});
  std::string shownName, shownKeywords;
  host.onModal = [&](QWidget& window) {
    auto& editor = dynamic_cast<frmScaleEditor&>(window);
    shownName = editor.txtName->text().toStdString();
    shownKeywords = editor.txtKeywords->text().toStdString();
    // The Yes is queued for the question Save asks before replacing a file of the same name.
    host.ask.answer(PromptAnswer::Yes);
    editor.Command4_Click();  // saved over the scale it came from
  };
  PressCell(0, 0);
  EXPECT_EQ(shownName, name);
  EXPECT_EQ(shownKeywords, keywords);
  // Saving over the same name keeps the count at 38 + 1; the scale is not listed twice.
  EXPECT_EQ(manager->RealScales().size(), 39u);
  EXPECT_EQ(LoadScale(name).KeyWords, keywords);
}

TEST_F(ScaleManagerWindow, ANewScaleSavedFromTheEditorJoinsTheGrid) {
  host.onModal = [](QWidget& window) {
    auto& editor = dynamic_cast<frmScaleEditor&>(window);
    // A new scale takes its name from str_New, set to "New Scale" in the fixture, and starts with
    // no keywords.
    EXPECT_EQ(editor.txtName->text().toStdString(), "New Scale");
    EXPECT_EQ(editor.txtKeywords->text().toStdString(), "");
    editor.txtName->setText("Mine");
    // At (58, 35) the click sets the cell on string 1, position 1 (the toggle test shows it), read
    // back below as Values[1][1].
    editor.picScale_MouseDown(58, 35);
    editor.Command4_Click();
  };
  manager->mnuAddNewScale_Click();
  EXPECT_EQ(manager->RealScales().size(), 39u);
  EXPECT_EQ(manager->Scales().size(), 39u);
  EXPECT_TRUE(LoadScale("Mine").Values[1][1]);
  EXPECT_EQ(host.scaleListFills, 1);  // the editor's closing refills the main window's list
}

TEST_F(ScaleManagerWindow, RestoreBringsBackTheBuiltInsAndRefillsTheMainList) {
  // One built-in file is removed and the list reread, so 37 remain before Restore.
  std::filesystem::remove(ScaleFolder() / "Major");
  manager->RefreshFileList();
  // Answering No leaves the folder as it was: the count stays at 37.
  host.ask.answer(PromptAnswer::No);
  manager->mnuRestore_Click();
  EXPECT_EQ(host.scaleListFills, 1);
  EXPECT_EQ(manager->RealScales().size(), 37u);
  // Yes confirms the restore and the two OKs answer the messages that follow; afterwards 38 files
  // are back and the window is enabled again.
  host.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  manager->mnuRestore_Click();
  EXPECT_EQ(manager->RealScales().size(), 38u);
  EXPECT_EQ(host.scaleListFills, 2);
  EXPECT_TRUE(manager->isEnabled());
}

TEST_F(ScaleManagerWindow, HelpOpensTheManagersPage) {
  manager->mnuHelp_Click();
  ASSERT_EQ(host.shell.opened.size(), 1u);
  // Only the page's path is checked, so the base folder before it may vary.
  EXPECT_NE(host.shell.opened[0].find("Help/scalemanager.htm"), std::string::npos);
}

class ScaleEditorWindow : public ScaleManagerWindow {
 protected:
  ScaleEditorWindow() {
    // The callback counts how many times the editor reports a change; the save and delete test
    // checks that count.
    editor = std::make_unique<frmScaleEditor>(nullptr, host, *manager, [this] { ++refreshed; });
    editor->str_Play = "Play";
    editor->str_Stop = "Stop";
    editor->Form_Load();
    editor->str_Play = "Play";
    editor->Command3->setText("Play");
    // The editor starts as a new scale of six strings, as the tuning list test expects.
    editor->PrepareNew("New Scale");
  }
  std::unique_ptr<frmScaleEditor> editor;
  int refreshed = 0;
};

TEST_F(ScaleEditorWindow, ClicksToggleCellsAndFewerStringsKeepTheirs) {
  // Each click toggles the cell under it, so the same point twice clears it again.
  editor->picScale_MouseDown(58, 35);
  EXPECT_TRUE(editor->Cell(1, 1));
  editor->picScale_MouseDown(58, 35);
  EXPECT_FALSE(editor->Cell(1, 1));
  editor->picScale_MouseDown(30, 87);
  EXPECT_TRUE(editor->Cell(5, 0));
  // Strings index i gives i + 4 strings: index 0 leaves lists 0 to 3 on and 4 off, index 3 turns
  // on list 6.
  editor->cmbStrings->setCurrentIndex(0);
  EXPECT_FALSE(editor->cmbTuning[4]->isEnabled());
  EXPECT_TRUE(editor->cmbTuning[3]->isEnabled());
  // Fewer strings only disable lists; the cell on string 5 is kept and is there again with seven
  // strings.
  EXPECT_TRUE(editor->Cell(5, 0));
  editor->cmbStrings->setCurrentIndex(3);
  EXPECT_TRUE(editor->cmbTuning[6]->isEnabled());
  EXPECT_TRUE(editor->Cell(5, 0));
}

TEST_F(ScaleEditorWindow, OnlyTheTuningListsOfTheScalesStringsCanBeChosen) {
  // A new scale has six strings: the seventh string's list is off from the start.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(editor->cmbTuning[static_cast<std::size_t>(i)]->isEnabled(), i < 6) << i;
  const struct {
    int stringsIndex;
    int strings;
  } cases[] = {{3, 7}, {2, 6}, {2, 6}, {0, 4}};
  for (const auto& c : cases) {
    ScaleEditorFill fill;
    fill.Scale.Name = "Opened";
    fill.Scale.StringsIndex = c.stringsIndex;
    editor->FillFrom(fill);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(editor->cmbTuning[static_cast<std::size_t>(i)]->isEnabled(), i < c.strings) << c.strings << " strings, list " << i;
    }
  }
}

TEST_F(ScaleEditorWindow, AScaleWhoseTuningTheListsDoNotOfferOpensWithAWord) {
  // A string tuned further from standard than the lists reach has no name ("").
  ScaleEditorFill fill;
  fill.Scale.Name = "Far down";
  fill.Scale.StringsIndex = 2;
  // An empty text stands for a tuning that no list entry names; index 4 is reported as "string 5",
  // counting from one.
  fill.Scale.TuningTexts[4] = "";
  host.ask.answer(PromptAnswer::OK);
  editor->FillFrom(fill);
  ASSERT_EQ(host.ask.shown().size(), 1u);
  EXPECT_NE(host.ask.shown()[0].text.find("string 5"), std::string::npos) << host.ask.shown()[0].text;
  EXPECT_EQ(host.ask.shown()[0].text.find("string 1"), std::string::npos) << host.ask.shown()[0].text;
  // The list still ends with an entry selected rather than none.
  EXPECT_GE(editor->cmbTuning[4]->currentIndex(), 0);
  // A scale the lists fit opens without one.
  editor->FillFrom(ScaleEditorFill{});
  // A default fill adds no message, so the count stays at one.
  EXPECT_EQ(host.ask.shown().size(), 1u);
}

TEST_F(ScaleEditorWindow, ATuningFromTheLoaderFillsTheLists) {
  host.onModal = [](QWidget& window) {
    auto& loader = dynamic_cast<frmTuningLoader&>(window);
    // MatchExactly, so exactly one entry may carry that name.
    const QList<QListWidgetItem*> found = loader.lstTunings->findItems("Dropped D", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    loader.lstTunings->setCurrentItem(found[0]);
    loader.Command1_Click();
  };
  // Four strings first, so the test shows the loaded tuning setting six and turning list 5 back
  // on.
  editor->cmbStrings->setCurrentIndex(0);
  editor->cmdLoadTuning_Click();
  EXPECT_EQ(host.modal.back(), "frmTuningLoader");
  EXPECT_EQ(editor->cmbStrings->currentText().toStdString(), "6");
  EXPECT_EQ(editor->cmbTuning[5]->currentText().toStdString(), "-D");
  EXPECT_TRUE(editor->cmbTuning[5]->isEnabled());
}

TEST_F(ScaleEditorWindow, PlayAlongSoundsThePatternAndLocksTheEditor) {
  // The pattern sounds E (64) and F# (66), both shifted by key and octave: 5 + 12 = 17.
  editor->picScale_MouseDown(30, 22);   // string 0, position 0: E 64
  editor->picScale_MouseDown(86, 22);   // position 2
  editor->cmbKey->setCurrentIndex(5);   // A
  editor->chkOctave->setChecked(true);
  // While playing, Save and the settings frame are locked; only the same button, now Stop, stays
  // usable.
  editor->Command3_Click();
  ASSERT_TRUE(editor->Playing());
  EXPECT_EQ(editor->Command3->text().toStdString(), "Stop");
  EXPECT_FALSE(editor->Command4->isEnabled());
  EXPECT_FALSE(editor->Frame3->isEnabled());
  EXPECT_TRUE(editor->Command3->isEnabled());
  // Two notes at 600 ticks each, plus 5 so the second one surely sounds.
  ticks.Run(600 * 2 + 5);
  // Descending: position 2 first; key A with the octave: 17 semitones up.
  EXPECT_EQ(test::NotesPlayed(host.sink), (std::vector<int>{64 + 2 + 17, 64 + 17}));
  editor->Command3_Click();
  EXPECT_FALSE(editor->Playing());
  EXPECT_TRUE(editor->Command4->isEnabled());
  // After stopping, controls come back but the seventh list stays off, as the scale has six
  // strings.
  EXPECT_FALSE(editor->cmbTuning[6]->isEnabled());
  // Running the clock on after Stop adds no notes: still two.
  ticks.Run(1500);
  EXPECT_EQ(test::NotesPlayed(host.sink).size(), 2u);
}

TEST_F(ScaleEditorWindow, PresetsFillTheRatesAndTypingMakesThemCustom) {
  editor->cmbPresets->setCurrentIndex(3);
  EXPECT_EQ(editor->txtStartRate->text().toStdString(), "300");
  EXPECT_EQ(editor->txtFinalRate->text().toStdString(), "550");
  EXPECT_EQ(editor->txtIncrease->text().toStdString(), "10");
  EXPECT_EQ(editor->txtIncreaseFreq->text().toStdString(), "2");
  QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  // A real key press rather than setText: typing in a rate box moves the preset back to index 0.
  QCoreApplication::sendEvent(editor->txtIncrease, &key);
  EXPECT_EQ(editor->cmbPresets->currentIndex(), 0);
  editor->cmbPresets->setCurrentIndex(2);
  // Changing the timing also resets the preset to index 0.
  editor->cmbTiming->setCurrentIndex(1);
  EXPECT_EQ(editor->cmbPresets->currentIndex(), 0);
}

TEST_F(ScaleEditorWindow, SaveAsksBeforeReplacingAndDeleteNeedsAFile) {
  editor->txtName->setText("Major");
  host.ask.answer(PromptAnswer::No);
  // Answering No to replacing "Major" leaves the file equal to the built-in diagram and does not
  // call the callback.
  editor->Command4_Click();
  EXPECT_EQ(refreshed, 0);
  EXPECT_EQ(LoadScale("Major"), BuiltInScaleDiagram(BuiltInScales()[1]));
  editor->txtName->setText("Nothing");
  host.ask.answer(PromptAnswer::OK);
  // Deleting a name that has no file shows an OK message and calls no callback.
  editor->Command1_Click();
  EXPECT_EQ(refreshed, 0);
  editor->txtName->setText("Major");
  host.ask.answer(PromptAnswer::Yes);
  // Yes confirms deletion: the file is gone and the callback runs once.
  editor->Command1_Click();
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(ScaleExists("Major"));
}

class ScalePrinterWindow : public ScaleManagerWindow {
 protected:
  ScalePrinterWindow() {
    printer = std::make_unique<frmScalePrinter>(nullptr, host, *manager);
    // The texts are set before and again after Form_Load, so the messages compared below are these
    // whatever Form_Load assigned.
    printer->str_ScalesPrinted = "printed them";
    printer->str_ScalePrinted = "printed one";
    printer->str_PrintedWith = "Printed with Fretloom";
    printer->str_pleaseChooseOneToPrint = "choose";
    printer->Form_Load();
    printer->str_ScalesPrinted = "printed them";
    printer->str_ScalePrinted = "printed one";
    printer->str_PrintedWith = "Printed with Fretloom";
    printer->str_pleaseChooseOneToPrint = "choose";
  }
  std::unique_ptr<frmScalePrinter> printer;
};

TEST_F(ScalePrinterWindow, PrintsTheChosenScalesOnOnePage) {
  EXPECT_EQ(printer->lstScales->count(), 38);
  host.ask.answer(PromptAnswer::OK);
  // With nothing chosen the print stops at the "choose" message, and no page is made.
  printer->Command2_Click();
  EXPECT_EQ(host.ask.shown().back().text, "choose");
  EXPECT_TRUE(host.pages.empty());

  for (int i : {0, 2, 3, 5, 7, 9}) printer->lstScales->item(i)->setSelected(true);
  host.ask.answer(PromptAnswer::OK);
  printer->Command2_Click();
  ASSERT_EQ(host.pages.size(), 1u);
  EXPECT_EQ(host.ask.shown().back().text, "printed them");
  std::vector<std::string> titles;
  for (const CanvasCall& c : host.pages[0]->Calls()) {
    if (c.Op == CanvasCall::Kind::Print && c.Font.Size == 7) {
      // Titles read "name - key", so the part before " - " is the scale's name, joined with where
      // it is printed.
      titles.push_back(c.Text.substr(0, c.Text.find(" - ")) + "@" + CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
    }
  }
  const auto& names = manager->RealScales();
  // The frame's title stands 18 + 6 left of ... : 100 − 18 + 6 = 88, 100 − 24 − 4 = 72.
  EXPECT_EQ(titles, (std::vector<std::string>{names[0] + "@88,72", names[2] + "@298,72", names[3] + "@508,72",
                                              names[5] + "@718,72", names[7] + "@928,72", names[9] + "@88,182"}));

  // With no printer the print fails, and says so; nothing tells it printed.
  host.printerMissing = true;
  const std::size_t shown = host.ask.shown().size();
  host.ask.answer(PromptAnswer::OK);
  printer->Command2_Click();
  // Exactly one message, marked Critical; the "printed them" message is not shown.
  ASSERT_EQ(host.ask.shown().size(), shown + 1);
  EXPECT_EQ(host.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_NE(host.ask.shown().back().text.find("could not be printed"), std::string::npos);
}

TEST_F(ScalePrinterWindow, ScalesBeyondOnePageGoOnToTheNextPage) {
  // 38 scales and 14 copies: 52, two more than a page holds.
  const auto real = manager->RealScales();
  for (int k = 0; k < 14; ++k) {
    // Fourteen copies of the first scale, named with two-digit numbers 10 to 23.
    std::filesystem::copy_file(ScaleFolder() / real[0], ScaleFolder() / ("Copy " + std::to_string(10 + k)));
  }
  manager->RefreshFileList();
  // The printer's list is refilled from the manager after the reread, so it shows all 52.
  printer->FillScaleList();
  ASSERT_EQ(printer->lstScales->count(), 52);
  printer->lstScales->selectAll();
  host.ask.answer(PromptAnswer::OK);
  printer->Command2_Click();
  ASSERT_EQ(host.pages.size(), 2u);
  EXPECT_EQ(host.ask.shown().back().text, "printed them");
  std::vector<std::vector<std::string>> titles(2);
  for (std::size_t p = 0; p < 2; ++p) {
    for (const CanvasCall& c : host.pages[p]->Calls()) {
      // The filter on " - " keeps only cell titles, dropping other size-7 text such as the page's
      // header line.
      if (c.Op == CanvasCall::Kind::Print && c.Font.Size == 7 && c.Text.find(" - ") != std::string::npos) {
        titles[p].push_back(c.Text.substr(0, c.Text.find(" - ")) + "@" + CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
      }
    }
    // Every page opens with the "Printed with Fretloom" line before anything else.
    EXPECT_EQ(host.pages[p]->Calls().front().Text, "Printed with Fretloom") << "page " << p;
  }
  EXPECT_EQ(titles[0].size(), 50u);
  const std::string last = printer->lstScales->item(51)->text().toStdString();
  // A page holds 50: items 50 and 51 go to the second page, placed again from the first cell
  // position.
  EXPECT_EQ(titles[1], (std::vector<std::string>{printer->lstScales->item(50)->text().toStdString() + "@88,72", last + "@298,72"}));
}

TEST_F(ScalePrinterWindow, AScaleWhoseFileNoLongerReadsIsNamedAndTheOthersStillPrint) {
  const auto& names = manager->RealScales();
  const std::string broken = names[2];
  { std::ofstream(ScaleFolder() / broken, std::ios::binary | std::ios::trunc) << "7\r\n1\r\n"; }
  for (int i : {0, 2, 3}) printer->lstScales->item(i)->setSelected(true);
  host.ask.answer(PromptAnswer::OK);
  printer->Command2_Click();
  ASSERT_EQ(host.pages.size(), 1u);
  const std::string said = host.ask.shown().back().text;
  EXPECT_NE(said.find("printed them"), std::string::npos) << said;
  // The message names the unreadable scale in quotes but does not name the ones that printed.
  EXPECT_NE(said.find("\"" + broken + "\""), std::string::npos) << said;
  EXPECT_EQ(said.find("\"" + names[0] + "\""), std::string::npos) << said;
}

// The windows lay themselves out in twips, 15 to the pixel.
constexpr int kTwips = 15;

TEST_F(ScalePrinterWindow, TheListsColumnsShareTheListsWidthSoTheNamesShow) {
  // Laid out when the window is shown and whenever it is resized, not with the width of a list
  // not yet laid out (which gave cells of a few letters). The rule's column count may still clip
  // the very longest names at the opening size: most show whole.
  std::vector<int> widths;
  for (int i = 0; i < printer->lstScales->count(); ++i) {
    // Pixel width of each name in the list's own font, sorted so that the 90th percentile can be
    // taken.
    widths.push_back(printer->lstScales->fontMetrics().horizontalAdvance(printer->lstScales->item(i)->text()));
  }
  std::sort(widths.begin(), widths.end());
  printer->show();
  QCoreApplication::processEvents();
  // Width 0 means checking the opening size without a resize, then again at 900 pixels.
  for (int width : {0, 900}) {
    if (width != 0) {
      printer->resize(width, printer->height());
      QCoreApplication::processEvents();
    }
    // The layout works in twips, so pixel sizes are scaled by kTwips before the call.
    const int columns = ScalePrinterLayoutOf(printer->width() * kTwips, printer->height() * kTwips,
                                             printer->lstScales->y() * kTwips,
                                             printer->Command1->width() * kTwips,
                                             printer->Command2->height() * kTwips)
                            .ListColumns;
    const int cell = printer->lstScales->gridSize().width();
    // The cell must fit at least nine names in ten whole.
    EXPECT_GE(cell, widths[widths.size() * 9 / 10]) << "window " << printer->width() << " px wide";
    // The columns must fill the viewport, allowing a pixel per column: with 3 columns and a
    // 600-pixel viewport each cell must be at least 199.
    EXPECT_GE(cell * columns, printer->lstScales->viewport()->width() - columns) << "window " << printer->width();
  }
  printer->hide();
}

TEST_F(ScalePrinterWindow, DeletesTheChosenAndTellsTheManager) {
  printer->lstScales->item(0)->setSelected(true);
  printer->lstScales->item(1)->setSelected(true);
  const std::string first = printer->lstScales->item(0)->text().toStdString();
  // Yes confirms the deletion and OK answers the message after it.
  host.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  printer->Command1_Click();
  EXPECT_FALSE(ScaleExists(first));
  // Both chosen scales leave the manager's file list and its filtered list: 38 − 2 = 36.
  EXPECT_EQ(manager->RealScales().size(), 36u);
  EXPECT_EQ(manager->Scales().size(), 36u);
  EXPECT_EQ(host.scaleListFills, 1);
}

}  // namespace
}  // namespace fl
