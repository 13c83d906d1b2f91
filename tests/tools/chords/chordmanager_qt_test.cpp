/*
 * Drives the chord manager window through a fake host and checks the library it writes, its
 * searches, grid, pop-up menu, editor, restore, docking, printing and help. ChordManagerTest
 * builds a two-bar song at tempo 120 and gives each test its own chord program folder, and Open()
 * loads, shows and sizes the window as the main window would. Tests act on the window by calling
 * its handlers directly, by triggering its actions, or by sending Qt events. They then read back
 * the window's state, the song, the files on disk, the host's log, and the prompts and MIDI
 * messages the host recorded. Tests that strum chords install ManualTimers and advance the clock
 * themselves.
 */
#include "tools/chords/qt/frmchordmanager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

#include "../../document/songbuilder.h"
#include "chordwindowtest.h"
#include "languageconformance.h"
#include "render/colourscheme.h"
#include "tools/chords/chordfile.h"
#include "tools/chords/qt/frmchordeditor.h"
#include "tools/chords/qt/frmchordprinter.h"

namespace fl {
namespace {

using chordtest::ChordProgramFolder;
using chordtest::FakeChordHost;
using chordtest::ManualTimers;

class ChordManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.song = test::SongOf(2, 2);
    host.song.Info.Tempo = 120;
  }
  // The manager as the main window loads and shows it.
  std::unique_ptr<frmChordManager> Open(bool resized = true) {
    auto manager = std::make_unique<frmChordManager>(host);
    manager->Form_Load();
    manager->show();
    if (resized) manager->resize(600, 420);
    QCoreApplication::processEvents();
    return manager;
  }
  // The centre of card k of the visible grid.
  QPoint Card(const frmChordManager& m, int k) const {
    const int columns = m.ColumnCount();
    return QPoint(10 + (k % columns) * m.Layout().CellWidth + 40, 10 + (k / columns) * m.Layout().CellHeight + 50);
  }

  // Each test gets its own folder, so a library written or restored in one test is never seen by
  // another.
  ChordProgramFolder folder;
  FakeChordHost host;
};

TEST(ChordManagerWindows, TakeTheirTextsFromTheLanguageFile) {
  FakeChordHost host;
  // Each window is built and loaded inside the factory passed in, so the check sees texts exactly
  // as Form_Load sets them.
  ExpectLanguageConformance("frmChordManager", [&host] {
    auto window = std::make_unique<frmChordManager>(host);
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("frmChordEditor", [&host] {
    auto window = std::make_unique<frmChordEditor>(nullptr, host, nullptr);
    window->Form_Load();
    return window;
  });
}

TEST_F(ChordManagerTest, TheFirstOpeningWritesTheLibraryAndShowsEveryChord) {
  auto m = Open();
  // A first opening into an empty folder writes 396 chord files, and the grid then lists every one
  // of them unfiltered.
  EXPECT_EQ(ListChordFiles(folder.Chords()).size(), 396u);
  EXPECT_EQ(m->lstRealChords().size(), 396u);
  EXPECT_EQ(m->lstChords(), m->lstRealChords());
  EXPECT_EQ(m->StatusPanel1->text().toStdString(), "396 " + m->str_Chords);
  EXPECT_EQ(m->Layout().ViewType, 1);
  EXPECT_TRUE(m->mnuViewType[1]->isChecked());
  EXPECT_TRUE(m->MnuWindow->isChecked());
  EXPECT_TRUE(m->mnuSearchName->isChecked());
  EXPECT_FALSE(m->picSearchName->isHidden());
  EXPECT_TRUE(m->picSearchTab->isHidden());
  // The grid sits below a 24-pixel strip that holds the search panel.
  EXPECT_EQ(m->picView->geometry().topLeft(), QPoint(0, 24));
  // The grid shows charts in the chart colours.
  bool blue = false;
  const QImage& image = m->picView->image();
  // Scans only the first card's area for one pixel in the chart colour.
  for (int y = 0; y < 130 && !blue; ++y) {
    for (int x = 0; x < 110 && !blue; ++x) blue = image.pixelColor(x, y) == QColor(128, 128, 255);
  }
  EXPECT_TRUE(blue);
}

TEST_F(ChordManagerTest, ALaterOpeningLeavesTheLibraryAsTheUserLeftIt) {
  std::filesystem::create_directories(folder.Chords());
  ChordRecord mine;
  mine.StringCount = 6;
  SaveChord(folder.Chords(), "Mine", mine);
  auto m = Open();
  // An existing folder with one chord is left alone: nothing built in is added, and no failure is
  // reported.
  EXPECT_EQ(m->lstRealChords(), std::vector<std::string>{"Mine"});
  EXPECT_TRUE(host.prompter.failures().empty());
}

TEST_F(ChordManagerTest, SearchModesAndTheirPanels) {
  auto m = Open();
  m->SearchByName("am7");
  EXPECT_EQ(m->lstChords(), (std::vector<std::string>{"A m7", "A m7-5"}));
  EXPECT_TRUE(m->mnuSearchName->isChecked());

  // The first box stays "?" and the other six give a fret for each string, so only shapes with
  // those frets match.
  m->SearchByTab({"?", "0", "2", "2", "1", "0", "0"});
  EXPECT_TRUE(m->mnuSearchTab->isChecked());
  EXPECT_FALSE(m->picSearchTab->isHidden());
  EXPECT_TRUE(m->picSearchName->isHidden());
  // The shapes that the lowest-fret rule gives several chords.
  EXPECT_EQ(m->lstChords(), (std::vector<std::string>{"C maj7+5", "C# 7+9", "C# m7", "E 6", "E 6 9", "E Maj"}));

  m->mnuSearchStrings_Click();
  // String-count search starts on six strings, and every built-in chord is listed.
  EXPECT_EQ(m->lstChords().size(), 396u) << "six strings chosen at start";
  m->optString[0]->click();
  EXPECT_TRUE(m->lstChords().empty()) << "a click on an option searches at once";
  EXPECT_EQ(m->StatusPanel1->text().toStdString(), "0 " + m->str_Chords);

  // Gives one beat of the song a chord so that "chords in current file" has something to find.
  test::BeatOf(host.song, 1, 1, 0).HasChord = kTrue;
  test::BeatOf(host.song, 1, 1, 0).Chord.mut().Name = "C Maj";
  m->mnuSearchChordsInCurrentFile_Click();
  EXPECT_EQ(m->lstChords(), std::vector<std::string>{"C Maj"});
  EXPECT_TRUE(m->SearchingCurrentFile());
  EXPECT_TRUE(m->picSearchName->isHidden() && m->picSearchTab->isHidden() && m->picSearchStrings->isHidden());

  // Clear keeps the mode and resets every criterion.
  m->mnuSearchClear_Click();
  EXPECT_TRUE(m->mnuSearchChordsInCurrentFile->isChecked());
  EXPECT_EQ(m->lstChords(), std::vector<std::string>{"C Maj"});
  EXPECT_TRUE(m->optString[2]->isChecked());
  EXPECT_EQ(m->txtTabSearch[1]->text(), "?");
  m->mnuSearchName_Click();
  EXPECT_EQ(m->lstChords().size(), 396u);
}

TEST_F(ChordManagerTest, EnterInASearchBoxSearches) {
  auto m = Open();
  m->txtSearch->setText("sus4");
  EXPECT_EQ(m->lstChords().size(), 396u) << "typing alone does not search";
  // Return in the box runs the search, and a plain setText does not.
  QTest::keyClick(m->txtSearch, Qt::Key_Return);
  EXPECT_EQ(m->lstChords().size(), 24u) << "sus4 and 7sus4 on every root";
}

TEST_F(ChordManagerTest, HoverMarksTheCardUnderThePointer) {
  auto m = Open();
  const ColourScheme scheme = PaletteColourScheme(m->palette());
  const Colour rgb = scheme.Resolve(kSysAppWorkspace);
  // The resolved colour holds red in its low byte, green in the next and blue in the third, so it
  // is unpacked into a QColor in that order.
  const QColor workspace(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  // Points one pixel past the first card's frame on its right and below, where the hover mark is
  // drawn.
  const int right = 10 + m->Layout().CellFrameWidth + 1, bottom = 10 + m->Layout().CellFrameHeight + 1;
  m->picView_MouseMove(0, 0, 30, 30);
  EXPECT_EQ(m->picView->image().pixelColor(right, 50), workspace);
  EXPECT_EQ(m->picView->image().pixelColor(50, bottom), workspace);
  EXPECT_EQ(m->picView->cursor().shape(), Qt::PointingHandCursor);
  m->SearchByName("C maj7+5");
  // After the search only one card is left, so x of card 1 falls on no chord: the mark from before
  // must be cleared and the pointer goes back to an arrow.
  m->picView_MouseMove(0, 0, Card(*m, 1).x(), 30);
  EXPECT_EQ(m->picView->image().pixelColor(right, 50), QColor(Qt::white)) << "the mark goes with the next move";
  EXPECT_EQ(m->picView->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ChordManagerTest, ARightPressOpensThePopUpAndRemembersTheChord) {
  auto m = Open();
  m->SearchByName("B m");
  ASSERT_GE(m->lstChords().size(), 2u);
  ASSERT_EQ(m->lstChords()[0], "B m") << m->VScroller->value();
  // Button 2 is the right button; (40, 50) lies on the first card.
  m->picView_MouseDown(2, 0, 40, 50);
  EXPECT_FALSE(m->picPopUp->isHidden());
  EXPECT_FALSE(m->picPopUpShadow->isHidden());
  // The pop-up opens 3 pixels above and left of the press, and the client offset adds 24 for the
  // search strip; the shadow sits 2 pixels further down and right.
  EXPECT_EQ(m->picPopUp->pos(), QPoint(37, 24 + 47));
  EXPECT_EQ(m->picPopUpShadow->pos(), QPoint(39, 24 + 49));
  // 960 is the highlight's parked position when no row is chosen.
  EXPECT_EQ(m->shpHighLight->y(), 960) << "nothing highlighted when it opens";
  EXPECT_EQ(m->SelectedChordName(), "B m");
  EXPECT_EQ(m->SelectedChord().Frets[2], "0");
  EXPECT_TRUE(host.modals.empty());
  // Near the right edge the pop-up opens to the left of the pointer.
  m->SearchByName("");
  m->picView_MouseDown(2, 0, m->client->width() - 20, 50);
  // With a press 20 pixels from the right edge, the 185-pixel-wide pop-up ends 3 pixels left of
  // the pointer instead of running off the window.
  EXPECT_EQ(m->picPopUp->x() + 185, m->client->width() - 23);
  // A press on no chord opens no pop-up and forgets the chord remembered before, so that nothing
  // can be added from it.
  m->SearchByName("B m maj7");
  // The third column is empty because the search left fewer cards than that.
  m->picView_MouseDown(2, 0, 40 + 2 * m->Layout().CellWidth, 50);
  EXPECT_TRUE(m->picPopUp->isHidden());
  EXPECT_EQ(m->SelectedChordName(), "");
  const Document before = host.song;
  // Both add entries of the pop-up must leave the song unchanged once the remembered chord has
  // been cleared.
  m->lblMenu_Click(1);
  m->lblMenu_Click(2);
  EXPECT_EQ(host.song, before);
}

TEST_F(ChordManagerTest, TheHighlightFollowsThePointerAndAClickRunsItsRow) {
  auto m = Open();
  m->SearchByName("C Maj");
  m->picView_MouseDown(2, 0, 40, 50);
  m->picPopUp_Click();
  EXPECT_FALSE(m->picPopUp->isHidden()) << "a click with no row highlighted does nothing";
  // y = 30 inside the pop-up picks the row whose highlight top is at 27; y = 48 on that row's edge
  // still picks the same row.
  m->picPopUp_MouseMove(30);
  EXPECT_EQ(m->shpHighLight->y(), 27);
  m->picPopUp_MouseMove(48);
  EXPECT_EQ(m->shpHighLight->y(), 27) << "a boundary keeps the row";
  // Sets the host's cursor so the added chord lands on a known beat.
  host.cursor = {0, 1, 0};
  m->picPopUp_Click();
  EXPECT_TRUE(m->picPopUp->isHidden());
  const Beat& beat = test::BeatOf(host.song, 0, 1, 0);
  EXPECT_TRUE(IsTrue(beat.HasChord));
  EXPECT_EQ(beat.Chord->Name, "C Maj");
  // The chart's frets are copied onto the beat with the chord's name, one entry for each of the
  // seven strings.
  EXPECT_EQ(beat.Chord->Frets, (std::array<std::string, 7>{"0", "1", "0", "2", "3", "0", ""}));
  // Exactly one undo step is recorded, and focus goes back to the host's main window last.
  EXPECT_EQ(host.undoSteps.size(), 1u);
  EXPECT_EQ(host.log.back(), "focus");
}

TEST_F(ChordManagerTest, AddingAsNotesCanCloseTheManager) {
  auto m = Open();
  // QPointer turns null once the window is deleted, so the test can see that the manager unloaded
  // itself.
  QPointer<frmChordManager> watched(m.get());
  m->SearchByName("A Maj");
  m->picView_MouseDown(2, 0, 40, 50);
  host.hideAfterAdd = true;
  host.cursor = {0, 0, 0};
  m->lblMenu_Click(2);
  EXPECT_EQ(test::BeatOf(host.song, 0, 0, 0).Notes[1].Fret, "2");
  EXPECT_FALSE(IsTrue(test::BeatOf(host.song, 0, 0, 0).HasChord));
  // The manager deletes itself with deleteLater, so posted deletions must be delivered before the
  // pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull()) << "closed and unloaded";
  // The object is already gone, so release keeps unique_ptr from deleting it a second time.
  m.release();
  EXPECT_EQ(host.store.get("Fretloom4", "EnableAllFuncs", "TorF", ""), "0") << "its closing keeps its settings";
}

TEST_F(ChordManagerTest, PlayChordStrumsTheChordOnceAndTheHiddenEditorGoes) {
  ManualTimers timers;
  auto m = Open();
  m->SearchByName("E Maj");
  m->picView_MouseDown(2, 0, 40, 50);
  // A right press loads a hidden editor that the strum plays through.
  QPointer<frmChordEditor> editor(m->Editor());
  ASSERT_FALSE(editor.isNull());
  EXPECT_FALSE(editor->isVisible());
  host.sent.Clear();
  m->lblMenu_Click(0);
  // Six 90 ms ticks, one for each string of the chord.
  for (int i = 0; i < 6; ++i) timers.Advance(90);
  std::vector<int> notes;
  for (const MidiShortMessage& msg : host.sent.Messages()) {
    // 0x90 is a note-on on the first MIDI channel, so only the notes started are collected, lowest
    // string first.
    if (msg.Status == 0x90) notes.push_back(msg.Data1);
  }
  EXPECT_EQ(notes, (std::vector<int>{40, 47, 52, 56, 59, 64}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Once the strum ends, the hidden editor is scheduled for deletion.
  EXPECT_TRUE(editor.isNull());
}

TEST_F(ChordManagerTest, ALeftPressOpensTheChordInTheEditor) {
  ManualTimers timers;
  std::filesystem::create_directories(folder.Chords());
  ChordRecord bass;
  bass.StringCount = 4;
  bass.MinFret = 3;
  // A four-string chord with a minimum fret of 3; the three entries after the fourth string are
  // unused.
  bass.OpenNotes = {62, 59, 55, 50, 0, 0, 0};
  bass.Fingers = {1, 2, 0, 5, 0, 0, 0};
  bass.Frets = {"2", "x", "0", "", "", "", ""};
  SaveChord(folder.Chords(), "Bass", bass);
  SaveChord(folder.Chords(), "Bass with a long name", bass);
  auto m = Open();
  std::string shownName;
  std::vector<std::string> tabs;
  // Runs while the editor is shown modally, so its fields are read before it closes.
  host.onModal = [&](QWidget& w) {
    auto& e = static_cast<frmChordEditor&>(w);
    shownName = e.txtName->text().toStdString();
    for (QLineEdit* t : e.txtTab) tabs.push_back(t->text().toStdString());
    EXPECT_EQ(e.cmbStrings->currentText(), "4");
    EXPECT_EQ(e.cmbMinFret->currentText(), "3");
    EXPECT_FALSE(e.txtTab[4]->isEnabled());
    EXPECT_FALSE(e.cmbTuning[6]->isEnabled());
    EXPECT_FALSE(e.cmbFinger[5]->isEnabled());
    EXPECT_EQ(e.cmbTuning[0]->currentText(), "-D") << "62 on the first string";
    // Fingers {1, 2, 0, 5} are shown from the lowest string up, so the first box shows 5 and the
    // fourth shows 1.
    EXPECT_EQ(e.cmbFinger[0]->currentIndex(), 5) << "the fingers come from the lowest string";
    EXPECT_EQ(e.cmbFinger[3]->currentIndex(), 1);
    return 0;
  };
  m->picView_MouseDown(1, 0, 40, 50);
  EXPECT_EQ(host.modals, std::vector<std::string>{"frmChordEditor"});
  EXPECT_EQ(shownName, "Bass");
  // Frets are shown with MinFret added: 2 + 3 = 5 and 0 + 3 = 3, while "x" and the unused string
  // stay as they are.
  EXPECT_EQ((std::vector<std::string>(tabs.begin(), tabs.begin() + 4)), (std::vector<std::string>{"5", "x", "3", ""}));
  EXPECT_EQ(m->SelectedChordName(), "") << "a left press does not change the remembered chord";
  EXPECT_TRUE(host.sent.Messages().empty()) << "no sound unless the setting asks";
  // A name longer than the box lets one type is shown whole, and a left press with the setting on
  // strums the chord while the editor opens.
  host.playOnLoad = true;
  m->picView_MouseDown(1, 0, 40 + m->Layout().CellWidth, 50);
  EXPECT_EQ(shownName, "Bass with a long name");
  timers.Advance(90);
  EXPECT_FALSE(host.sent.Messages().empty()) << "the strum has begun";
}

// A message box lets other events run while it is open; this one runs a step of the test's own
// in place of them, once, and is answered with OK.
class ReenteringPrompter : public ScriptedPrompter {
 public:
  using ScriptedPrompter::message;
  // std::exchange clears whileOpen before it runs, so the step runs only on the first message, and
  // a message raised inside that step is simply answered with OK.
  PromptAnswer message(const std::string&, const std::string&, PromptButtons, PromptIcon, PromptAnswer) override {
    if (auto run = std::exchange(whileOpen, nullptr)) run();
    return PromptAnswer::OK;
  }
  std::function<void()> whileOpen;
};

class ReenteringHost : public FakeChordHost {
 public:
  // Hands the manager the re-entering prompter in place of the host's usual one.
  Prompter& Ask() override { return reentering; }
  ReenteringPrompter reentering;
};

TEST(ChordManagerGrid, ASearchWhileABrokenFileIsReportedEndsTheOlderDrawing) {
  ChordProgramFolder folder;
  ReenteringHost host;
  std::filesystem::create_directories(folder.Chords());
  ChordRecord chord;
  chord.StringCount = 6;
  for (const char* name : {"A1", "C3", "D4"}) SaveChord(folder.Chords(), name, chord);
  // B2 is too short to read as a chord, so drawing the grid raises a message about it.
  chordtest::WriteBytes(folder.Chords() / "B2", "\r\n 0 \r\n");  // cut short
  auto m = std::make_unique<frmChordManager>(host);
  m->Form_Load();
  m->show();
  m->resize(600, 420);
  QCoreApplication::processEvents();
  // At least four columns are needed so that the four cards of the first listing would all fall on
  // the first row.
  ASSERT_GE(m->ColumnCount(), 4);
  // The message about B2 is open when the song's chords are searched anew.
  host.reentering.whileOpen = [&] { m->SearchByName("A1"); };
  // The redraw reaches B2, and inside the message box the search for A1 draws anew.
  m->RefreshView();
  EXPECT_EQ(m->lstChords(), std::vector<std::string>{"A1"});
  const QImage& grid = m->picView->image();
  const int left = 10, y = 60, w = m->Layout().CellWidth;
  EXPECT_NE(grid.pixel(left, y), qRgb(255, 255, 255)) << "the newer drawing shows A1";
  // The cells where C3, B2 and D4 would have been drawn stay white, because the outer drawing
  // stopped after the inner search.
  for (int k = 1; k < 4; ++k) EXPECT_EQ(grid.pixel(left + k * w, y), qRgb(255, 255, 255)) << "no card of the old list " << k;
}

TEST(ChordManagerGrid, ASearchBegunWhileABrokenFileIsReportedHasTheLastWord) {
  ChordProgramFolder folder;
  ReenteringHost host;
  std::filesystem::create_directories(folder.Chords());
  ChordRecord chord;
  chord.StringCount = 6;
  for (const char* name : {"A1", "C3"}) SaveChord(folder.Chords(), name, chord);
  chordtest::WriteBytes(folder.Chords() / "B2", "\r\n 0 \r\n");  // cut short
  auto m = std::make_unique<frmChordManager>(host);
  m->Form_Load();
  // The fret search reads B2 and reports it; meanwhile the name search runs.
  host.reentering.whileOpen = [&] { m->SearchByName("A1"); };
  // The fret search reads B2, and the name search run during its message must decide the mode and
  // the list.
  m->mnuSearchTab_Click();
  EXPECT_TRUE(m->mnuSearchName->isChecked());
  EXPECT_EQ(m->lstChords(), std::vector<std::string>{"A1"});
}

TEST_F(ChordManagerTest, ViewTypeHandAndColours) {
  auto m = Open();
  m->mnuViewType[6]->trigger();
  EXPECT_EQ(m->Layout().ViewType, 6);
  // View type 6 gives cards 190 pixels wide.
  EXPECT_EQ(m->Layout().CellWidth, 190);
  EXPECT_FALSE(m->mnuViewType[1]->isChecked());
  EXPECT_TRUE(m->mnuViewType[6]->isChecked());
  EXPECT_EQ(m->ButtonHand->property("image").toString(), "rhand");
  // The toolbar button and the menu item each toggle the same left-handed setting, and the
  // button's image follows it.
  m->ButtonHand->trigger();
  EXPECT_TRUE(m->cLeftHanded);
  EXPECT_TRUE(m->mnuViewLefty->isChecked());
  EXPECT_EQ(m->ButtonHand->property("image").toString(), "lhand");
  m->mnuViewLefty->trigger();
  EXPECT_FALSE(m->cLeftHanded);
  EXPECT_EQ(m->ButtonHand->property("image").toString(), "rhand");
  m->VScroller->setValue(2);
  // Turning off MnuWindow changes the card colours, so the dots' outer colour becomes black, while
  // the scroll value stays at 2.
  m->MnuWindow->trigger();
  EXPECT_FALSE(m->MnuWindow->isChecked());
  EXPECT_EQ(m->CardStyle().DotOuter, 0x000000u);
  EXPECT_EQ(m->VScroller->value(), 2) << "the colours leave the scroll position";
}

TEST_F(ChordManagerTest, TheWheelScrollsOneRowAndStopsAtTheEnds) {
  auto m = Open();
  ASSERT_GT(m->VScroller->maximum(), 1);
  // A positive delta of 120 scrolls up one row and stops at 0; each -120 scrolls down one row.
  m->MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(m->VScroller->value(), 0);
  m->MouseWheel(0, -120, 0, 0);
  m->MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(m->VScroller->value(), 2);
  m->MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(m->VScroller->value(), 1);
}

TEST_F(ChordManagerTest, RestoreChordsBringsBackTheBuiltInLibraryAlone) {
  auto m = Open();
  ChordRecord mine;
  mine.StringCount = 6;
  SaveChord(folder.Chords(), "Mine", mine);
  // Deleting a built-in chord and adding a user chord make a library that differs from the
  // built-in one in both directions.
  DeleteChordFile(folder.Chords(), "A +");
  m->RefreshRealChords();
  m->SearchByName("");
  // The prompter answers in queued order: here a single No declines the restore.
  host.prompter.answer(PromptAnswer::No);
  m->mnuResetChords_Click();
  EXPECT_TRUE(ChordExists(folder.Chords(), "Mine")) << "No touches nothing";
  // Yes confirms the restore, then one OK answers the please-wait message and one answers the done
  // message.
  host.prompter.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  m->mnuResetChords_Click();
  const auto files = ListChordFiles(folder.Chords());
  EXPECT_EQ(files.size(), 396u);
  EXPECT_FALSE(ChordExists(folder.Chords(), "Mine"));
  EXPECT_TRUE(ChordExists(folder.Chords(), "A +"));
  EXPECT_EQ(m->lstChords().size(), 396u);
  EXPECT_TRUE(m->isEnabled());
  const auto& shown = host.prompter.shown();
  // Four prompts in all: the declined question, the accepted question, the wait message and the
  // done message.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2].text, m->str_RestoreChordsPleaseWait);
  EXPECT_EQ(shown[3].text, m->str_RestoreChordsDone);
}

TEST_F(ChordManagerTest, RestoreKeepsTheUsersFolderAndNamesItInTheClosingMessage) {
  auto m = Open();
  std::filesystem::create_directories(folder.Chords() / "sub");
  chordtest::WriteBytes(folder.Chords() / "sub" / "notes.txt", "mine");
  host.prompter.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  m->mnuResetChords_Click();
  EXPECT_EQ(ListChordFiles(folder.Chords()).size(), 396u);
  // A subfolder inside the chords folder is kept with its contents, and the done message names it
  // in quotes.
  EXPECT_EQ(chordtest::ReadBytes(folder.Chords() / "sub" / "notes.txt"), "mine");
  EXPECT_EQ(m->lstChords().size(), 396u);
  const std::string closing = host.prompter.shown().back().text;
  EXPECT_EQ(closing.rfind(m->str_RestoreChordsDone, 0), 0u) << closing;
  EXPECT_NE(closing.find("\"sub\""), std::string::npos) << closing;
}

TEST_F(ChordManagerTest, ARestoreThatCannotFinishSaysSoAndLeavesEveryChord) {
  auto m = Open();
  ChordRecord mine;
  mine.StringCount = 6;
  SaveChord(folder.Chords(), "Mine", mine);
  // A folder of the user's under a built-in chord's name: the new library cannot take it in.
  std::filesystem::remove(folder.Chords() / "A +");
  // A folder now sits where the built-in "A +" file would go, so the rebuilt library cannot be put
  // in place.
  std::filesystem::create_directories(folder.Chords() / "A +");
  m->RefreshRealChords();
  host.prompter.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  m->mnuResetChords_Click();
  EXPECT_TRUE(ChordExists(folder.Chords(), "Mine"));
  // Nothing is replaced: the 395 remaining built-ins and Mine make 396, and "A +" is still a
  // folder.
  EXPECT_EQ(ListChordFiles(folder.Chords()).size(), 396u) << "395 built-ins and Mine";
  EXPECT_TRUE(std::filesystem::is_directory(folder.Chords() / "A +"));
  // The data folder holds exactly 3 entries afterwards, so no half-built library is left beside
  // the chords folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Data()), {}), 3) << "no new library left beside";
  EXPECT_TRUE(m->isEnabled());
  const auto& last = host.prompter.shown().back();
  EXPECT_EQ(last.icon, PromptIcon::Critical);
  EXPECT_NE(last.text.find("could not be restored"), std::string::npos) << last.text;
  EXPECT_NE(last.text.find("\"A +\""), std::string::npos) << last.text;
}

TEST_F(ChordManagerTest, RestoreWithoutTheBuiltInTableLeavesTheLibraryAlone) {
  auto m = Open();
  ChordRecord mine;
  mine.StringCount = 6;
  SaveChord(folder.Chords(), "Mine", mine);
  m->RefreshRealChords();
  // Without the built-in table the restore cannot start: one confirmation, then a single error,
  // and the files stay at 396 + 1 = 397.
  std::filesystem::remove(folder.Data() / "BuiltInChords.txt");
  host.prompter.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  m->mnuResetChords_Click();
  EXPECT_TRUE(ChordExists(folder.Chords(), "Mine"));
  EXPECT_EQ(ListChordFiles(folder.Chords()).size(), 397u);
  EXPECT_TRUE(m->isEnabled());
  const auto& shown = host.prompter.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "Error");
  EXPECT_EQ(shown[1].icon, PromptIcon::Critical);
}

TEST_F(ChordManagerTest, NewChordOpensTheEditorOnAnEmptyChord) {
  auto m = Open();
  host.onModal = [&](QWidget& w) {
    auto& e = static_cast<frmChordEditor&>(w);
    // A new chord is named with the window's "new" text and starts at fret 0 with six empty
    // strings, the seventh disabled.
    EXPECT_EQ(e.txtName->text().toStdString(), m->str_New);
    EXPECT_EQ(e.currChordName, m->str_New);
    EXPECT_EQ(e.cmbMinFret->currentText(), "0");
    EXPECT_EQ(e.cmbStrings->currentText(), "6");
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(e.txtTab[i]->text(), "") << i;
    EXPECT_FALSE(e.txtTab[6]->isEnabled());
    return 0;
  };
  m->ButtonNew->trigger();
  EXPECT_EQ(host.modals, std::vector<std::string>{"frmChordEditor"});
}

TEST_F(ChordManagerTest, ANewChordStartedWhileAPlayedChordSoundsStaysInTheEditor) {
  ManualTimers timers;
  auto m = Open();
  // With no search, the press lands on the first card of the whole library.
  m->picView_MouseDown(2, 0, 40, 50);
  m->lblMenu_Click(0);
  // The strum has begun when the new chord's editor opens.
  timers.Advance(90);
  QPointer<frmChordEditor> shown;
  host.onModal = [&](QWidget& w) {
    shown = static_cast<frmChordEditor*>(&w);
    // The strum finishes while the editor is open, yet the editor it now shares with the new chord
    // must not be deleted.
    for (int i = 0; i < 6; ++i) timers.Advance(90);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown.isNull()) << "the strum ended under the new chord";
    return 0;
  };
  m->mnuNew_Click();
  ASSERT_FALSE(shown.isNull());
  EXPECT_FALSE(shown->tmrPlayOnce->Enabled()) << "the strum ran to its end";
}

TEST_F(ChordManagerTest, DockingBesideTheMainWindowAndTheKeptPlace) {
  host.main.show();
  auto m = Open();
  const QRect screen = m->screen()->geometry();
  // The window is narrower than the minimum width, so docking must widen it.
  m->resize(50, 300);
  m->mnuDockLeft_Click();
  EXPECT_EQ(m->DockNum, 3);
  // 1100 twips at 15 per pixel is 73.3, which rounds to 73 pixels.
  const int width = std::lround(1100.0 / 15);  // at least 1100 twips wide
  EXPECT_EQ(m->frameGeometry().x(), screen.x());
  EXPECT_EQ(m->frameGeometry().width(), width);
  EXPECT_EQ(host.main.frameGeometry().x(), screen.x() + width);
  // The main window moves to start just right of the docked manager and fills the rest of the
  // screen.
  EXPECT_EQ(host.main.frameGeometry().width(), screen.width() - width);
  EXPECT_TRUE(m->DockedInPlace(3, 2));
  EXPECT_FALSE(m->DockedInPlace(1, 2));
  // Closing stores the dock number 3 and the left edge in twips: 73 × 15 = 1095.
  m->close();
  m.release();
  EXPECT_EQ(host.store.get("Fretloom4", "EnableAllFuncs", "TorF", ""), "3");
  EXPECT_EQ(host.store.get("Fretloom4", "ChordWindowDetails2", "Left", ""), std::to_string(width * 15));
  // Opened again, it docks left as soon as it is shown.
  host.main.resize(300, 200);
  auto again = Open(false);
  EXPECT_EQ(again->DockNum, 3);
  EXPECT_EQ(again->frameGeometry().x(), screen.x());
  EXPECT_EQ(host.main.frameGeometry().x(), screen.x() + again->frameGeometry().width());
  again->mnuUndock_Click();
  EXPECT_EQ(again->DockNum, 0);
}

TEST_F(ChordManagerTest, AKeptPlaceOutOfReachLeavesTheWindowWhereItOpens) {
  const QRect opened = Open(false)->frameGeometry();
  for (const char* key : {"ChordWindowDetails", "ChordWindowDetails2"}) {
    // A left edge of 1e12 lies off every screen; each key is then set back to 900 so that only one
    // key is out of reach at a time.
    host.store.set("Fretloom4", key, "Left", "1e12");
    EXPECT_EQ(Open(false)->frameGeometry(), opened) << key;
    host.store.set("Fretloom4", key, "Left", "900");
  }
}

TEST_F(ChordManagerTest, HelpOpensTheChordManagersPage) {
  auto m = Open();
  m->mnuHelp->trigger();
  ASSERT_EQ(host.shell.opened.size(), 1u);
  // Help opens the page under the data folder's Help folder through the host's shell.
  EXPECT_EQ(host.shell.opened[0], (folder.Data() / "Help" / "chordmanager.htm").string());
}

TEST_F(ChordManagerTest, AnEmptyLibraryAndAnEmptySearchSayWhy) {
  std::filesystem::create_directories(folder.Chords());
  auto m = Open();
  EXPECT_EQ(m->StatusPanel1->text().toStdString(), "0 " + m->str_Chords);
  // The notice is printed from the top left of the grid.
  const QImage& image = m->picView->image();
  int ink = 0;
  // Counts non-white pixels in the band where the notice is printed; more than 50 shows that text
  // was drawn.
  for (int y = 10; y < 45; ++y) {
    for (int x = 0; x < 300; ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
  }
  EXPECT_GT(ink, 50);
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

TEST_F(ChordManagerTest, BatchOperationsOpensAFreshPrinterEachTime) {
  auto m = Open();
  std::vector<QWidget*> shown;
  std::vector<int> listed;
  host.onModal = [&](QWidget& w) {
    shown.push_back(&w);
    // Records how many chords each printer window lists while it is open.
    listed.push_back(static_cast<frmChordPrinter&>(w).lstChords->count());
    return 0;
  };
  m->mnuPrint->trigger();
  DeleteChordFile(folder.Chords(), "A +");
  m->RefreshRealChords();
  m->mnuPrint->trigger();
  EXPECT_EQ(host.modals, (std::vector<std::string>{"frmChordPrinter", "frmChordPrinter"}));
  // The second printer lists 395 after a chord is deleted, so the first printer's list was not
  // reused.
  EXPECT_EQ(listed, (std::vector<int>{396, 395})) << "each opening lists the folder as it is";
}

TEST_F(ChordManagerTest, ASearchButtonIsHighlightedWhileThePointerRestsOnIt) {
  auto m = Open();
  const QImage plain = m->imgSearch->pixmap().toImage();
  // (5, 5) lies on the search button, and (2, 2) on the panel beside it, where the plain image
  // must come back.
  QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(m->imgSearch, &over);
  EXPECT_NE(m->imgSearch->pixmap().toImage(), plain);
  QMouseEvent beside(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(m->picSearchName, &beside);
  EXPECT_EQ(m->imgSearch->pixmap().toImage(), plain);
}

}  // namespace
}  // namespace fl
