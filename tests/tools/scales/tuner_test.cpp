// The tuner's grid of tunings and its reference tones.
#include <gtest/gtest.h>

#include <algorithm>

#include "render/recordingcanvas.h"
#include "scalestest.h"
#include "testprompter.h"
#include "tools/tuner/strokeplayer.h"
#include "tools/tuner/tunergrid.h"

namespace fl {
namespace {

TEST(TunerGrid, RowsAndClicks) {
  EXPECT_EQ(VisibleRowCount(20 + 20 * 10), 10);
  EXPECT_EQ(VisibleRowCount(20 + 20 * 10 + 10), 10);  // half a row: to the even count
  EXPECT_EQ(VisibleRowCount(20 + 20 * 11 + 10), 12);
  EXPECT_EQ(TunerScrollMax(22, 10), 12);
  EXPECT_EQ(TunerScrollMax(5, 10), 0);

  struct Case {
    double y;
    int scroll, count, file;
  };
  const Case cases[] = {
      {5, 0, 22, -1},    // the header
      {21, 0, 22, 0},    // first row
      {20, 0, 22, -1},   // 10 / 20 = 0.5: halves to the even row, the header
      {40, 0, 22, 1},    // 30 / 20 = 1.5: row 2
      {41, 3, 22, 4},    // row 2 with three rows scrolled away
      {70, 0, 2, -1},    // below the last tuning
  };
  for (const Case& c : cases) EXPECT_EQ(TunerFileAt(TunerRowAt(c.y), c.scroll, c.count), c.file) << c.y;
}

TEST(TunerGrid, NoteCellsNameTheOpenNotesOfTheStringsInUse) {
  const TuningRecord standard{6, {12, 12, 12, 12, 12, 12, 12}};
  std::string row;
  for (int i = 0; i < 7; ++i) row += NoteCellText(i, standard) + " ";
  EXPECT_EQ(row, "- E A D G B E ");
  const TuningRecord four{4, {12, 12, 12, 10, 24, 0, 13}};
  row.clear();
  for (int i = 0; i < 7; ++i) row += NoteCellText(i, four) + " ";
  EXPECT_EQ(row, "- - - -C +G -B +F ");
  EXPECT_EQ(NoteCellText(0, {7, {10, 12, 12, 12, 12, 12, 12}}), "-A");

  frmGuitarTunerMessages texts;
  texts.str_Tuning = "tuning";
  texts.str_Tunings = "tunings";
  EXPECT_EQ(TuningCountText(1, texts), "1 tuning");
  EXPECT_EQ(TuningCountText(0, texts), "0 tunings");
  EXPECT_EQ(TuningCountText(22, texts), "22 tunings");
}

std::vector<std::string> Printed(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print) {
      texts.push_back(c.Text + "@" + CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
    }
  }
  return texts;
}

TEST(TunerGrid, DrawsTheHeaderAndRowsOrTheEmptyLibrary) {
  frmGuitarTunerMessages texts;
  texts.str_NoneInstalled = "None installed";
  texts.str_toInstall = "Restore them";
  RecordingCanvas canvas(440, 100);
  DrawTuningGrid(canvas, {}, texts);
  std::vector<std::string> printed = Printed(canvas);
  ASSERT_EQ(printed.size(), 10u);
  EXPECT_EQ(printed[0], "Name@4,4");
  EXPECT_EQ(printed[1], "B@212,4");
  EXPECT_EQ(printed[7], "e@392,4");
  EXPECT_EQ(printed[8], "None installed@3,25");
  EXPECT_EQ(printed[9], "Restore them@3,41");

  // Rows come from the scroll position on; a file that is no tuning shows its name alone.
  const TuningReader reader = [](const std::string& name) -> std::optional<TuningRecord> {
    if (name == "Bad") return std::nullopt;
    return TuningRecord{6, {12, 10, 12, 12, 12, 12, 12}};
  };
  canvas.Clear();
  DrawTuningGrid(canvas, {{"A", "Bad", "Dropped"}, 1, 2}, texts, reader);
  printed = Printed(canvas);
  printed.erase(printed.begin(), printed.begin() + 8);
  ASSERT_EQ(printed.size(), 9u);
  EXPECT_EQ(printed[0], "Bad@4,24");
  EXPECT_EQ(printed[1], "Dropped@4,44");
  EXPECT_EQ(printed[2].substr(0, 2), "-@");
  EXPECT_EQ(printed[3].substr(0, 3), "-D@");
  // The second row on screen is the highlighted one.
  int highlighted = 0;
  for (const CanvasCall& c : canvas.Calls()) highlighted += c.Op == CanvasCall::Kind::Line && c.Color == kSysHighlight ? 1 : 0;
  EXPECT_EQ(highlighted, 2 * 8);
}

// The tuner window as the player sees it.
class FakeTuner : public StrokeWindow {
 public:
  bool StringTicked(int s) const override { return ticked[static_cast<std::size_t>(s)]; }
  std::string TuningText(int s) const override { return tuning[static_cast<std::size_t>(s)]; }
  int StringCount() const override { return strings; }
  int StrokeIndex() const override { return stroke; }
  void SelectStroke(int index) override { stroke = index; }
  bool ReverbTicked() const override { return reverb; }
  void HighlightPlayingString(int s) override { highlights.push_back(s); }
  void ClearStringHighlight() override { highlights.push_back(-1); }

  std::array<bool, 7> ticked{true, true, true, true, true, true, true};
  std::array<std::string, 7> tuning{"E", "B", "G", "D", "A", "E", "B"};
  int strings = 6;
  int stroke = 0;
  bool reverb = true;
  std::vector<int> highlights;
};

class Strokes : public ::testing::Test {
 protected:
  Strokes()
      : down(tools.host, [this] { player.tmrPlayDown_Timer(); }),
        up(tools.host, [this] { player.tmrPlayUp_Timer(); }),
        wait(tools.host, [this] { player.tmrWait_Timer(); }),
        player(down, up, wait, SendTo(tools.out), window, program) {
    texts.str_Error = "Error";
    texts.str_PleaseValidPlayRate = "Rate?";
    texts.str_PleaseValidPlayWait = "Wait?";
    texts.str_PleaseAtLeastOneString = "Strings?";
  }
  test::VirtualTools tools;
  FakeTuner window;
  std::int16_t program = 127;
  frmGuitarTunerMessages texts;
  test::TestPrompter ask;
  test::VirtualToolTimer down, up, wait;
  TunerStrokePlayer player;
};

TEST_F(Strokes, DownPlaysFromTheLowestStringInUseAndRepeatsAfterTheWait) {
  ASSERT_TRUE(player.Start(ask, texts, "100", "500"));
  tools.AdvanceMs(600 * 6 + 500 + 600 * 2);
  const std::vector<std::pair<std::int64_t, int>> want = {
      {600, 40}, {1200, 45}, {1800, 50}, {2400, 55}, {3000, 59}, {3600, 64},  // 6th string first
      {4700, 40}, {5300, 45},                                               // the wait, then again
  };
  EXPECT_EQ(tools.NoteOns(), want);
  // Every tone is the guitar on channel 0 after the bank of the setting; reverb lets notes ring.
  EXPECT_EQ(tools.sent[0].Message, (MidiShortMessage{0xB0, 0, 127}));
  EXPECT_EQ(tools.sent[1].Message, (MidiShortMessage{0xC0, 25, 0}));
  EXPECT_EQ(tools.sent[2].Message, (MidiShortMessage{0x90, 40, 127}));
  EXPECT_EQ(tools.CountOf(0xB1), 0);
  EXPECT_EQ(window.highlights, (std::vector<int>{5, 4, 3, 2, 1, 0, 5, 4}));

  EXPECT_TRUE(tools.NoteOffs().empty()) << "with reverb the tones ring on";

  // Stop ends the tones still ringing, each once in the order they began, and only those: no
  // channel is silenced as a whole, so a song that plays meanwhile keeps its sound.
  const std::int64_t stopped = tools.NowMs();
  player.Stop();
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(tools.NoteOffs(), (std::vector<std::pair<std::int64_t, int>>{
                                  {stopped, 40}, {stopped, 45}, {stopped, 50}, {stopped, 55}, {stopped, 59}, {stopped, 64}}));
  EXPECT_EQ(tools.CountOfController(120) + tools.CountOfController(123), 0);
  tools.AdvanceMs(5000);
  EXPECT_EQ(tools.NoteOns().size(), want.size());
  EXPECT_EQ(tools.NoteOffs().size(), 6u);
  EXPECT_EQ(window.highlights.back(), -1);
}

TEST_F(Strokes, UpSkipsStringsThatAreNotTickedWithoutAPause) {
  window.stroke = 1;
  window.strings = 4;
  window.ticked[1] = false;
  window.tuning[2] = "-F#";
  ASSERT_TRUE(player.Start(ask, texts, "120", "30"));
  tools.AdvanceMs(500 * 3 + 30 + 500);
  EXPECT_EQ(tools.NoteOns(), (std::vector<std::pair<std::int64_t, int>>{{500, 64}, {1000, 54}, {1500, 50}, {2030, 64}}));
}

TEST_F(Strokes, WithoutReverbEveryToneAndEveryWaitSilencesFirst) {
  window.reverb = false;
  window.strings = 4;
  ASSERT_TRUE(player.Start(ask, texts, "100", "100"));
  tools.AdvanceMs(600 * 4 + 100);
  // Each tone ends the one before, and the wait the last: the tuner's own tones, not every
  // channel (that would cut a song playing meanwhile).
  EXPECT_EQ(tools.NoteOns().size(), 4u);
  EXPECT_EQ(tools.NoteOffs(), (std::vector<std::pair<std::int64_t, int>>{{1200, 50}, {1800, 55}, {2400, 59}, {2500, 64}}));
  EXPECT_EQ(tools.CountOfController(120) + tools.CountOfController(123), 0);
}

TEST_F(Strokes, RefusesRatesWaitsAndStringChoicesThatCannotPlay) {
  struct Case {
    const char* rate;
    const char* wait;
    bool anyString;
    const char* message;
  };
  const Case cases[] = {
      {"29", "500", true, "Rate?"},   {"abc", "500", true, "Rate?"},   {"", "500", true, "Rate?"},
      {"100", "29", true, "Wait?"},   {"100", "x", true, "Wait?"},     {"100", "3e9", true, "Wait?"},
      {"100", "500", false, "Strings?"},
  };
  for (const Case& c : cases) {
    window.ticked.fill(c.anyString);
    ask.answer(PromptAnswer::OK);
    EXPECT_FALSE(player.Start(ask, texts, c.rate, c.wait)) << c.rate << " " << c.wait;
    EXPECT_EQ(ask.shown().back().text, c.message);
    EXPECT_EQ(ask.shown().back().title, "Error");
    EXPECT_FALSE(player.Playing());
  }
  // Only the seventh string ticked on a six-string tuning: nothing would sound.
  window.ticked.fill(false);
  window.ticked[6] = true;
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(player.Start(ask, texts, "100", "500"));
  EXPECT_EQ(ask.shown().back().text, "Strings?");
  EXPECT_FALSE(player.Playing());
  window.ticked.fill(true);
  EXPECT_TRUE(player.Start(ask, texts, "30", "30"));
  EXPECT_EQ(down.Interval(), 2000);
  EXPECT_EQ(wait.Interval(), 30);
}

}  // namespace
}  // namespace fl
