/*
 * Drives two timed note-naming drills. NoteNamingGame holds the round: button handlers move it
 * through the Statistics, Ready, Question and RoundOver pages, and each answer or timeout counts
 * an attempt until kAttemptsPerRound. ScoreRound then folds the result into text statistics that
 * load and save under a settings prefix. The skill level sets both the time per attempt and the
 * category. Subclasses supply NextQuestion: FretboardKnowledgeGame draws a fret and string and
 * names the note there, and PitchPerfectorGame also plays that pitch through its MIDI callback.
 */
#include "tools/practice/notegame.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "document/numbers.h"
#include "document/songlists.h"
#include "mainwindow/core/options.h"
#include "playback/midicommands.h"

namespace fl {
namespace notegame_detail {

// Format(value, "##0.00") and a "%" sign: always two decimals and '.', whatever the locale.
std::string PercentText(double value) {
  char buffer[64];
  // Example: 66.6667 gives "66.67%"; a value too long for the buffer falls back to "0%".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "0%";
  return std::string(buffer, end) + "%";
}

// The runtime's text of a number: the shortest that reads back as the value (10, 5.5, 1.009).
std::string ShortNumberText(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back exactly; FormatNumber
  // is used only if that fails.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : FormatNumber(value);
}

// Rounds in the current rounding mode, halves to even by default: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEvenToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

// Both tables are per string from index 0: a note index into kGuessNoteNames for the open string
// here, and its open pitch below. Each grows by one per fret.
constexpr std::array<int, 6> kOpenNoteIndex = {7, 2, 10, 5, 0, 7};
constexpr std::array<int, 6> kOpenPitch = {64, 59, 55, 50, 45, 40};

}  // namespace notegame_detail

using namespace notegame_detail;

GameRandom ClockSeededRandom() {
  // One generator seeded once from the clock and the system's entropy: drawing the fret and the
  // string from two seedings in the same clock tick would tie them to each other.
  auto engine = std::make_shared<std::mt19937_64>(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(std::random_device{}()) << 32));
  // The shared_ptr lets every copy of the returned function draw from the same engine; each call
  // gives a value in [0, 1).
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

NoteGameStatistics LoadNoteGameStatistics(const SettingsStore& store, std::string_view prefix) {
  NoteGameStatistics stats;
  // The pointer order must match kStatisticsKeys entry by entry. Each key is the prefix plus the
  // entry's key, with that entry's Reset value as the default.
  std::string* fields[8] = {&stats.TotalRounds, &stats.CorrectAttempts, &stats.TotalAttempts, &stats.FailedAttempts,
                            &stats.RoundsWon,   &stats.RoundsLost,      &stats.SkillLevel,    &stats.SkillCategory};
  for (std::size_t k = 0; k < kStatisticsKeys.size(); ++k) {
    *fields[k] = store.get(kSettingsApplication, kToolsSection,
                           std::string(prefix) + std::string(kStatisticsKeys[k].Key), kStatisticsKeys[k].Reset);
  }
  return stats;
}

void SaveNoteGameStatistics(SettingsStore& store, std::string_view prefix, const NoteGameStatistics& stats) {
  // The order is the same as in loading, so a saved field reads back into the same member.
  const std::string* fields[8] = {&stats.TotalRounds,    &stats.CorrectAttempts, &stats.TotalAttempts,
                                  &stats.FailedAttempts, &stats.RoundsWon,       &stats.RoundsLost,
                                  &stats.SkillLevel,     &stats.SkillCategory};
  for (std::size_t k = 0; k < kStatisticsKeys.size(); ++k) {
    store.set(kSettingsApplication, kToolsSection, std::string(prefix) + std::string(kStatisticsKeys[k].Key),
              *fields[k]);
  }
}

double StatisticValue(const std::string& caption) {
  const std::optional<double> value = ParseNumber(caption);
  // Text that is not a number counts as 0, so a damaged statistic starts over from nothing.
  return value ? *value : 0.0;
}

double TimeAllowedMs(const std::string& SkillLevel) {
  // Only the whole part of the level counts. Example: level 500 gives x = 5500 and 5500 ms, level
  // 0 gives 10000 ms, and level 1000 or more gives 1000 ms.
  double x = std::floor(StatisticValue(SkillLevel)) / 1000.0 * 9000.0 + 1000.0;
  if (x < 1000) x = 1000;
  if (x > 10000) x = 10000;
  return 11000 - x;
}

const std::string& SkillCategoryOf(double level, const NoteGameTexts& texts) {
  // Needs at least one category. Band b covers levels from b × 100 upward; with five categories,
  // 250 gives Categories[2] and 420 gives Categories[4].
  for (std::size_t band = texts.Categories.size() - 1; band > 0; --band) {
    if (level >= static_cast<double>(band) * 100.0) return texts.Categories[band];
  }
  return texts.Categories[0];
}

NoteNamingGame::NoteNamingGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash, std::function<void()> beep)
    : tmr_(tmr), tmrSecs_(tmrSecs), tmrFlash_(tmrFlash), beep_(std::move(beep)) {
  guessEnabled_.fill(true);
}

void NoteNamingGame::LoadStatistics(const SettingsStore& store, std::string_view prefix) {
  // The category is shown as it was stored, in the language of its round; the next scored round
  // names it afresh.
  stats_ = LoadNoteGameStatistics(store, prefix);
  RefreshRates();
}

void NoteNamingGame::SaveStatistics(SettingsStore& store, std::string_view prefix) const {
  SaveNoteGameStatistics(store, prefix, stats_);
}

bool NoteNamingGame::GuessEnabled(int Index) const {
  return Index >= 0 && Index < 12 && guessEnabled_[static_cast<std::size_t>(Index)];
}

void NoteNamingGame::RefreshRates() {
  const double totalAttempts = StatisticValue(stats_.TotalAttempts);
  // A zero total leaves the previous text in place instead of dividing by zero.
  if (totalAttempts != 0) attemptAccuracy_ = PercentText(StatisticValue(stats_.CorrectAttempts) / totalAttempts * 100);
  const double totalRounds = StatisticValue(stats_.TotalRounds);
  if (totalRounds != 0) roundSuccess_ = PercentText(StatisticValue(stats_.RoundsWon) / totalRounds * 100);
  // Example: 5500 ms gives 5.5 seconds, shown as "5.5".
  const double seconds = std::floor(TimeAllowedMs(stats_.SkillLevel)) / 1000;
  timeAllowed_ = seconds < 1 ? "1" : ShortNumberText(seconds);
}

void NoteNamingGame::Command1_Click() {
  if (page_ != NoteGamePage::Statistics) return;
  // The attempt timer's interval is fixed once per round, from the level at the round's start.
  tmr_.SetInterval(static_cast<std::int32_t>(TimeAllowedMs(stats_.SkillLevel)));
  PrepareRound();
}

// Clears the counts for a new round; the first note waits for Command4.
void NoteNamingGame::PrepareRound() {
  page_ = NoteGamePage::Ready;
  SetTitle(Texts.WhatIsThisNote);
  AttemptCount_ = 0;
  CorrectCount_ = 0;
  WrongCount_ = 0;
}

void NoteNamingGame::Command4_Click() {
  if (page_ != NoteGamePage::Ready) return;
  // The first note is drawn before the page opens for answers.
  NextQuestion();
  page_ = NoteGamePage::Question;
  TitleText_ = Texts.WhatIsThisNote;
  tmr_.SetEnabled(true);
  tmrSecs_.SetEnabled(true);
  // The countdown takes the whole seconds of timeAllowed_, so "5.5" gives 5.
  SecondsLeft_ = static_cast<std::int16_t>(std::floor(StatisticValue(timeAllowed_)));
}

void NoteNamingGame::cmdGuess_Click(int Index) {
  // The buttons lie under the panels outside a question; a click that still gets there is no answer.
  if (page_ != NoteGamePage::Question || !GuessEnabled(Index)) return;
  if (CurrentNote_ == kGuessNoteNames[static_cast<std::size_t>(Index)]) {
    CorrectGuess();
  } else {
    // Disabling the wrong button stops a second click on it for the same note; the next
    // NextQuestion enables all of them again.
    guessEnabled_[static_cast<std::size_t>(Index)] = false;
    WrongGuess(false);
  }
}

void NoteNamingGame::tmr_Timer() {
  if (page_ != NoteGamePage::Question) return;
  // A timeout counts as a wrong attempt but keeps the same note.
  WrongGuess(true);
}

void NoteNamingGame::RestartAttemptTimers() {
  tmr_.SetEnabled(false);
  tmr_.SetEnabled(true);
  tmrSecs_.SetEnabled(true);
  // Every attempt, whether answered or timed out, restarts the countdown from the full seconds.
  SecondsLeft_ = static_cast<std::int16_t>(std::floor(StatisticValue(timeAllowed_)));
}

void NoteNamingGame::CorrectGuess() {
  ++AttemptCount_;
  SetTitle(Texts.CorrectWhatIsThis);
  TitleText_ = title_;
  FlashCorrect();
  RestartAttemptTimers();
  // The next note is drawn after AttemptCount_ has grown, so NextQuestion can tell when the
  // round's last attempt has been made.
  NextQuestion();
  ++CorrectCount_;
  if (AttemptCount_ == kAttemptsPerRound) ShowRoundOver();
}

// A wrong or late answer keeps the current note, along with any buttons already disabled for it.
void NoteNamingGame::WrongGuess(bool TimeUp) {
  ++AttemptCount_;
  SetTitle(TimeUp ? Texts.TimeUpTryAgain : Texts.WrongTryAgain);
  TitleText_ = title_;
  FlashWrong();
  RestartAttemptTimers();
  ++WrongCount_;
  if (AttemptCount_ == kAttemptsPerRound) ShowRoundOver();
}

void NoteNamingGame::EnableGuessButtons() { guessEnabled_.fill(true); }

void NoteNamingGame::FlashCorrect() {
  FlashColour_ = kFlashGreen;
  FlashStep_ = 0;
  tmrFlash_.SetEnabled(true);
}

void NoteNamingGame::FlashWrong() {
  FlashColour_ = kFlashRed;
  FlashStep_ = 0;
  if (beep_) beep_();
  tmrFlash_.SetEnabled(true);
}

void NoteNamingGame::tmrFlash_Timer() {
  // Six coloured and five black phases of one tick each; the tick after the last phase ends the
  // blink, so that the sixth colour is seen as long as the others.
  if (FlashStep_ >= 11) {
    tmrFlash_.SetEnabled(false);
    titleColour_ = kTitleBlack;
    return;
  }
  titleColour_ = FlashStep_ % 2 == 0 ? FlashColour_ : kTitleBlack;
  ++FlashStep_;
}

void NoteNamingGame::tmrSecs_Timer() {
  // The count is shown before it is lowered, so the first tick shows the full seconds.
  SetTitle(TitleText_ + " (" + std::to_string(SecondsLeft_) + ")");
  // The countdown never stops; below the smallest count it stays there rather than wrap round.
  if (SecondsLeft_ > std::numeric_limits<std::int16_t>::min()) --SecondsLeft_;
}

void NoteNamingGame::ShowRoundOver() {
  // Only the attempt timer stops here; the countdown and any running blink carry on.
  tmr_.SetEnabled(false);
  Silence();
  page_ = NoteGamePage::RoundOver;
  roundDone_ = Texts.YouScored + " " + std::to_string(CorrectCount_) + " " + Texts.ResultWord1 + " " +
               std::to_string(AttemptCount_) + " " + Texts.ResultWord2;
}

void NoteNamingGame::Command5_Click() {
  if (page_ != NoteGamePage::RoundOver) return;
  ScoreRound();
  // Scoring happens on leaving the result page, once per round.
  page_ = NoteGamePage::Statistics;
}

void NoteNamingGame::ScoreRound() {
  const auto value = [](const std::string& s) { return StatisticValue(s); };
  const auto set = [](std::string& s, double v) { s = FormatNumber(v); };
  set(stats_.TotalRounds, value(stats_.TotalRounds) + 1);
  set(stats_.CorrectAttempts, value(stats_.CorrectAttempts) + CorrectCount_);
  set(stats_.TotalAttempts, value(stats_.TotalAttempts) + kAttemptsPerRound);
  set(stats_.FailedAttempts, value(stats_.FailedAttempts) + (kAttemptsPerRound - CorrectCount_));
  // Reaching kWinMark correct answers wins the round; a win also adds 5 to the level while it is
  // below 996.
  if (CorrectCount_ < kWinMark) {
    set(stats_.RoundsLost, value(stats_.RoundsLost) + 1);
  } else {
    set(stats_.RoundsWon, value(stats_.RoundsWon) + 1);
    if (value(stats_.SkillLevel) < 996) set(stats_.SkillLevel, value(stats_.SkillLevel) + 5);
  }
  // The time allowed shown is that of the level before the round's own change below.
  RefreshRates();
  // Example: level 100, 3 of 10 rounds won and 70 of 100 attempts correct give 100 - 2 + floor(3 +
  // 0.7) = 101.
  double level = value(stats_.SkillLevel) - 2 +
                 std::floor(10 * value(stats_.RoundsWon) / value(stats_.TotalRounds) +
                            value(stats_.CorrectAttempts) / value(stats_.TotalAttempts));
  if (!(level >= 0)) level = 0;  // also a level that stored nonsense made no number
  // The result is clamped to 0 to 1000 before it is stored and named.
  if (level > 1000) level = 1000;
  set(stats_.SkillLevel, level);
  // The category is named in the language of the current texts.
  stats_.SkillCategory = SkillCategoryOf(level, Texts);
}

FretboardPlace DrawFretboardPlace(const GameRandom& random) {
  FretboardPlace place;
  // Each draw rounds to the nearest whole number, halves to even: r = 0.5 gives fret 9. Frets run
  // from 0 to 18 and strings from 0 to 5.
  place.Fret = RoundHalfEvenToInt(random() * 18);
  place.String = RoundHalfEvenToInt(random() * 5);
  return place;
}

std::string_view NoteNameAt(const FretboardPlace& place) {
  // Example: string 0 at fret 3 gives (7 + 3) % 12 = 10; fret 18 on string 2 gives 28 % 12 = 4.
  const int index = (kOpenNoteIndex[static_cast<std::size_t>(place.String)] + place.Fret) % 12;
  return kGuessNoteNames[static_cast<std::size_t>(index)];
}

// Example: string 0 at fret 3 gives 64 + 3 = 67.
int PitchAt(const FretboardPlace& place) { return kOpenPitch[static_cast<std::size_t>(place.String)] + place.Fret; }

FretboardMarker MarkerAt(const FretboardPlace& place) {
  FretboardMarker m;
  // Shapes step 245 per fret from 60 and 180 per string, with the label 90 to the right and 20
  // below. Example: fret 2 on string 1 puts the shape at 550, 180 and the label at 640, 200.
  m.ShapeLeft = place.Fret * 245 + 60;
  m.ShapeTop = place.String * 180;
  m.LabelLeft = m.ShapeLeft + 90;
  m.LabelTop = m.ShapeTop + 20;
  return m;
}

FretboardKnowledgeGame::FretboardKnowledgeGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash,
                                               std::function<void()> beep, GameRandom random)
    : NoteNamingGame(tmr, tmrSecs, tmrFlash, std::move(beep)), random_(std::move(random)) {}

void FretboardKnowledgeGame::NextQuestion() {
  // Buttons disabled by wrong answers are enabled again for the new place.
  EnableGuessButtons();
  place_ = DrawFretboardPlace(random_);
  SetCurrentNote(NoteNameAt(place_));
}

PitchPerfectorGame::PitchPerfectorGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash,
                                       std::function<void()> beep, GameRandom random, GameMidiSend send)
    : NoteNamingGame(tmr, tmrSecs, tmrFlash, std::move(beep)), random_(std::move(random)), send_(std::move(send)) {}

void PitchPerfectorGame::NextQuestion() {
  EnableGuessButtons();
  // After the round's last attempt, no note is drawn or played.
  if (AttemptCount() == kAttemptsPerRound) return;
  const FretboardPlace place = DrawFretboardPlace(random_);
  SetCurrentNote(NoteNameAt(place));
  CurrentPitch_ = static_cast<std::int16_t>(PitchAt(place));
  const int pitch = CurrentPitch_;
  // Every note held_ tracks is released first, so only the new pitch sounds, on channel 0 at
  // velocity 127.
  send_([this, pitch](MidiOut& out) {
    held_.ReleaseAll(out);
    held_.On(out, 0, pitch, 127);
  });
}

void PitchPerfectorGame::Silence() {
  send_([this](MidiOut& out) { held_.ReleaseAll(out); });
}

void PitchPerfectorGame::Command2_Click() {
  // Before the first question there is no note to play again.
  if (CurrentPitch_ == 0) return;
  const int pitch = CurrentPitch_;
  // Plays the pitch again without releasing the one already held.
  send_([this, pitch](MidiOut& out) { held_.On(out, 0, pitch, 127); });
}

}  // namespace fl
