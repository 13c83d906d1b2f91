// The drum machine's window: its texts from the language file, the widgets following the rules'
// state, and the mouse, toolbar and menus reaching the rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "../../document/songbuilder.h"
#include "languageconformance.h"
#include "testprompter.h"
#include "common/tickscheduler.h"
#include "platform/clock.h"
#include "tools/drums/qt/frmdrummachine.h"

namespace fl {
namespace drummachine_qt_test {

struct WindowRig {
  Document doc = test::SongOf(1, 1);
  EditState edit;
  test::TestPrompter ask;
  RecordingMidiSink sink;
  MidiOut midi;
  std::vector<std::string> shown;

  WindowRig() { midi.SetRecordingSink(&sink); }

  std::unique_ptr<frmDrumMachine> Open() {
    frmDrumMachineContext context{doc,
                                  edit,
                                  [] { return true; },
                                  [](UndoRecord) {},
                                  [] {},
                                  ask,
                                  [this](const std::function<void(MidiOut&)>& send) { send(midi); },
                                  nullptr,
                                  [](std::string_view name) { return name == "frmDrumBeatGenerator"; },
                                  [this](std::string_view name) { shown.emplace_back(name); }};
    auto window = std::make_unique<frmDrumMachine>(nullptr, std::move(context));
    window->Form_Load();
    return window;
  }
};

TEST(frmDrumMachine, TakesItsTextsFromTheLanguageFile) {
  WindowRig rig;
  ExpectLanguageConformance("frmDrumMachine", [&rig] { return rig.Open(); });
}

TEST(frmDrumMachine, TheGridAnswersTheMouseAndTheWidgetsFollow) {
  WindowRig rig;
  auto window = rig.Open();
  window->resize(800, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  DrumMachine& m = window->Machine();
  EXPECT_EQ(m.Controls().picDocument.Width, window->client->width());
  // The window's name is a message of the language file.
  EXPECT_EQ(window->windowTitle().toStdString(), window->str_DrumMachine + " - [Untitled]");

  QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::NoModifier, QPoint(190 + 2 * 15 + 7, 12 * 25 + 12));
  EXPECT_TRUE(m.Beat.GridHits.Get(2, 11));
  ASSERT_EQ(rig.sink.Messages().size(), 1u);
  EXPECT_EQ(rig.sink.Messages()[0], (MidiShortMessage{0x99, 38, 127}));

  QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::NoModifier, QPoint(100, 25 + 12));
  EXPECT_TRUE(window->lstInstruments->isVisible());
  EXPECT_EQ(window->lstInstruments->currentText().toStdString(), "Crash Cymbal 1");
  window->lstInstruments->setCurrentIndex(4);
  emit window->lstInstruments->activated(4);
  EXPECT_EQ(m.Beat.TrackNames[0], "Hand Clap");
  EXPECT_FALSE(window->lstInstruments->isVisible());

  // Select locks the File menu and the toolbar but Options; a scroll ends it.
  window->findChild<QAction*>("mnuEditSelect")->trigger();
  EXPECT_FALSE(window->mnuFile->menuAction()->isEnabled());
  EXPECT_TRUE(window->mnuEdit->menuAction()->isEnabled());
  EXPECT_FALSE(window->Buttons[kButtonPlay - 1]->isEnabled());
  EXPECT_TRUE(window->Buttons[kButtonOptions - 1]->isEnabled());
  window->Buttons[kButtonOptions - 1]->trigger();
  EXPECT_TRUE(window->picOptions->isVisible());
  EXPECT_TRUE(window->Buttons[kButtonOptions - 1]->isChecked());
  QTest::mouseClick(window->Command7, Qt::LeftButton);
  EXPECT_FALSE(window->picOptions->isVisible());
  window->resize(820, 600);  // a resize ends the selection
  QTRY_VERIFY(window->Buttons[kButtonPlay - 1]->isEnabled());
  EXPECT_EQ(m.Controls().picDocument.Width, 820);

  window->Buttons[17 - 1]->trigger();
  EXPECT_EQ(m.Beat.BeatInterval, 3);
  EXPECT_TRUE(window->Buttons[17 - 1]->isChecked());
  EXPECT_FALSE(window->Buttons[18 - 1]->isChecked());

  // Shift and a press opens the pattern panel over the view and locks the rest.
  QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::ShiftModifier, QPoint(190 + 7, 3 * 25 + 12));
  EXPECT_TRUE(window->picAlt->isVisible());
  EXPECT_FALSE(window->picDocument->isEnabled());
  EXPECT_FALSE(window->Toolbar1->isEnabled());
  window->txtnum->setText("4");
  window->txtNum2->setText("1");
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  EXPECT_FALSE(window->picAlt->isVisible());
  EXPECT_TRUE(m.Beat.GridHits.Get(0, 2));
  EXPECT_TRUE(m.Beat.GridHits.Get(4, 2));
  EXPECT_FALSE(m.Beat.GridHits.Get(1, 2));

  EXPECT_TRUE(window->mnuFileGenerate->isEnabled());
  EXPECT_FALSE(window->mnuBatchImport->isEnabled());
  window->mnuFileGenerate->trigger();
  EXPECT_EQ(rig.shown, std::vector<std::string>{"frmDrumBeatGenerator"});

  rig.ask.answer(PromptAnswer::Cancel);
  EXPECT_FALSE(window->close()) << "Cancel keeps the window open";
  EXPECT_TRUE(window->isVisible());
  rig.ask.answer(PromptAnswer::No);
  EXPECT_TRUE(window->close());
}

TEST(frmDrumMachine, PlaysOnItsSequencer) {
  WindowRig rig;
  auto window = rig.Open();
  DrumMachine& m = window->Machine();
  m.Beat.GridHits.Set(0, 15, true);
  for (auto& d : m.Beat.BeatDuration) d = 6;  // 31 ms at 120
  m.MutableControls().Check1 = false;
  window->Buttons[kButtonPlay - 1]->trigger();
  EXPECT_TRUE(window->Sequencer->Enabled());
  EXPECT_FALSE(window->Buttons[kButtonNew - 1]->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!window->Sequencer->Enabled(), 5000);
  EXPECT_EQ(rig.sink.Messages(), (std::vector<MidiShortMessage>{{0x99, 35, 127}}));
  EXPECT_TRUE(window->Buttons[kButtonNew - 1]->isEnabled());
}

// Column k sounds at the start plus k column lengths, however long each tick's work takes: the
// next tick is counted from the last one's deadline, never from the moment its work ended. A tick
// more than 100 ms late starts the count again from then, with no burst of the missed columns.
TEST(frmDrumMachine, ColumnsKeepTheirScheduleWhateverEachTickCosts) {
  ManualClock clock;
  ManualTickScheduler scheduler{clock};
  WindowRig rig;
  // Every drum sent is stamped with the manual clock, and sending it costs 0.7 ms; the drum of
  // one column stalls for 400 ms, so that the tick after it comes over 100 ms late.
  constexpr std::size_t kStalled = 220;
  struct Onsets : MidiSink {
    ManualClock* clock = nullptr;
    std::vector<std::int64_t> ns;
    void Received(const MidiShortMessage& m) override {
      if (m.Status != 0x99 || m.Data2 == 0) return;
      ns.push_back(clock->NowNs());
      clock->Advance(ns.size() == kStalled + 1 ? 400'000'000 : 700'000);
    }
  } onsets;
  onsets.clock = &clock;
  rig.midi.SetRecordingSink(&onsets);
  frmDrumMachineContext context{rig.doc, rig.edit, [] { return true; }, [](UndoRecord) {}, [] {}, rig.ask,
                                [&rig](const std::function<void(MidiOut&)>& send) { send(rig.midi); },
                                nullptr, nullptr, nullptr, &scheduler, &clock};
  auto window = std::make_unique<frmDrumMachine>(nullptr, std::move(context));
  window->Form_Load();
  DrumMachine& m = window->Machine();
  constexpr int kColumns = 240;
  constexpr std::int64_t kMs = 1'000'000;
  constexpr std::int64_t kInterval = 125 * kMs;  // a sixteenth at 120
  ResizeFileTo(m.Beat, kColumns - 1, m.Beat.LastRow());
  ResetAllTiming(m.Beat);
  for (int c = 0; c < kColumns; ++c) m.Beat.GridHits.Set(c, 0, true);
  m.MutableControls().Check1 = false;
  const std::int64_t start = clock.NowNs();
  window->Buttons[kButtonPlay - 1]->trigger();
  while (window->Sequencer->Enabled() && clock.NowNs() < start + (kColumns + 10) * kInterval + 600 * kMs) {
    scheduler.AdvanceNs(100'000);
    QCoreApplication::sendPostedEvents();
  }
  ASSERT_EQ(onsets.ns.size(), static_cast<std::size_t>(kColumns));
  // The test clock moves in steps of 0.1 ms: a tick is handled at most that long after its deadline.
  const auto near = [](std::int64_t at, std::int64_t want) { return at >= want && at < want + 100'000; };
  for (std::size_t k = 0; k <= kStalled; ++k) {
    ASSERT_TRUE(near(onsets.ns[k], start + static_cast<std::int64_t>(k + 1) * kInterval))
        << "column " << k << " sounds " << (onsets.ns[k] - start - static_cast<std::int64_t>(k + 1) * kInterval) << " ns late";
  }
  // The stalled tick ended 400 ms after its deadline: the next column comes a column after that,
  // and the ones after it a column apart from there; the deadlines missed meanwhile are not played
  // in a burst.
  const std::int64_t resumed = onsets.ns[kStalled] + 400 * kMs + kInterval;
  for (std::size_t k = kStalled + 1; k < onsets.ns.size(); ++k) {
    ASSERT_TRUE(near(onsets.ns[k], resumed + static_cast<std::int64_t>(k - kStalled - 1) * kInterval))
        << "column " << k << ": " << (onsets.ns[k] - resumed - static_cast<std::int64_t>(k - kStalled - 1) * kInterval);
  }
}

// A locked menu locks its keys too: while the beat plays, or while the pattern panel is open, the
// shortcuts of the File and Edit items reach nothing, and once the lock is gone they work again.
TEST(frmDrumMachine, ShortcutsOfALockedMenuReachNothing) {
  WindowRig rig;
  auto window = rig.Open();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  DrumMachine& m = window->Machine();
  m.MutableControls().Check1 = true;  // loops, so it plays until stopped

  struct Lock {
    const char* what;
    std::function<void()> on;
    std::function<void()> off;
  };
  const Lock locks[] = {
      {"playing", [&] { window->Buttons[kButtonPlay - 1]->trigger(); },
       [&] { window->Buttons[kButtonPlay - 1]->trigger(); }},
      {"pattern panel",
       [&] { QTest::mouseClick(window->picDocument, Qt::LeftButton, Qt::ShiftModifier, QPoint(190 + 7, 3 * 25 + 12)); },
       [&] { QTest::mouseClick(window->Command2, Qt::LeftButton); }},
  };
  for (const Lock& lock : locks) {
    SCOPED_TRACE(lock.what);
    m.Beat.GridHits.Set(5, 0, true);
    const std::size_t before = rig.ask.shown().size();
    lock.on();
    ASSERT_FALSE(window->mnuEdit->menuAction()->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);  // Copy without a selection
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);  // New, with its save question
    EXPECT_EQ(rig.ask.shown().size(), before);
    EXPECT_TRUE(m.Beat.GridHits.Get(5, 0)) << "the beat is the one that was there";
    lock.off();
    ASSERT_TRUE(window->mnuEdit->menuAction()->isEnabled());
    rig.ask.answer(PromptAnswer::OK);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(rig.ask.shown().size(), before + 1);
    EXPECT_EQ(rig.ask.shown().back().text, window->str_CopySomethingFirst);
  }
  window->Sequencer->SetEnabled(false);
}

}  // namespace
}  // namespace fl
