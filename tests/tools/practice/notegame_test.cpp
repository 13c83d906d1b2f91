// The note-naming games: statistics and scoring, the round's flow against the clock, the blinking
// title, and the questions of the fretboard and the pitch game.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "platform/settingsstore.h"
#include "practicetest.h"
#include "tools/practice/notegame.h"

namespace fl {
namespace {

using practicetest::VirtualGameClock;

// English texts for the games: ten skill categories, one for each hundred of skill level, and the
// titles and result words that the tests compare against. RoundDoneText joins YouScored, the right
// count, ResultWord1, the attempts and ResultWord2.
NoteGameTexts Words() {
  NoteGameTexts t;
  t.Categories = {"Absolute Novice", "Novice",    "Beginner", "Average",      "Above Average",
                  "Very Good",       "Excellent", "Expert",   "Professional", "Phenomenal"};
  t.CorrectWhatIsThis = "Correct! What is this note?";
  t.WrongTryAgain = "Wrong, try again.";
  t.TimeUpTryAgain = "Time up, try again.";
  t.YouScored = "You scored";
  t.ResultWord1 = "out of";
  t.ResultWord2 = "attempts.";
  t.WhatIsThisNote = "What is this note?";
  return t;
}

// Draws the random source hands out in turn; once they run out it repeats the last.
struct Draws {
  // The queue is shared, so the game's source and the test see the same values. A test can assign
  // new draws after the game is built.
  std::shared_ptr<std::deque<double>> values = std::make_shared<std::deque<double>>();
  GameRandom Source() const {
    auto v = values;
    return [v] {
      // An empty queue gives 0.0. The last value is never popped, so it repeats for as long as
      // draws are made.
      const double r = v->empty() ? 0.0 : v->front();
      if (v->size() > 1) v->pop_front();
      return r;
    };
  }
};

// A game on three virtual timers, with the beeps counted and the MIDI messages recorded.
struct GameFixture {
  VirtualGameClock clock;
  // tmr is the per-attempt limit, and the game sets its interval (10000 ms at level 0). tmrSecs is
  // the one-second countdown, and tmrFlash is the 50 ms blink step.
  VirtualGameClock::Timer tmr{clock, 0}, tmrSecs{clock, 1000}, tmrFlash{clock, 50};
  int beeps = 0;
  Draws draws;
  MidiOut out;
  RecordingMidiSink sink;

  // All three timers are registered so that Advance fires them. MIDI output goes into sink, where
  // the pitch tests read it.
  GameFixture() {
    clock.Add(tmr);
    clock.Add(tmrSecs);
    clock.Add(tmrFlash);
    out.SetRecordingSink(&sink);
  }
  template <class Game>
  void Wire(Game& game) {
    game.Texts = Words();
    // The tick lambdas hold the game by reference, so the returned game must outlive every later
    // clock.Advance.
    tmr.OnTick = [&game] { game.tmr_Timer(); };
    tmrSecs.OnTick = [&game] { game.tmrSecs_Timer(); };
    tmrFlash.OnTick = [&game] { game.tmrFlash_Timer(); };
  }
  std::unique_ptr<FretboardKnowledgeGame> Fretboard() {
    auto game = std::make_unique<FretboardKnowledgeGame>(
        tmr, tmrSecs, tmrFlash, [this] { ++beeps; }, draws.Source());
    Wire(*game);
    return game;
  }
  std::unique_ptr<PitchPerfectorGame> Pitch() {
    auto game = std::make_unique<PitchPerfectorGame>(
        tmr, tmrSecs, tmrFlash, [this] { ++beeps; }, draws.Source(),
        [this](const std::function<void(MidiOut&)>& send) { send(out); });
    Wire(*game);
    return game;
  }
};

// The index is the guess button's number, so "e" gives 7. A name not in kGuessNoteNames gives -1.
int IndexOfNote(const std::string& note) {
  for (int k = 0; k < 12; ++k) {
    if (kGuessNoteNames[static_cast<std::size_t>(k)] == note) return k;
  }
  return -1;
}
// The next button round the twelve, which is never the right one. Index 11 wraps to 0.
int WrongIndexFor(const std::string& note) { return (IndexOfNote(note) + 1) % 12; }

// A game with no statistics stored, its first question open.
void OpenQuestion(NoteNamingGame& game, std::string_view prefix) {
  // An empty store gives level 0 and a 10 s limit. Command1 goes to Ready, and Command4 opens the
  // first question.
  game.LoadStatistics(MemorySettingsStore(), prefix);
  game.Command1_Click();
  game.Command4_Click();
}

// Keys sit under "Fretloom4" and "Tools", and each is the prefix followed by the field's name
// (Category for the category). Saving "PP" touches no "FB" key, and non-ASCII text comes back as
// it was stored.
TEST(NoteGameStatistics, ReadFromAndWrittenToTheKeysOfEachGame) {
  MemorySettingsStore store;
  EXPECT_EQ(LoadNoteGameStatistics(store, "FB"), NoteGameStatistics{});
  NoteGameStatistics stats;
  stats.TotalRounds = "3";
  stats.SkillLevel = "42";
  stats.SkillCategory = "Anfänger";
  SaveNoteGameStatistics(store, "PP", stats);
  EXPECT_EQ(store.get("Fretloom4", "Tools", "PPTotalRounds", ""), "3");
  EXPECT_EQ(store.get("Fretloom4", "Tools", "PPSkillLevel", ""), "42");
  EXPECT_EQ(store.get("Fretloom4", "Tools", "PPCategory", ""), "Anfänger");
  EXPECT_FALSE(store.contains("Fretloom4", "Tools", "FBTotalRounds"));
  EXPECT_EQ(LoadNoteGameStatistics(store, "PP"), stats);
}

// The limit is 10000 − 9 × the whole level, with the level held to 0..1000. For example, 500 gives
// 10000 − 4500 = 5500, and 999.9 counts as 999, which gives 1009. 1500 counts as 1000, which gives
// 1000. A negative level or text that is not a number counts as 0.
TEST(NoteGameStatistics, TimeAllowedFollowsTheWholeSkillLevel) {
  const struct {
    const char* level;
    double ms;
  } cases[] = {{"0", 10000},    {"500", 5500},  {"999", 1009},  {"1000", 1000},
               {"999.9", 1009}, {"1500", 1000}, {"-20", 10000}, {"nonsense", 10000}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TimeAllowedMs(c.level), c.ms) << c.level;
}

TEST(NoteGameStatistics, FirstStartShowsTheDesignValues) {
  GameFixture f;
  auto game = f.Fretboard();
  MemorySettingsStore store;
  game->LoadStatistics(store, "FB");
  EXPECT_EQ(game->Statistics(), NoteGameStatistics{});
  EXPECT_EQ(game->AttemptAccuracy(), "0%");
  EXPECT_EQ(game->RoundSuccess(), "0%");
  EXPECT_EQ(game->TimeAllowed(), "10");
  EXPECT_EQ(game->Page(), NoteGamePage::Statistics);
}

// The stored category is kept even though level 650 would fall in another band. 650 gives 10000 −
// 5850 = 4150 ms, shown as "4.15".
TEST(NoteGameStatistics, TheStoredCategoryIsShownAsStored) {
  GameFixture f;
  auto game = f.Fretboard();
  MemorySettingsStore store;
  store.set("Fretloom4", "Tools", "FBSkillLevel", "650");
  store.set("Fretloom4", "Tools", "FBCategory", "Sehr gut");
  game->LoadStatistics(store, "FB");
  EXPECT_EQ(game->Statistics().SkillCategory, "Sehr gut");
  EXPECT_EQ(game->TimeAllowed(), "4.15");
}

// Plays a whole round with the given number of right answers first, then time-outs.
void PlayRound(NoteNamingGame& game, VirtualGameClock& clock, int right) {
  // Answers the first `right` questions with the current note's button. After that, only 500 ms
  // steps go by, and each 10 s time-out counts one wrong attempt until ten attempts end the round.
  game.Command1_Click();
  game.Command4_Click();
  for (int k = 0; k < right; ++k) game.cmdGuess_Click(IndexOfNote(game.CurrentNote()));
  while (game.Page() == NoteGamePage::Question) clock.Advance(500);
}

// These cases show the scoring. Seven or more right of ten wins. A win gives a 5-point bonus if
// the level is at most 995. Every round then adds −2 + Int(10 × won/rounds + right/attempts), and
// the result is held to 0..1000. For "two of three won": 300 + 5 + (−2 + Int(6.67 + 0.7)) = 310.
// The category is worked out again from the new level, so 99 is "Absolute Novice".
TEST(NoteGameScoring, ScoresTheRoundFromTheStatisticsBefore) {
  const struct {
    const char* name;
    NoteGameStatistics before;
    int right;
    NoteGameStatistics after;
    const char* accuracy;
    const char* success;
    const char* timeAllowed;
  } cases[] = {
      // 5 bonus, then -2 + Int(10 × 1/1 + 7/10) = +8.
      {"seven right wins",
       {},
       7,
       {"1", "7", "10", "3", "1", "0", "13", "Absolute Novice"},
       "70.00%",
       "100.00%",
       "9.955"},
      {"six right loses", {}, 6, {"1", "6", "10", "4", "0", "1", "0", "Absolute Novice"}, "60.00%", "0.00%", "10"},
      {"two of three won",
       {"2", "14", "20", "6", "1", "1", "300", "Average"},
       7,
       {"3", "21", "30", "9", "2", "1", "310", "Average"},
       "70.00%",
       "66.67%",
       "7.255"},
      {"995 gets the bonus and stops at 1000",
       {"10", "100", "100", "0", "10", "0", "995", "Phenomenal"},
       10,
       {"11", "110", "110", "0", "11", "0", "1000", "Phenomenal"},
       "100.00%",
       "100.00%",
       "1"},
      {"996 gets no bonus",
       {"10", "100", "100", "0", "10", "0", "996", "Phenomenal"},
       10,
       {"11", "110", "110", "0", "11", "0", "1000", "Phenomenal"},
       "100.00%",
       "100.00%",
       "1.036"},
      {"never won loses two",
       {"4", "0", "40", "40", "0", "4", "101", "Novice"},
       0,
       {"5", "0", "50", "50", "0", "5", "99", "Absolute Novice"},
       "0.00%",
       "0.00%",
       "9.091"},
      {"the level never goes below 0",
       {"4", "0", "40", "40", "0", "4", "1", "Absolute Novice"},
       0,
       {"5", "0", "50", "50", "0", "5", "0", "Absolute Novice"},
       "0.00%",
       "0.00%",
       "9.991"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    auto game = f.Fretboard();
    MemorySettingsStore store;
    SaveNoteGameStatistics(store, "FB", c.before);
    game->LoadStatistics(store, "FB");
    // Each round here builds a new fixture, store and game, so no case sees another's statistics.
    PlayRound(*game, f.clock, c.right);
    ASSERT_EQ(game->Page(), NoteGamePage::RoundOver);
    EXPECT_EQ(game->Statistics(), c.before) << "a round counts only once OK is pressed";
    game->Command5_Click();
    EXPECT_EQ(game->Page(), NoteGamePage::Statistics);
    EXPECT_EQ(game->Statistics(), c.after);
    EXPECT_EQ(game->AttemptAccuracy(), c.accuracy);
    // The time label reflects the level after the bonus but before the −2 + Int step. For example,
    // 0 + 5 = 5 gives 9955 ms, shown as "9.955", and 996 with no bonus shows 1036 ms.
    EXPECT_EQ(game->RoundSuccess(), c.success);
    // The label shows the level before the round's own change.
    EXPECT_EQ(game->TimeAllowed(), c.timeAllowed);
  }
}

// Category k covers levels 100k to 100k+99, so 450 is "Above Average" and 899 is "Professional".
// Level 1000 still gives the last category.
TEST(NoteGameScoring, CategoriesByBandsOfAHundred) {
  const NoteGameTexts words = Words();
  const struct {
    double level;
    const char* category;
  } cases[] = {{0, "Absolute Novice"}, {99, "Absolute Novice"}, {100, "Novice"},     {450, "Above Average"},
               {899, "Professional"},  {900, "Phenomenal"},     {1000, "Phenomenal"}};
  for (const auto& c : cases) EXPECT_EQ(SkillCategoryOf(c.level, words), c.category) << c.level;
}

// Each 10 s time-out counts a wrong attempt and beeps once. The tenth ends the round and switches
// the limit timer off.
TEST(NoteGameRound, TenTimeOutsEndTheRoundWithNothingRight) {
  GameFixture f;
  auto game = f.Fretboard();
  game->LoadStatistics(MemorySettingsStore(), "FB");
  game->Command1_Click();
  EXPECT_EQ(game->Page(), NoteGamePage::Ready);
  EXPECT_EQ(game->Title(), "What is this note?");
  EXPECT_EQ(f.tmr.Interval(), 10000);
  EXPECT_FALSE(f.tmr.Enabled());
  game->Command4_Click();
  EXPECT_EQ(game->Page(), NoteGamePage::Question);
  EXPECT_TRUE(f.tmr.Enabled());
  // Nine full limits mean nine time-outs, and the question is still open.
  f.clock.Advance(10000 * 9);
  EXPECT_EQ(game->AttemptCount(), 9);
  EXPECT_EQ(game->Page(), NoteGamePage::Question);
  f.clock.Advance(10000);
  EXPECT_EQ(game->Page(), NoteGamePage::RoundOver);
  EXPECT_FALSE(f.tmr.Enabled());
  EXPECT_EQ(game->WrongCount(), 10);
  EXPECT_EQ(game->RoundDoneText(), "You scored 0 out of 10 attempts.");
  EXPECT_EQ(f.beeps, 10);
  // Every button stays enabled: a time-out disables none.
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(game->GuessEnabled(k));
}

TEST(NoteGameRound, EachAnswerStartsTheFullTimeAgain) {
  GameFixture f;
  auto game = f.Fretboard();
  OpenQuestion(*game, "FB");
  f.clock.Advance(7000);
  // The wrong answer at 7000 ms restarts the limit, so the next time-out comes at 17000 ms, not
  // 10000.
  game->cmdGuess_Click(WrongIndexFor(game->CurrentNote()));
  EXPECT_EQ(game->Title(), "Wrong, try again.");
  f.clock.Advance(9999);
  EXPECT_EQ(game->AttemptCount(), 1) << "the limit runs from the answer, not from the question";
  f.clock.Advance(1);
  EXPECT_EQ(game->AttemptCount(), 2);
  EXPECT_EQ(game->Title().rfind("Time up, try again.", 0), 0u);
}

TEST(NoteGameRound, AWrongClickDisablesOnlyThatButtonUntilTheNextQuestion) {
  GameFixture f;
  // Both draws are 0, which gives fret 0 of string 0. That note is "e", on button 7.
  f.draws.values->assign({0.0, 0.0});  // fret 0 of string 0: e
  auto game = f.Fretboard();
  OpenQuestion(*game, "FB");
  ASSERT_EQ(game->CurrentNote(), "e");
  game->cmdGuess_Click(0);
  game->cmdGuess_Click(3);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(game->GuessEnabled(k), k != 0 && k != 3) << k;
  EXPECT_EQ(game->CurrentNote(), "e") << "a wrong answer keeps the question";
  // Button 0 is disabled now, so this click counts as nothing.
  game->cmdGuess_Click(0);
  EXPECT_EQ(game->AttemptCount(), 2) << "a disabled button is no answer";
  game->cmdGuess_Click(7);
  EXPECT_EQ(game->CorrectCount(), 1);
  EXPECT_EQ(game->Title(), "Correct! What is this note?");
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(game->GuessEnabled(k)) << k;
}

// Level 999 gives a 1009 ms limit. The countdown starts at 1 whole second and keeps ticking on its
// own 1000 ms timer.
TEST(NoteGameRound, TheCountdownShowsTheWholeSecondsAndGoesOnBelowZero) {
  GameFixture f;
  auto game = f.Fretboard();
  MemorySettingsStore store;
  store.set("Fretloom4", "Tools", "FBSkillLevel", "999");
  game->LoadStatistics(store, "FB");
  EXPECT_EQ(game->TimeAllowed(), "1.009");
  game->Command1_Click();
  game->Command4_Click();
  EXPECT_EQ(game->SecondsLeft(), 1);
  // The attempt's limit (1009 ms) passes after the first countdown tick, which shows 1.
  f.clock.Advance(1000);
  EXPECT_EQ(game->Title(), "What is this note? (1)");
  // The round ends; the countdown ticks on behind the panel.
  while (game->Page() == NoteGamePage::Question) f.clock.Advance(100);
  const int before = game->SecondsLeft();
  f.clock.Advance(5000);
  EXPECT_EQ(game->SecondsLeft(), before - 5);
  EXPECT_LT(game->SecondsLeft(), 0);
}

// A right answer blinks green with no beep, and a wrong one blinks red and beeps; beeps is a
// running total. Twelve 50 ms steps alternate between the colour and black, then tmrFlash stops.
TEST(NoteGameRound, TheTitleBlinksSixTimesInTheAnswersColour) {
  GameFixture f;
  f.draws.values->assign({0.0, 0.0});
  auto game = f.Fretboard();
  OpenQuestion(*game, "FB");
  for (const auto& [index, colour, beeps] :
       {std::tuple{7, NoteNamingGame::kFlashGreen, 0}, std::tuple{0, NoteNamingGame::kFlashRed, 1}}) {
    game->cmdGuess_Click(index);
    EXPECT_EQ(f.beeps, beeps);
    std::vector<Colour> seen;
    for (int step = 0; step < 12; ++step) {
      f.clock.Advance(50);
      seen.push_back(game->TitleColour());
    }
    const Colour k = NoteNamingGame::kTitleBlack;
    EXPECT_EQ(seen, (std::vector<Colour>{colour, k, colour, k, colour, k, colour, k, colour, k, colour, k}));
    EXPECT_FALSE(f.tmrFlash.Enabled());
  }
}

// Before Command1 and on the Ready page, guesses neither count nor beep.
TEST(NoteGameRound, ClicksOutsideAQuestionAreNoAnswers) {
  GameFixture f;
  auto game = f.Fretboard();
  game->LoadStatistics(MemorySettingsStore(), "FB");
  game->cmdGuess_Click(0);
  game->Command1_Click();
  game->cmdGuess_Click(0);
  EXPECT_EQ(game->AttemptCount(), 0);
  EXPECT_EQ(f.beeps, 0);
}

// The open strings 0 to 5 are 64, 59, 55, 50, 45 and 40, and each fret adds 1. For example, string
// 2 at fret 18 is 55 + 18 = 73, "c#".
TEST(FretboardQuestion, NamesTheNoteAtEachPlace) {
  const struct {
    int string, fret;
    const char* note;
    int pitch;
  } cases[] = {{0, 0, "e", 64}, {1, 1, "c", 60},   {2, 18, "c#", 73}, {4, 12, "a", 57},
               {5, 5, "a", 45}, {5, 18, "a#", 58}, {3, 7, "a", 57}};
  for (const auto& c : cases) {
    const FretboardPlace place{c.fret, c.string};
    EXPECT_EQ(NoteNameAt(place), c.note) << c.string << "/" << c.fret;
    EXPECT_EQ(PitchAt(place), c.pitch) << c.string << "/" << c.fret;
  }
}

// The fret is the draw × 18 and the string is the draw × 5, each rounded half to even. So 0.03 ×
// 18 = 0.54 gives 1, 0.1 × 5 = 0.5 gives 0, and 0.3 × 5 = 1.5 gives 2.
TEST(FretboardQuestion, DrawsRoundHalvesToEven) {
  const struct {
    double fretDraw, stringDraw;
    FretboardPlace place;
  } cases[] = {{0.99, 0.0, {18, 0}}, {0.02, 0.0, {0, 0}}, {0.03, 0.0, {1, 0}},
               {0.0, 0.1, {0, 0}},   {0.0, 0.3, {0, 2}},  {0.0, 0.9999, {0, 5}}};
  for (const auto& c : cases) {
    Draws draws;
    draws.values->assign({c.fretDraw, c.stringDraw});
    EXPECT_EQ(DrawFretboardPlace(draws.Source()), c.place) << c.fretDraw << " " << c.stringDraw;
  }
}

// The marker's left edge is 60 + 245 × fret and its top is 180 × string. The marker is 90 wide and
// 20 high, so fret 18 gives 4470 and string 5 gives 900.
TEST(FretboardQuestion, TheMarkerStandsOnItsStringAndFret) {
  EXPECT_EQ(MarkerAt({18, 5}), (FretboardMarker{4470, 900, 4560, 920}));
  EXPECT_EQ(MarkerAt({0, 0}), (FretboardMarker{60, 0, 150, 20}));
}

// Even the round's final answer draws a new place, here fret 18 of string 5.
TEST(FretboardQuestion, ATenthRightAnswerStillDrawsAPlaceBehindThePanel) {
  GameFixture f;
  f.draws.values->assign({0.0, 0.0});
  auto game = f.Fretboard();
  OpenQuestion(*game, "FB");
  for (int k = 0; k < 9; ++k) game->cmdGuess_Click(7);
  f.draws.values->assign({0.99, 0.99});
  game->cmdGuess_Click(7);
  EXPECT_EQ(game->Page(), NoteGamePage::RoundOver);
  EXPECT_EQ(game->Place(), (FretboardPlace{18, 5}));
  EXPECT_EQ(game->RoundDoneText(), "You scored 10 out of 10 attempts.");
}

// The note-ons with a velocity.
std::vector<MidiShortMessage> NoteOns(const RecordingMidiSink& sink) {
  std::vector<MidiShortMessage> ons;
  for (const MidiShortMessage& m : sink.Messages()) {
    if ((m.Status & 0xF0) == 0x90 && m.Data2 > 0) ons.push_back(m);
  }
  return ons;
}

TEST(PitchQuestion, EndsItsOwnNoteThenPlaysTheNextOnChannelOne) {
  GameFixture f;
  // 1/3 × 18 = 6 and 0.5 × 5 = 2.5, which rounds to 2. String 2 is 55, so 55 + 6 = 61.
  f.draws.values->assign({1.0 / 3, 0.5, 0.0, 0.0});  // fret 6 of string 2: 61, c#; then 64, e
  auto game = f.Pitch();
  OpenQuestion(*game, "PP");
  EXPECT_EQ(game->CurrentPitch(), 61);
  EXPECT_EQ(game->CurrentNote(), "c#");
  // Nothing of the game sounds yet: the note alone, and no channel silenced as a whole (that would
  // cut a song playing meanwhile).
  EXPECT_EQ(f.sink.Messages(), (std::vector<MidiShortMessage>{{0x90, 61, 127}}));
  f.sink.Clear();
  game->cmdGuess_Click(4);  // c#: right, the next question
  EXPECT_EQ(game->CurrentPitch(), 64);
  // The old note ends with a velocity-0 note-on before the new one sounds.
  EXPECT_EQ(f.sink.Messages(), (std::vector<MidiShortMessage>{{0x90, 61, 0}, {0x90, 64, 127}}));
}

TEST(PitchQuestion, PlayItAgainSendsTheNoteOnTopOfItself) {
  GameFixture f;
  f.draws.values->assign({0.0, 0.0});
  auto game = f.Pitch();
  // This press comes before any question, so there is nothing to play.
  game->Command2_Click();
  EXPECT_TRUE(f.sink.Messages().empty()) << "nothing chosen yet: no note";
  f.sink.Clear();
  OpenQuestion(*game, "PP");
  f.sink.Clear();
  game->Command2_Click();
  game->Command2_Click();
  EXPECT_EQ(f.sink.Messages(), (std::vector<MidiShortMessage>{{0x90, 64, 127}, {0x90, 64, 127}}));
}

TEST(PitchQuestion, NoNoteFollowsTheTenthRightAnswer) {
  GameFixture f;
  f.draws.values->assign({0.0, 0.0});
  auto game = f.Pitch();
  OpenQuestion(*game, "PP");
  for (int k = 0; k < 9; ++k) game->cmdGuess_Click(7);
  // The first question plus nine right answers make ten notes played.
  EXPECT_EQ(NoteOns(f.sink).size(), 10u);
  f.sink.Clear();
  game->cmdGuess_Click(7);
  EXPECT_EQ(game->Page(), NoteGamePage::RoundOver);
  EXPECT_EQ(f.sink.Messages(), (std::vector<MidiShortMessage>{{0x90, 64, 0}})) << "the round's end ends the note";
  // A wrong answer or a time-out plays nothing either.
  f.sink.Clear();
  // A new round's first note is played and then cleared, so only what follows the wrong answer and
  // the time-out is checked.
  game->Command5_Click();
  game->Command1_Click();
  game->Command4_Click();
  f.sink.Clear();
  game->cmdGuess_Click(0);
  f.clock.Advance(10000);
  EXPECT_TRUE(f.sink.Messages().empty());
}

}  // namespace
}  // namespace fl
