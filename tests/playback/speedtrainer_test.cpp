// The speed trainer: what its window shows, its checks, and the passes it plays.
#include <gtest/gtest.h>

#include "playback/speedtrainerplay.h"
#include "playtest.h"
#include "testprompter.h"

namespace fl {
namespace {

using test::BeatsOf;
using test::FretBeat;
using test::Rig;

TEST(SpeedTrainer, TheBoxesOpenOnTheCursorBarAndTheSongTempoOrOnTheLastValues) {
  SpeedTrainerSettings none;
  // With no stored settings, cursor index 2 gives bars "3". The song tempo 120 fills the final
  // tempo, with an initial tempo of 60 and an increase of 7.
  EXPECT_EQ(SpeedTrainerBoxesOnLoad(none, 2, 120), (SpeedTrainerBoxes{"3", "3", "0", "60", "120", "7"}));
  // A fractional song tempo is shown as it stands, "97.5", while the initial tempo and the
  // increase derived from it come out whole: 48 and 6.
  EXPECT_EQ(SpeedTrainerBoxesOnLoad(none, 0, 97.5f), (SpeedTrainerBoxes{"1", "1", "0", "48", "97.5", "6"}));
  // Stored settings keep zero-based bars (4, 6) and loops minus one (2), which the boxes show as
  // 5, 7 and 3. Once stored, they win over the cursor bar 0 and the tempo 120.
  SpeedTrainerSettings last{true, 4, 6, 2, 60, 100, 15, true};
  EXPECT_EQ(SpeedTrainerBoxesOnLoad(last, 0, 120), (SpeedTrainerBoxes{"5", "7", "3", "60", "100", "15"}));
}

TEST(SpeedTrainer, ThePlayButtonChecksEveryBox) {
  const SpeedTrainerBoxes good{"5", "7", "3", "60", "100", "15"};
  struct Row {
    const char* what;
    SpeedTrainerBoxes boxes;
    bool valid;
  };
  // Copies the good boxes and replaces one of them through a member pointer, so each row differs
  // from the good set in exactly one box.
  const auto with = [&](std::string SpeedTrainerBoxes::*box, const char* text) {
    SpeedTrainerBoxes b = good;
    b.*box = text;
    return b;
  };
  const Row rows[] = {
      {"good", good, true},
      {"one bar", with(&SpeedTrainerBoxes::txtToBar, "5"), true},
      {"the last bar", with(&SpeedTrainerBoxes::txtToBar, "10"), true},
      {"endless", with(&SpeedTrainerBoxes::txtLoops, "0"), true},
      {"final equal to initial", with(&SpeedTrainerBoxes::txtFinalTempo, "60"), true},
      {"from bar 0", with(&SpeedTrainerBoxes::txtFromBar, "0"), false},
      {"from bar after to bar", with(&SpeedTrainerBoxes::txtFromBar, "8"), false},
      {"from bar past the song", with(&SpeedTrainerBoxes::txtFromBar, "11"), false},
      {"to bar past the song", with(&SpeedTrainerBoxes::txtToBar, "11"), false},
      {"negative loops", with(&SpeedTrainerBoxes::txtLoops, "-1"), false},
      {"initial tempo 0", with(&SpeedTrainerBoxes::txtInitialTempo, "0"), false},
      {"final below initial", with(&SpeedTrainerBoxes::txtFinalTempo, "59"), false},
      {"increase 0", with(&SpeedTrainerBoxes::txtTempoIncrease, "0"), false},
      {"a fraction of a bar that rounds to bar 0", with(&SpeedTrainerBoxes::txtFromBar, "0.4"), false},
      {"a tempo that rounds to 0", with(&SpeedTrainerBoxes::txtInitialTempo, "0.3"), false},
      {"a tempo too large to store", with(&SpeedTrainerBoxes::txtFinalTempo, "99999"), false},
      {"text in from bar", with(&SpeedTrainerBoxes::txtFromBar, "five"), false},
      {"text in to bar", with(&SpeedTrainerBoxes::txtToBar, "7th"), false},
      {"text in loops", with(&SpeedTrainerBoxes::txtLoops, ""), false},
      {"text in initial tempo", with(&SpeedTrainerBoxes::txtInitialTempo, "slow"), false},
      {"text in final tempo", with(&SpeedTrainerBoxes::txtFinalTempo, "fast"), false},
      {"text in increase", with(&SpeedTrainerBoxes::txtTempoIncrease, "+"), false},
  };
  // The song's bar count is passed as 10, so "10" is the last valid bar and "11" lies past the
  // song.
  for (const Row& r : rows) EXPECT_EQ(SpeedTrainerBoxesValid(r.boxes, 10), r.valid) << r.what;
  // Converting boxes to settings subtracts one from the bars and the loops. The initial tempo
  // "60.5" is stored as 60.
  EXPECT_EQ(SpeedTrainerFromBoxes(SpeedTrainerBoxes{"5", "7", "3", "60.5", "100", "15"}),
            (SpeedTrainerSettings{true, 4, 6, 2, 60, 100, 15, true}));
}

// A song of 10 bars of quarter notes; bars 4..6 (from 5 to 7 in the window) are trained.
Document TrainingSong() {
  // Each bar's first beat plays string 0 at fret b and the other three beats play string 1 open.
  // The first pitch of every bar therefore differs from bar to bar: bar 4 sounds note 68 and bar 7
  // sounds note 71, while note 59 is common to all bars.
  Document doc = BlankPlaybackSong(1, 10, 120);
  for (int b = 0; b < 10; ++b) {
    BeatsOf(doc, 0, b) = {FretBeat(2, {{0, std::to_string(b).c_str()}}), FretBeat(2, {{1, "0"}}), FretBeat(2, {{1, "0"}}),
                          FretBeat(2, {{1, "0"}})};
  }
  return doc;
}

// The tempo of each pass, from the time between the first notes of bar 4 (note 68), and for the
// last pass, from its start to the stop.
std::vector<double> PassTempos(const Rig& rig) {
  // Each strike of note 68 starts a pass. The time of the last recorded message closes the final
  // pass, so n passes give n + 1 points and n tempos.
  std::vector<double> starts;
  for (const auto& s : rig.Strikes()) {
    if (s.note == 68) starts.push_back(s.ms);
  }
  starts.push_back(static_cast<double>(rig.Messages().back().TimeNs) / test::kMs);
  // A pass is three bars of four quarter notes.
  std::vector<double> tempos;
  // Twelve quarter notes per pass make the tempo 60000 × 12 / pass length in ms. For example, a
  // 12000 ms pass gives 60 and an 8000 ms pass gives 90.
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) tempos.push_back(60000.0 * 12 / (starts[i + 1] - starts[i]));
  return tempos;
}

TEST(SpeedTrainer, PassesRiseByTheIncreaseUpToTheFinalTempo) {
  struct Row {
    const char* loops;
    std::vector<double> tempos;
    int passes;
  };
  // Starting at 60 and rising by 15 gives 60, 75 and 90. The next step would be 105, which is
  // capped at the final tempo of 100, and every further pass stays at 100.
  const Row rows[] = {{"3", {60, 75, 90}, 3}, {"5", {60, 75, 90, 100, 100}, 5}, {"1", {60}, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.loops);
    PlaybackSettings settings = Rig::Quiet();
    settings.FollowPlayback = true;  // the view follows, and has no say in the tempo
    Rig rig(settings);
    test::TestPrompter prompter;
    const Document doc = TrainingSong();
    EditState edit;
    edit.CursorBar = 4;
    ASSERT_TRUE(SpeedTrainerPlay(rig.engine, doc, edit, SpeedTrainerBoxes{"5", "7", r.loops, "60", "100", "15"},
                                 prompter, "cannot", "Error"));
    // At the initial tempo of 60 the play timer's exact interval is 62.5 ms, shown to the even
    // whole millisecond as 62.
    EXPECT_EQ(rig.engine.PlayTimerInterval(), 62);
    rig.RunToStop();
    EXPECT_FALSE(rig.engine.IsPlaying());
    const std::vector<double> tempos = PassTempos(rig);
    ASSERT_EQ(tempos.size(), r.tempos.size());
    for (std::size_t i = 0; i < tempos.size(); ++i) EXPECT_NEAR(tempos[i], r.tempos[i], 1e-4) << i;
    int passes = 0;
    // One strike of bar 4's first note per pass.
    for (int note : rig.Notes()) passes += note == 68;
    EXPECT_EQ(passes, r.passes);
    // Only bars 4..6 play: nothing of bar 7 (note 71) or before bar 4.
    for (int note : rig.Notes()) {
      // Note 59 sounds in every bar, so only the first-beat pitches tell bars apart: 68 to 70 are
      // bars 4 to 6.
      if (note != 59) {
        EXPECT_TRUE(note >= 68 && note <= 70) << note;
      }
    }
    // After the run the engine keeps the trained settings, with the loops stored as the box value
    // minus one.
    EXPECT_EQ(rig.engine.SpeedTrainerOptions(), (SpeedTrainerSettings{true, 4, 6, static_cast<std::int16_t>(std::stoi(r.loops) - 1),
                                                                      60, 100, 15, true}));
    EXPECT_FALSE(rig.engine.Snapshot().SpeedTraining.Active);
  }
}

TEST(SpeedTrainer, EndlessTrainingStaysAtTheFinalTempo) {
  Rig rig;
  test::TestPrompter prompter;
  EditState edit;
  // A one-bar range with endless loops and an increase of 30 goes 60, 90 and then is capped at
  // 100.
  ASSERT_TRUE(SpeedTrainerPlay(rig.engine, TrainingSong(), edit, SpeedTrainerBoxes{"5", "5", "0", "60", "100", "30"},
                               prompter, "cannot", "Error"));
  rig.host.RunUntilNs(60'000 * test::kMs);
  EXPECT_TRUE(rig.engine.IsPlaying());
  EXPECT_DOUBLE_EQ(rig.engine.Snapshot().Tempo, 100);
  // At 100 the exact interval is 37.5 ms, shown as 38.
  EXPECT_EQ(rig.engine.PlayTimerInterval(), 38);
  rig.engine.StopTab();
}

TEST(SpeedTrainer, TheCountInOfTrainingIsAtTheTrainersTempo) {
  PlaybackSettings settings = Rig::Quiet();
  settings.CountIn = true;
  Rig rig(settings);
  test::TestPrompter prompter;
  EditState edit;
  ASSERT_TRUE(SpeedTrainerPlay(rig.engine, TrainingSong(), edit, SpeedTrainerBoxes{"5", "7", "1", "60", "100", "15"},
                               prompter, "cannot", "Error"));
  rig.host.RunUntilNs(5000 * test::kMs);
  std::vector<double> clicks;
  for (const auto& s : rig.Strikes()) {
    if (s.note == 90) clicks.push_back(s.ms);
  }
  // Clicks one second apart are quarter notes at the trainer's initial tempo of 60. At the song's
  // 120 they would be 500 ms apart.
  EXPECT_EQ(clicks, (std::vector<double>{1000, 2000, 3000, 4000}));
  EXPECT_EQ(rig.Strikes().back().ms, 5000) << "bar 4 starts after the fourth click";
  rig.engine.StopTab();
}

TEST(SpeedTrainer, InvalidBoxesShowTheMessageAndStartNothing) {
  Rig rig;
  test::TestPrompter prompter;
  prompter.answer(PromptAnswer::OK);
  EditState edit;
  // A from bar after the to bar fails the check. The function returns false after showing the
  // message with the given text and title.
  EXPECT_FALSE(SpeedTrainerPlay(rig.engine, TrainingSong(), edit, SpeedTrainerBoxes{"7", "5", "0", "60", "100", "15"},
                                prompter, "The speed trainer cannot start.", "Error"));
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].text, "The speed trainer cannot start.");
  EXPECT_EQ(prompter.shown()[0].title, "Error");
  EXPECT_EQ(prompter.shown()[0].icon, PromptIcon::Critical);
  EXPECT_FALSE(rig.engine.IsPlaying());
  // A rejected start leaves the engine's options uninitialised and sends no message at all.
  EXPECT_FALSE(rig.engine.SpeedTrainerOptions().Initialised);
  EXPECT_TRUE(rig.Messages().empty());
}

}  // namespace
}  // namespace fl
