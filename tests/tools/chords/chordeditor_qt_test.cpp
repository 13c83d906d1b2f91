/*
 * Tests of the Qt chord editor window run against a FakeChordHost: what the fret boxes accept, how
 * a new lowest fret moves the frets, how the string count enables rows, saving and deleting
 * through the chord folder with prompts, and strumming through the host's MIDI output. SetUp
 * builds the editor and runs Form_Load; each test queues the prompter's answer before the action
 * that shows a message, then reads back the boxes, the prompts shown, the MIDI messages sent or
 * the stored chord file. Time moves only through ManualTimers.Advance, so every strum is stepped
 * by hand. Tests in which the editor closes itself deliver the deferred deletes and watch the
 * QPointer, and TearDown deletes whatever is left.
 */
#include "tools/chords/qt/frmchordeditor.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <limits>

#include "chordwindowtest.h"
#include "tools/chords/chordfile.h"

namespace fl {
namespace {

using chordtest::ChordProgramFolder;
using chordtest::FakeChordHost;
using chordtest::ManualTimers;

class ChordEditorTest : public ::testing::Test {
 protected:
  // The Chords folder must exist before saving and deleting; the callback counts each time the
  // editor reports a library change.
  void SetUp() override {
    std::filesystem::create_directories(folder.Chords());
    editor = new frmChordEditor(nullptr, host, [this] { ++libraryChanges; });
    editor->Form_Load();
    // The QPointer turns null once the editor is deleted, including when it deletes itself.
    watched = editor;
  }
  // When the editor has already gone, the pointer is null and deleting it does nothing.
  void TearDown() override { delete watched.data(); }
  // Setting the text runs the editor's own check on the box, as the fret-box test shows with "X"
  // becoming "x".
  void Type(int row, const char* text) { editor->txtTab[static_cast<std::size_t>(row)]->setText(text); }
  std::string Tab(int row) const { return editor->txtTab[static_cast<std::size_t>(row)]->text().toStdString(); }
  // Sends the focus-out event straight to the box, the event the editor acts on when a box is
  // left, without moving real focus.
  void Leave(int row) {
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(editor->txtTab[static_cast<std::size_t>(row)], &out);
  }
  // The notes sounded (note-ons with a velocity), in order.
  std::vector<int> Sounded() const {
    std::vector<int> notes;
    for (const MidiShortMessage& m : host.sent.Messages()) {
      // Status 0x90 exactly: note-ons on the first channel only.
      if (m.Status == 0x90 && m.Data2 > 0) notes.push_back(m.Data1);
    }
    return notes;
  }
  // The notes ended (note-ons at velocity 0), in order.
  std::vector<int> Ended() const {
    std::vector<int> notes;
    for (const MidiShortMessage& m : host.sent.Messages()) {
      if (m.Status == 0x90 && m.Data2 == 0) notes.push_back(m.Data1);
    }
    return notes;
  }
  // Whether a channel was silenced as a whole (controller 120 or 123), which would cut a song.
  bool ChannelSilenced() const {
    for (const MidiShortMessage& m : host.sent.Messages()) {
      // Any channel's controller message (0xB0 to 0xBF), with controller 120 (all sound off) or
      // 123 (all notes off).
      if ((m.Status & 0xF0) == 0xB0 && (m.Data1 == 120 || m.Data1 == 123)) return true;
    }
    return false;
  }

  ManualTimers timers;  // first made, last gone: every editor's timers run on it
  ChordProgramFolder folder;
  FakeChordHost host;
  frmChordEditor* editor = nullptr;
  QPointer<frmChordEditor> watched;
  int libraryChanges = 0;
};

// "X" is lowered to "x", a lone space clears the box, and "7" becomes the current tab text.
TEST_F(ChordEditorTest, FretBoxesTakeFretsMutesAndNothing) {
  Type(0, "X");
  EXPECT_EQ(Tab(0), "x");
  Type(1, " ");
  EXPECT_EQ(Tab(1), "");
  Type(2, "7");
  EXPECT_EQ(editor->currTab, "7");
  // A refused entry brings the message and the box's own last accepted text, not another box's.
  const std::string before = Tab(3);
  host.prompter.answer(PromptAnswer::OK);
  Type(3, "25");
  // "25" is refused and the box goes back to its own last accepted text.
  EXPECT_EQ(Tab(3), before);
  EXPECT_NE(before, "7");
  ASSERT_EQ(host.prompter.shown().size(), 1u);
  EXPECT_EQ(host.prompter.shown()[0].text, editor->str_InvalidTab);
  EXPECT_EQ(host.prompter.shown()[0].title, editor->str_Error);
  EXPECT_EQ(host.prompter.shown()[0].icon, PromptIcon::Information);
}

TEST_F(ChordEditorTest, LeavingABoxKeepsThePlayedFretsInTheDiagram) {
  // The combo's index is the fret, so the lowest fret becomes 5 and the played frets must lie from
  // 5 to 10.
  editor->cmbMinFret->setCurrentIndex(5);  // hidden: no question
  Type(0, "2");
  Type(1, "12");
  Type(2, "10");
  Type(6, "20");  // a row that is not played
  host.prompter.answer(PromptAnswer::OK);
  // Leaving row 0 fixes all the played rows at once: 2 is raised to 5 and 12 lowered to 10, while
  // row 6 lies past the six strings and keeps its 20.
  Leave(0);
  EXPECT_EQ(Tab(0), "5");
  EXPECT_EQ(Tab(1), "10");
  EXPECT_EQ(Tab(2), "10");
  EXPECT_EQ(Tab(6), "20");
  EXPECT_EQ(host.prompter.shown().size(), 1u) << "one message for both changes";
  EXPECT_EQ(host.prompter.shown()[0].text, editor->str_InvalidChordRange);
}

TEST_F(ChordEditorTest, AShownEditorAsksBeforeANewLowestFretMovesTheFrets) {
  editor->show();
  Type(0, "0");
  Type(1, "2");
  Type(2, "9");
  host.prompter.answer(PromptAnswer::No);
  // A No leaves the frets as typed while the combo still shows 3.
  editor->cmbMinFret->setCurrentIndex(3);
  EXPECT_EQ((std::vector<std::string>{Tab(0), Tab(1), Tab(2)}), (std::vector<std::string>{"0", "2", "9"}));
  EXPECT_EQ(editor->cmbMinFret->currentText(), "3");
  {
    // With signals blocked the return to 0 runs no handler, and the next move to 3 is a real
    // change that asks again.
    QSignalBlocker quiet(editor->cmbMinFret);
    editor->cmbMinFret->setCurrentIndex(0);
  }
  host.prompter.answer(PromptAnswer::Yes);
  editor->cmbMinFret->setCurrentIndex(3);
  // Yes moves the frets into 3 to 8: 0 and 2 are raised to 3, and 9 is lowered to 8.
  EXPECT_EQ((std::vector<std::string>{Tab(0), Tab(1), Tab(2)}), (std::vector<std::string>{"3", "3", "8"}));
  EXPECT_EQ(host.prompter.shown().back().text, editor->str_ChangeMinFretWarning);
}

TEST_F(ChordEditorTest, FourStringsDisableTheOtherRows) {
  // Index 0 is four strings; rows 4 to 6 are disabled in all three columns.
  editor->cmbStrings->setCurrentIndex(0);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(editor->txtTab[i]->isEnabled(), i < 4) << i;
    EXPECT_EQ(editor->cmbTuning[i]->isEnabled(), i < 4) << i;
    EXPECT_EQ(editor->cmbFinger[i]->isEnabled(), i < 4) << i;
  }
}

TEST_F(ChordEditorTest, SaveWritesTheChordAndClosesTheEditor) {
  editor->txtName->setText("My C");
  editor->cmbMinFret->setCurrentIndex(3);
  editor->cmbStrings->setCurrentIndex(0);
  Type(0, "5");
  Type(1, "x");
  Type(2, "");
  Type(3, "3");
  // Rows 0 to 2 get fingers 1 to 3 and row 3 none.
  for (int i = 0; i < 4; ++i) editor->cmbFinger[static_cast<std::size_t>(i)]->setCurrentIndex(i < 3 ? i + 1 : 0);
  editor->Command4_Click();
  const ChordReadResult saved = LoadChord(folder.Chords(), "My C");
  ASSERT_FALSE(saved.Error);
  EXPECT_EQ(saved.Chord.StringCount, 4);
  EXPECT_EQ(saved.Chord.MinFret, 3);
  // The saved fret is counted from the lowest fret: 5 − 3 = 2.
  EXPECT_EQ(saved.Chord.Frets[0], "2");
  EXPECT_EQ(saved.Chord.Frets[1], "x");
  // An empty box is stored as a single space.
  EXPECT_EQ(saved.Chord.Frets[2], " ");
  // Fingers are stored counted from the lowest string, so rows 0 to 3 holding 1, 2, 3 and 0 become
  // 0, 3, 2, 1.
  EXPECT_EQ(saved.Chord.Fingers, (std::array<std::int16_t, 7>{0, 3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(libraryChanges, 1);
  // The editor closes itself with a deferred delete; sending those events lets the QPointer show
  // it gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

TEST_F(ChordEditorTest, SavingOverAStoredChordAsksAndAFailureSaysSo) {
  ChordRecord old;
  old.StringCount = 5;
  SaveChord(folder.Chords(), "Taken", old);
  editor->txtName->setText("Taken");
  host.prompter.answer(PromptAnswer::No);
  // A No to the overwrite question keeps the old chord and the window.
  editor->Command4_Click();
  EXPECT_EQ(LoadChord(folder.Chords(), "Taken").Chord.StringCount, 5);
  EXPECT_EQ(host.prompter.shown().back().text, editor->str_ChordExists1 + "Taken" + editor->str_ChordExists2);
  EXPECT_FALSE(watched.isNull());

  // A name with a slash is refused with the plain cannot-save message and no library change.
  editor->txtName->setText("a/b");
  host.prompter.answer(PromptAnswer::OK);
  editor->Command4_Click();
  EXPECT_EQ(host.prompter.shown().back().text, editor->str_CantSaveChord);
  EXPECT_EQ(libraryChanges, 0);
  // A good name whose file cannot be written (a folder of the user's holds it): the reason is
  // said, not blamed on the name.
  std::filesystem::create_directories(folder.Chords() / "Blocked");
  editor->txtName->setText("Blocked");
  host.prompter.answer(PromptAnswer::OK);
  editor->Command4_Click();
  const auto& failed = host.prompter.shown().back();
  // rfind at position 0 is a starts-with test on the message.
  EXPECT_EQ(failed.text.rfind("The chord \"Blocked\" could not be saved: ", 0), 0u) << failed.text;
  // Longer than the prefix plus a full stop means the reason that follows is not empty.
  EXPECT_GT(failed.text.size(), std::string("The chord \"Blocked\" could not be saved: .").size()) << "with a reason";
  EXPECT_EQ(failed.icon, PromptIcon::Critical);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Chords() / "Blocked"));
  EXPECT_EQ(libraryChanges, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(watched.isNull()) << "the window stays open with its contents";
}

// Deleting a chord that is not stored only says so; once it is stored, a Yes to the confirmation
// removes it and reports one library change.
TEST_F(ChordEditorTest, DeleteAsksAndRemovesTheStoredChord) {
  editor->txtName->setText("Gone");
  host.prompter.answer(PromptAnswer::OK);
  editor->Command1_Click();
  EXPECT_EQ(host.prompter.shown().back().text, editor->str_CantDeleteChord);
  ChordRecord stored;
  SaveChord(folder.Chords(), "Gone", stored);
  host.prompter.answer(PromptAnswer::Yes);
  editor->Command1_Click();
  EXPECT_FALSE(ChordExists(folder.Chords(), "Gone"));
  EXPECT_EQ(libraryChanges, 1);
  EXPECT_EQ(host.prompter.shown().back().text, editor->str_ConfirmDeleteChord1 + "Gone" + editor->str_ConfirmDeleteChord2);
}

TEST_F(ChordEditorTest, StrummingDownPlaysTheLowestStringFirstAndPausesBetweenStrums) {
  for (int i = 0; i < 6; ++i) Type(i, "0");
  // A language file may caption the button otherwise than str_Play: the first press still plays.
  editor->Command3->setText("Listen");
  // Playing locks the name box, makes the fret boxes read-only and turns the button into Stop.
  editor->Command3_Click();
  EXPECT_EQ(editor->Command3->text().toStdString(), editor->str_Stop);
  EXPECT_FALSE(editor->txtName->isEnabled()) << "editing is locked";
  EXPECT_TRUE(editor->txtTab[0]->isReadOnly());
  for (int i = 0; i < 6; ++i) timers.Advance(100);
  // After six 100 ms advances all six open strings have sounded, lowest first: 40, 45, 50, 55, 59,
  // 64.
  EXPECT_EQ(Sounded(), (std::vector<int>{40, 45, 50, 55, 59, 64}));
  EXPECT_TRUE(Ended().empty());
  timers.Advance(1000);
  // Without reverb the pause ends the strum's strings: the editor's own, no channel as a whole.
  EXPECT_EQ(Ended(), (std::vector<int>{40, 45, 50, 55, 59, 64})) << "without reverb the pause ends in silence";
  EXPECT_FALSE(ChannelSilenced());
  host.sent.Clear();
  timers.Advance(100);
  // After the pause the next strum begins again with the lowest string.
  EXPECT_EQ(Sounded(), std::vector<int>{40});
  editor->Command3_Click();
  EXPECT_EQ(Ended(), std::vector<int>{40}) << "Stop ends the string still sounding";
  EXPECT_FALSE(ChannelSilenced());
  EXPECT_EQ(editor->Command3->text().toStdString(), editor->str_Play);
  EXPECT_TRUE(editor->txtName->isEnabled());
  EXPECT_FALSE(editor->txtTab[0]->isReadOnly());
  host.sent.Clear();
  // Once stopped, no timer sounds anything more.
  timers.Advance(1000);
  EXPECT_TRUE(Sounded().empty());
}

TEST_F(ChordEditorTest, UpStrumsAMutedStringAsAClickAndAnEmptyOneNotAtAll) {
  editor->cmbStrings->setCurrentIndex(0);
  Type(0, "x");
  Type(1, "");
  Type(2, "2");
  Type(3, "12");
  // Index 1 is the up pattern: the strum starts at row 0, the highest string.
  editor->cmbPattern->setCurrentIndex(1);
  editor->txtRate->setText("64");
  editor->Command3_Click();
  // 938 ms is 60000 / 64 = 937.5 rounded up, and four advances of it reach all four rows.
  for (int i = 0; i < 4; ++i) timers.Advance(938);
  const auto& m = host.sent.Messages();
  const std::vector<MidiShortMessage> notes = [&] {
    std::vector<MidiShortMessage> n;
    for (const auto& x : m) {
      if (x.Status == 0x90) n.push_back(x);
    }
    return n;
  }();
  // The muted row sounds as a note-on at 127 followed at once by its note-off, the empty row sends
  // nothing, and the fretted rows follow at 127.
  EXPECT_EQ(notes, (std::vector<MidiShortMessage>{{0x90, 64, 127}, {0x90, 64, 0}, {0x90, 57, 127}, {0x90, 62, 127}}));
}

TEST_F(ChordEditorTest, RatesAndWaitsBelowThirtyAreRefused) {
  const struct {
    const char* rate;
    const char* wait;
    bool plays;
  } cases[] = {{"30", "30", true}, {"29", "1000", false}, {"600", "29", false}, {"abc", "1000", false}};
  for (const auto& c : cases) {
    editor->txtRate->setText(c.rate);
    editor->txtWait->setText(c.wait);
    if (!c.plays) host.prompter.answer(PromptAnswer::OK);
    editor->Command3_Click();
    EXPECT_EQ(editor->tmrPlayUp->Enabled(), c.plays) << c.rate << " " << c.wait;
    // A strum that started is stopped before the next case, so each press starts afresh.
    if (c.plays) editor->Command3_Click();
  }
  // Only the first two refusals' messages are checked: the rate's for "29", then the wait's for
  // "29".
  EXPECT_EQ(host.prompter.shown()[0].text, editor->str_EnterValidPlayRate);
  EXPECT_EQ(host.prompter.shown()[1].text, editor->str_EnterValidPlayWait);
}

TEST_F(ChordEditorTest, AWaitPastAnyTimerPausesAsLongAsItCan) {
  editor->txtRate->setText("600");
  editor->txtWait->setText("9e99");
  editor->Command3_Click();
  EXPECT_TRUE(editor->tmrPlayUp->Enabled());
  // The wait of 9e99 is clamped to the largest 32-bit interval.
  EXPECT_EQ(editor->tmrWait->Interval(), std::numeric_limits<std::int32_t>::max());
  editor->Command3_Click();
}

TEST_F(ChordEditorTest, ClosingWhileItStrumsEndsTheStringsStillSounding) {
  for (int i = 0; i < 6; ++i) Type(i, "0");
  // With reverb the strings would go on ringing, so only an explicit note-off ends them.
  host.reverb = true;  // the strings would ring on
  editor->Command3_Click();
  for (int i = 0; i < 2; ++i) timers.Advance(100);
  EXPECT_EQ(Sounded(), (std::vector<int>{40, 45}));
  // Closing mid-strum ends the two strings already sounded, each with its own note-off.
  editor->Command5_Click();
  EXPECT_EQ(Ended(), (std::vector<int>{40, 45}));
  EXPECT_FALSE(ChannelSilenced());
  timers.Advance(5000);
  EXPECT_EQ(Sounded().size(), 2u) << "the strum stops with the window";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
  editor = nullptr;
}

TEST_F(ChordEditorTest, OneStrumThenTheEditorUnloadsItself) {
  editor->PlayChordOnce();
  for (int i = 0; i < 6; ++i) timers.Advance(90);
  host.sent.Clear();
  // A new strum first ends the strings of the one before.
  editor->PlayChordOnce();
  editor->ThenUnload = true;
  // The strings of the strum before end first: the editor's own, no channel as a whole.
  EXPECT_EQ(Ended(), (std::vector<int>{40, 45, 50, 55, 59, 64})) << "its own strings silenced first";
  EXPECT_FALSE(ChannelSilenced());
  host.sent.Clear();
  for (int i = 0; i < 5; ++i) timers.Advance(90);
  EXPECT_EQ(Sounded(), (std::vector<int>{40, 45, 50, 55, 59}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // After five strings the window is still there; it unloads itself only once the sixth has
  // sounded.
  EXPECT_FALSE(watched.isNull());
  timers.Advance(90);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
  // No note-off follows the final strum, so the chord rings out after the window has gone.
  EXPECT_TRUE(Ended().empty()) << "the chord played as the editor closes rings out";
  editor = nullptr;
}

}  // namespace
}  // namespace fl
