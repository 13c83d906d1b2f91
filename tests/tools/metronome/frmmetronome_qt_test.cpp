// The metronome's window: its texts from the language file, the table under the mouse with the
// edit panel and edit menu, the options panel, the close question, and playback on its Sequencer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include "languageconformance.h"
#include "scalestest.h"
#include "testprompter.h"
#include "tools/metronome/qt/frmmetronome.h"

namespace fl {
namespace frmmetronome_qt_test {

// Pairs a scripted prompter with a MIDI output whose messages go to a recording sink, so windows
// open with no real dialogs and no device.
struct WindowRig {
  test::TestPrompter ask;
  RecordingMidiSink sink;
  MidiOut midi;

  // The sink is set before any window is made, so every message a window sends is recorded.
  WindowRig() { midi.SetRecordingSink(&sink); }

  // Form_Load runs before the window is returned, so its table, panels and caption are ready for
  // the test.
  std::unique_ptr<frmMetronome> Open() {
    auto window = std::make_unique<frmMetronome>(nullptr, frmMetronomeContext{ask, SendTo(midi), nullptr, [] {
                                                                               return std::int16_t{0};
                                                                             }});
    window->Form_Load();
    return window;
  }
  // Waits until the window is exposed, because the mouse clicks and pixel reads in the tests need
  // a shown window.
  std::unique_ptr<frmMetronome> Shown() {
    auto window = Open();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }
};

TEST(frmMetronome, TakesItsTextsFromTheLanguageFile) {
  WindowRig rig;
  LanguageConformanceOptions options;
  // The window's caption is its message str_Metronome with the file name; before any file the
  // design caption stands.
  ExpectLanguageConformance("frmMetronome", [&rig] { return rig.Open(); }, options);
}

TEST(frmMetronome, TableMouseOpensTheEditPanelAndItsMenu) {
  WindowRig rig;
  auto window = rig.Shown();
  Metronome& m = window->Rules();
  EXPECT_EQ(window->windowTitle().toStdString(), "Metronome - [Untitled]");
  // "+" on the first row adds a set before it.
  QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::NoModifier, QPoint(334, 25));
  // The insert goes before row 0, so the original set moves to index 1.
  EXPECT_EQ(m.Program.Count(), 2);
  // A click on the second row's time signature opens the panel over that row.
  m.Program.Store(1, BeatSet{3, 8, 90, 2});
  // Rows are 22 pixels high under a header row, so y 55 falls in the second set's row and x 70 in
  // its time-signature column.
  QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::NoModifier, QPoint(70, 55));
  ASSERT_TRUE(window->picEdit->isVisible());
  // The panel top is 22 pixels per row below the header, less 2: for row 1, 22 * 2 - 2 = 42.
  EXPECT_EQ(window->picEdit->y(), 22 * 2 - 2);
  EXPECT_EQ(window->cUTS->currentText().toStdString(), "3");
  EXPECT_EQ(window->lUTS->currentText().toStdString(), "8");
  EXPECT_EQ(window->vBPM->Value(), 90);
  // Typing "33" falls back to "4"; Enter in the list is the panel's OK.
  window->cUTS->lineEdit()->clear();
  QTest::keyClicks(window->cUTS->lineEdit(), "33");
  EXPECT_EQ(window->cUTS->currentText().toStdString(), "4");
  QTest::keyClick(window->cUTS->lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(window->picEdit->isVisible());
  // Only the numerator changed; the denominator, tempo and bars are stored as shown.
  EXPECT_EQ(m.Program.At(1), (BeatSet{4, 8, 90, 2}));

  // Copy through the edit menu, then Paste Below.
  QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::NoModifier, QPoint(70, 55));
  // Image4 opens the edit menu 23 pixels below the panel.
  QTest::mouseClick(window->Image4, Qt::LeftButton);
  ASSERT_TRUE(window->picEditMenu->isVisible());
  EXPECT_EQ(window->picEditMenu->y(), window->picEdit->y() + 23);
  // Image1 is Copy: it takes the set and closes the menu.
  QTest::mouseClick(window->Image1, Qt::LeftButton);
  EXPECT_FALSE(window->picEditMenu->isVisible());
  QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::NoModifier, QPoint(70, 55));
  QTest::mouseClick(window->Image4, Qt::LeftButton);
  // Image5 is Paste Below, so the copy lands at index 2.
  QTest::mouseClick(window->Image5, Qt::LeftButton);
  EXPECT_EQ(m.Program.Count(), 3);
  EXPECT_EQ(m.Program.At(2), (BeatSet{4, 8, 90, 2}));
}

TEST(frmMetronome, OptionsPanelClosesUnappliedWhenThePointerMovesOverTheTable) {
  WindowRig rig;
  auto window = rig.Shown();
  // The Buttons list counts from 0, while the button constants count from 1.
  window->Buttons[kMetronomeButtonOptions - 1]->trigger();
  ASSERT_TRUE(window->picOptions->isVisible());
  EXPECT_TRUE(window->Buttons[kMetronomeButtonOptions - 1]->isChecked());
  EXPECT_EQ(window->lstInstrument->currentText().toStdString(), "Woodblock");
  window->chkLoop->setChecked(false);  // the loop box is the program's flag itself
  // SetValue alone sends no notice, so Change is emitted as a user's edit would emit it.
  window->vBeatVol->SetValue(44);
  emit window->vBeatVol->Change();
  // The panel closes only after an event turn, which is why QTRY_VERIFY waits for it.
  QTest::mouseMove(window->picDocument, QPoint(20, 100));
  QTRY_VERIFY(!window->picOptions->isVisible());
  EXPECT_FALSE(window->Buttons[kMetronomeButtonOptions - 1]->isChecked());
  // The volume edit is dropped, but the loop change stays, because the panel never held it apart
  // from the program.
  EXPECT_EQ(window->Rules().Program.BeatVolume, 90);
  EXPECT_FALSE(window->Rules().Controls().chkLoop);

  window->Buttons[kMetronomeButtonOptions - 1]->trigger();
  // Reopening the panel reloads the stored volume, not the dropped 44.
  EXPECT_EQ(window->vBeatVol->Value(), 90);
  window->vBeatVol->SetValue(44);
  emit window->vBeatVol->Change();
  // Command5 applies the panel's values and closes the panel.
  QTest::mouseClick(window->Command5, Qt::LeftButton);
  EXPECT_EQ(window->Rules().Program.BeatVolume, 44);
  EXPECT_FALSE(window->picOptions->isVisible());
}

TEST(frmMetronome, CloseAsksAndCancelKeepsTheWindow) {
  WindowRig rig;
  auto window = rig.Shown();
  // Cancel at the save question refuses the close, so close() returns false.
  rig.ask.answer(PromptAnswer::Cancel);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  // No closes the window without saving.
  rig.ask.answer(PromptAnswer::No);
  EXPECT_TRUE(window->close());
}

class frmMetronomeFiles : public test::ProgramFolderTest {};

TEST_F(frmMetronomeFiles, ForceOpenFileShowsTheProgramAtOnce) {
  WindowRig rig;
  auto window = rig.Shown();
  const std::filesystem::path file = root() / "click.k4m";
  // A program of two sets with the loop off.
  test::WriteFileBytes(file, "FL4M\r\n 115 \r\n 90 \r\n 90 \r\n 127 \r\nFalse\r\n 1 \r\n 3 \r\n 8 \r\n 90 \r\n 2 \r\n"
                             " 5 \r\n 4 \r\n 120 \r\n 1 \r\n");
  // The second set's row is drawn without any mouse movement over the table.
  const auto secondRow = [&] { return window->picDocument->image().pixelColor(20, 55); };
  // The row colour is absent before the open, so its presence afterwards shows that the open
  // itself redrew the table.
  EXPECT_NE(secondRow(), QColor(0xC0, 0xFF, 0xC0));
  // An empty string means the file opened; a failure returns the error text.
  EXPECT_EQ(window->ForceOpenFile(file.string()), "");
  EXPECT_EQ(secondRow(), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(window->windowTitle().toStdString(), window->str_Metronome + " - [click.k4m]");
  EXPECT_FALSE(window->chkLoop->isChecked());
  // A missing file returns an error and leaves the two loaded sets in place.
  EXPECT_NE(window->ForceOpenFile((root() / "none.k4m").string()), "");
  EXPECT_EQ(window->Rules().Program.Count(), 2);
}

TEST(frmMetronome, PlaysOnItsSequencerAndLocksTheEditing) {
  WindowRig rig;
  auto window = rig.Shown();
  Metronome& m = window->Rules();
  // Four clicks a millisecond apart, then the stop.
  m.Program.Store(0, BeatSet{4, 32, 9999, 1});
  // With the loop off, playback ends after one pass and the window unlocks itself.
  window->Rules().Controls().chkLoop = false;
  window->mnuPlay->trigger();
  // While playing, the table, the File menu and Add are disabled; Play stays enabled and reads as
  // Stop.
  EXPECT_FALSE(window->picDocument->isEnabled());
  EXPECT_FALSE(window->mnuFile->menuAction()->isEnabled());
  EXPECT_FALSE(window->Buttons[kMetronomeButtonAdd - 1]->isEnabled());
  EXPECT_TRUE(window->Buttons[kMetronomeButtonPlay - 1]->isEnabled());
  EXPECT_EQ(window->mnuPlay->text().toStdString(), window->str_Stop);
  // Waits for playback to end on its own, with no Stop pressed.
  QTRY_VERIFY(!m.Playing());
  EXPECT_TRUE(window->picDocument->isEnabled());
  int clicks = 0;
  // In MIDI a note-on with velocity 0 is a note-off, so only note-ons with a positive velocity
  // count as clicks.
  for (const MidiShortMessage& message : rig.sink.Messages()) clicks += message.Status == 0x90 && message.Data2 > 0;
  EXPECT_EQ(clicks, 4);
  // The stop ends the last click, the metronome's own note, and silences no channel as a whole.
  EXPECT_EQ(rig.sink.Messages().back(), (MidiShortMessage{0x90, m.Program.BeatPitch, 0}));
  for (const MidiShortMessage& message : rig.sink.Messages()) {
    // Controllers 120 and 123 are MIDI All Sound Off and All Notes Off.
    EXPECT_FALSE((message.Status & 0xF0) == 0xB0 && (message.Data1 == 120 || message.Data1 == 123));
  }
  // No output device is open here: the clicks went nowhere, and nobody was told.
  EXPECT_FALSE(rig.midi.IsOpen());
  EXPECT_TRUE(rig.ask.shown().empty());
}

TEST(frmMetronome, FileShortcutsRestWhilePlaying) {
  WindowRig rig;
  auto window = rig.Shown();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Metronome& m = window->Rules();
  // With 9999 bars, playback keeps running while the shortcuts are tried.
  m.Program.Store(0, BeatSet{3, 4, 60, 9999});
  window->mnuPlay->trigger();
  ASSERT_TRUE(m.Playing());
  // Each of these commands would prompt if it ran: New and Open ask whether to save, and Save on
  // an untitled program opens a dialog.
  for (const char* keys : {"Ctrl+N", "Ctrl+O", "Ctrl+S"}) {
    QTest::keySequence(window.get(), QKeySequence(keys));
    EXPECT_TRUE(rig.ask.shown().empty()) << keys;
  }
  EXPECT_EQ(m.Program.At(0), (BeatSet{3, 4, 60, 9999}));
  window->mnuPlay->trigger();
  ASSERT_FALSE(m.Playing());
  // Stopped, they work again: New asks whether to save first.
  rig.ask.answer(PromptAnswer::Cancel);
  QTest::keySequence(window.get(), QKeySequence("Ctrl+N"));
  EXPECT_EQ(rig.ask.shown().size(), 1u);
}

TEST(frmMetronome, EditPanelShowsTheWholeTimeSignatureAndItsControlsApart) {
  WindowRig rig;
  auto window = rig.Shown();
  // Two-digit values fill both lists, the widest texts the panel has to show.
  window->Rules().Program.Store(0, BeatSet{32, 16, 9999, 9999});
  QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::NoModifier, QPoint(70, 33));
  ASSERT_TRUE(window->picEdit->isVisible());
  for (QComboBox* list : {window->cUTS, window->lUTS}) {
    const QLineEdit* text = list->lineEdit();
    // Each list's text box must be wide enough for its whole text plus 2 pixels.
    EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text()) + 2) << text->text().toStdString();
  }
  EXPECT_EQ(window->cUTS->currentText().toStdString(), "32");
  EXPECT_EQ(window->lUTS->currentText().toStdString(), "16");
  const std::vector<QWidget*> controls = {window->cUTS, window->lUTS,    window->vBPM,
                                          window->Command7, window->vBTP, window->Image4};
  // Every control must lie inside the panel, and each pair is checked once for overlap.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_TRUE(window->picEdit->rect().contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
          << controls[i]->objectName().toStdString() << " " << controls[j]->objectName().toStdString();
    }
  }
}

TEST(frmMetronome, EnterInTheTempoOrBarBoxIsThePanelsOK) {
  WindowRig rig;
  auto window = rig.Shown();
  Metronome& m = window->Rules();
  for (const bool tempo : {true, false}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      m.Program.Store(0, BeatSet{3, 8, 90, 2});
      QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::NoModifier, QPoint(70, 33));
      ASSERT_TRUE(window->picEdit->isVisible());
      // Text1 is the edit box inside the tempo or bar control.
      QLineEdit* box = (tempo ? window->vBPM : window->vBTP)->Text1;
      box->selectAll();
      QTest::keyClicks(box, "120");
      // Enter comes down before the last digit's key comes up.
      QTest::keyPress(box, key);
      // The panel stores and closes on the key press itself, before the release.
      EXPECT_FALSE(window->picEdit->isVisible()) << tempo;
      EXPECT_EQ(m.Program.At(0), (tempo ? BeatSet{3, 8, 120, 2} : BeatSet{3, 8, 90, 120})) << tempo << " " << key;
      QTest::keyRelease(box, key);
    }
  }
}

// A notch of the wheel over a widget, as the window system sends it.
void Turn(QWidget* target, int dy) {
  // The local point is (5, 5) and the global point (300, 400), with no pixel delta and an angle
  // delta of dy eighths of a degree. 120 is one notch, and a negative value scrolls down.
  QWheelEvent event(QPointF(5, 5), QPointF(300, 400), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // Marked spontaneous, the event is handled as if the window system had sent it.
  QSpontaneKeyEvent::setSpontaneous(&event);
  // notify hands the event straight to the widget, without going through the event queue.
  qApp->notify(target, &event);
}

TEST(frmMetronome, WheelScrollsTheTableOnlyWhileTheWindowIsActive) {
  WindowRig rig;
  auto window = rig.Shown();
  window->Run([](Metronome& m) {
    // Thirty inserts make 31 sets, more than the table shows, so there is room to scroll.
    for (int i = 0; i < 30; ++i) InsertBeatSet(m.Program, 0);
    m.mRefreshDocument();
  });
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Turn(window->picDocument, -120);
  Turn(window->picDocument, -120);
  Turn(window->picDocument, 120);
  // Two notches down and one up leave the table one set down, both in the scroll bar and in the
  // rules.
  EXPECT_EQ(window->VScroller->value(), 1);
  EXPECT_EQ(window->Rules().Controls().VScrollerValue, 1);

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // With another window active, the notch is ignored and the value stays at 1.
  Turn(window->picDocument, -120);
  EXPECT_EQ(window->VScroller->value(), 1);
}

}  // namespace frmmetronome_qt_test
}  // namespace fl
