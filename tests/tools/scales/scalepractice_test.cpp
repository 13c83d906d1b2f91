// The scale editor's practice player: the order and pitch of its notes, the rests after a pass,
// the rate steps, and the check of its settings.
#include <gtest/gtest.h>

#include "scalestest.h"
#include "testprompter.h"
#include "tools/scales/scalepractice.h"

namespace fl {
namespace {

class RecordingPracticeWindow : public PracticeWindow {
 public:
  void ShowPlayingNote(int string, int position) override { shown.emplace_back(string, position); }
  std::vector<std::pair<int, int>> shown;
};

class Practice : public ::testing::Test {
 protected:
  Practice()
      : play(tools.host, [this] { player.tmrPlay_Timer(); }),
        wait(tools.host, [this] { player.tmrWait_Timer(); }),
        player(play, wait, SendTo(tools.out), window, reverb, program) {}

  // The gaps between consecutive notes.
  std::vector<std::int64_t> Gaps() const {
    std::vector<std::int64_t> gaps;
    const auto notes = tools.NoteOns();
    for (std::size_t i = 1; i < notes.size(); ++i) gaps.push_back(notes[i].first - notes[i - 1].first);
    return gaps;
  }
  std::vector<int> Notes() const {
    std::vector<int> notes;
    for (const auto& n : tools.NoteOns()) notes.push_back(n.second);
    return notes;
  }

  test::VirtualTools tools;
  RecordingPracticeWindow window;
  bool reverb = true;
  std::int16_t program = 5;
  test::VirtualToolTimer play, wait;
  ScalePracticePlayer player;
  PracticeRun run;
};

TEST_F(Practice, DescendingPlaysEachStringFromPositionSixDownAndAscendingTheReverse) {
  run.Cells[6][0] = true;
  run.Cells[0][0] = true;
  run.Cells[2][5] = true;
  run.Cells[4][6] = true;  // the seventh string: not in use with six strings
  run.Ascending = false;
  player.Start(run);
  EXPECT_EQ(player.PlayString, 0);
  EXPECT_EQ(player.PlayPosition, 6);
  tools.AdvanceMs(600 * 3);
  EXPECT_EQ(Notes(), (std::vector<int>{70, 64, 42}));
  EXPECT_EQ(window.shown, (std::vector<std::pair<int, int>>{{0, 6}, {0, 0}, {5, 2}}));
  // The guitar on channel 0 after the bank of the setting, at full velocity; no note-off.
  EXPECT_EQ(tools.sent[0].Message, (MidiShortMessage{0xB0, 0, 5}));
  EXPECT_EQ(tools.sent[1].Message, (MidiShortMessage{0xC0, 25, 0}));
  EXPECT_EQ(tools.sent[2].Message, (MidiShortMessage{0x90, 70, 127}));
  EXPECT_EQ(tools.CountOf(0x80), 0);
  EXPECT_TRUE(tools.NoteOffs().empty()) << "with reverb the notes ring on";

  // Stop ends the notes still ringing, once each in the order they began, and silences no channel
  // as a whole: a song that plays meanwhile keeps its sound.
  const std::int64_t stopped = tools.NowMs();
  player.Stop();
  EXPECT_EQ(tools.NoteOffs(), (std::vector<std::pair<std::int64_t, int>>{{stopped, 70}, {stopped, 64}, {stopped, 42}}));
  EXPECT_EQ(tools.CountOfController(120) + tools.CountOfController(123), 0);
  tools.sent.clear();
  window.shown.clear();
  run.Ascending = true;
  player.Start(run);
  EXPECT_EQ(player.PlayString, 5);
  EXPECT_EQ(player.PlayPosition, 0);
  tools.AdvanceMs(600 * 3);
  EXPECT_EQ(Notes(), (std::vector<int>{42, 64, 70}));
}

TEST_F(Practice, KeyAndOctaveShiftEveryNote) {
  run.Cells[0][5] = true;
  run.KeyIndex = 5;
  run.OctaveShift = 12;
  run.TuningTexts[5] = "-D";  // the 6th string dropped to D 38
  player.Start(run);
  tools.AdvanceMs(600);
  EXPECT_EQ(Notes(), (std::vector<int>{38 + 17}));
}

TEST_F(Practice, RestsPadAPassToWholeBars) {
  struct Case {
    int cells;
    int timing;
    int rest;
  };
  const Case cases[] = {
      {7, 0, 0}, {7, 1, 1}, {7, 2, 1}, {8, 1, 0}, {8, 2, 8}, {1, 1, 3}, {4, 1, 0}, {4, 2, 4},
      {64, 1, 0}, {64, 2, 0}, {65, 1, 0}, {33, 2, 31},
  };
  for (const Case& c : cases) EXPECT_EQ(CountRestNotes(c.cells, c.timing), c.rest) << c.cells << " " << c.timing;

  ScaleValues cells{};
  EXPECT_EQ(CountScaleNotes(cells, 6), 1);  // an empty pattern counts as one note
  cells[0][6] = cells[1][4] = cells[2][3] = true;
  EXPECT_EQ(CountScaleNotes(cells, 4), 1);
  EXPECT_EQ(CountScaleNotes(cells, 5), 2);
  EXPECT_EQ(CountScaleNotes(cells, 7), 3);

  // Three notes with "4:4 (Short)": a pass and its rest fill four slots, so the next pass starts
  // 1 + 1 slots (and the timer's millisecond) after the last note.
  run.Cells[0][0] = run.Cells[1][0] = run.Cells[2][0] = true;
  run.TimingIndex = 1;
  run.IncreaseFreq = 0;
  player.Start(run);
  tools.AdvanceMs(600 * 3 + 600 + 600 + 1 + 600 * 3);
  EXPECT_EQ(Gaps(), (std::vector<std::int64_t>{600, 600, 1201, 600, 600}));
}

TEST_F(Practice, TheIntervalShrinksEveryFewPassesUntilTheFinalRate) {
  // One note per pass and no rest: a pass is one note slot and one empty slot.
  run.Cells[0][0] = true;
  run.StartRate = 100;
  run.FinalRate = 110;  // 545.45 ms
  run.Increase = 20;
  run.IncreaseFreq = 2;
  player.Start(run);
  tools.AdvanceMs(20000);
  const std::vector<std::int64_t> gaps = Gaps();
  ASSERT_GE(gaps.size(), 6u);
  // Each gap is one slot, the rest's millisecond and the restart's millisecond; the interval steps
  // after every second pass by 20, and then not below the final rate's 545.
  const std::vector<std::int64_t> want = {602, 602, 582, 582, 562, 562};
  EXPECT_EQ(std::vector<std::int64_t>(gaps.begin(), gaps.begin() + 6), want);
  EXPECT_EQ(gaps.back(), 547);
  EXPECT_EQ(player.NoteInterval, 545);
}

TEST_F(Practice, StepRulesForFrequencyAndIncrease) {
  struct Case {
    double increase;
    double frequency;
    double finalRate;
    std::int16_t after3;  // NoteInterval after three passes
  };
  const Case cases[] = {
      {5, 1, 300, 585},   // every pass
      {5, 0, 300, 600},   // never: the counter never equals −1
      {0, 1, 300, 600},   // an increase of 0 keeps the rate
      {5, 1, 100, 600},   // the final rate is the start rate
  };
  for (const Case& c : cases) {
    PracticeRun r;
    r.Cells[3][2] = true;
    r.Increase = c.increase;
    r.IncreaseFreq = c.frequency;
    r.FinalRate = c.finalRate;
    player.Start(r);
    for (int pass = 0; pass < 3; ++pass) {
      player.tmrPlay_Timer();  // the note
      player.tmrPlay_Timer();  // the end of the pass
      player.tmrWait_Timer();
    }
    EXPECT_EQ(player.NoteInterval, c.after3) << c.increase << " " << c.frequency << " " << c.finalRate;
    player.Stop();
  }
}

TEST_F(Practice, AnEmptyPatternCyclesSilentlyAndStillSteps) {
  run.IncreaseFreq = 1;
  run.TimingIndex = 1;
  player.Start(run);
  tools.AdvanceMs(10000);
  EXPECT_TRUE(tools.sent.empty());
  EXPECT_TRUE(window.shown.empty());
  EXPECT_LT(player.NoteInterval, 600);
  EXPECT_TRUE(player.Playing());
}

TEST_F(Practice, WithoutReverbEachNoteSilencesTheOthersFirst) {
  reverb = false;
  run.Cells[0][0] = run.Cells[1][0] = true;
  player.Start(run);
  tools.AdvanceMs(1200);
  // The second note ends the first, and only that: no channel is silenced as a whole.
  EXPECT_EQ(Notes().size(), 2u);
  ASSERT_EQ(tools.NoteOffs().size(), 1u);
  EXPECT_EQ(tools.NoteOffs()[0].first, 1200);
  EXPECT_EQ(tools.NoteOffs()[0].second, Notes()[0]);
  EXPECT_EQ(tools.CountOfController(120) + tools.CountOfController(123), 0);
  EXPECT_EQ(tools.CountOf(0xB0), 2) << "the bank select of each note";
}

class PracticeChecks : public ::testing::Test {
 protected:
  PracticeChecks() {
    texts.str_StartRateInvalid1 = "Start ";
    texts.str_FinalRateInvalid1 = "Final ";
    texts.str_IncreaseInvalid1 = "Increase ";
    texts.str_IncreaseFreqInvalid1 = "Frequency ";
    texts.str_Invalid2 = " is wrong";
    texts.str_FinalRateTooLow = "Too low";
    texts.str_Error = "Error";
  }
  frmScaleEditorMessages texts;
  test::TestPrompter ask;
};

TEST_F(PracticeChecks, ValuesThatCannotPlayAreAskedAboutAndPutBack) {
  struct Case {
    PracticeSettings in;
    PromptAnswer answer;
    bool ok;
    PracticeSettings out;
    const char* question;
  };
  const Case cases[] = {
      {{"29", "300", "5", "4"}, PromptAnswer::Yes, true, {"100", "300", "5", "4", 0, 0}, "Start 29 is wrong"},
      {{"abc", "300", "5", "4"}, PromptAnswer::No, false, {"100", "300", "5", "4"}, "Start abc is wrong"},
      {{"100", "", "5", "4"}, PromptAnswer::No, false, {"100", "300", "5", "4"}, "Final  is wrong"},
      {{"200", "150", "5", "4"}, PromptAnswer::Yes, true, {"100", "300", "5", "4"}, "Too low"},
      {{"200", "150", "5", "4"}, PromptAnswer::No, false, {"100", "300", "5", "4"}, "Too low"},
      {{"100", "300", "-1", "4"}, PromptAnswer::No, false, {"100", "300", "5", "4"}, "Increase -1 is wrong"},
      {{"100", "300", "5", "x"}, PromptAnswer::Yes, true, {"100", "300", "5", "4"}, "Frequency x is wrong"},
  };
  for (const Case& c : cases) {
    PracticeSettings s = c.in;
    ask.answer(c.answer);
    EXPECT_EQ(ValidatePlaySettings(ask, texts, s), c.ok) << c.question;
    EXPECT_EQ(s.StartRate, c.out.StartRate) << c.question;
    EXPECT_EQ(s.FinalRate, c.out.FinalRate) << c.question;
    EXPECT_EQ(s.Increase, c.out.Increase) << c.question;
    EXPECT_EQ(s.IncreaseFreq, c.out.IncreaseFreq) << c.question;
    EXPECT_EQ(ask.shown().back().text, c.question);
    EXPECT_EQ(ask.shown().back().title, "Error");
  }
  // Good values pass without a question; lists without a choice get "Up" and the key of E.
  PracticeSettings s{"100.5", "100.9", "0", "0", -1, -1};
  const std::size_t before = ask.shown().size();
  EXPECT_TRUE(ValidatePlaySettings(ask, texts, s));
  EXPECT_EQ(ask.shown().size(), before);
  EXPECT_EQ(s.PatternIndex, 1);
  EXPECT_EQ(s.KeyIndex, 0);
  EXPECT_FALSE(PresetOf(0));
  EXPECT_EQ(PresetOf(3)->FinalRate, 550);
  EXPECT_EQ(PresetOf(4)->Increase, 15);
}

}  // namespace
}  // namespace fl
