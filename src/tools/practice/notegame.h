#pragma once
// The note-naming games: rounds of ten questions against a time limit, answered with twelve note
// buttons, blinking feedback in the title line, a countdown of seconds, and lasting statistics with
// a skill level from 0 to 1000 and its named category.
//
// NoteNamingGame is the engine both windows run; a game adds its question (NextQuestion): the
// fretboard-knowledge trainer marks a place on a fretboard, the pitch game plays a note. The engine
// holds what the window shows (the page, the title, the buttons, the statistics captions); the
// window calls the handlers and then shows that state.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "render/colourscheme.h"
#include "platform/midiout.h"
#include "platform/settingsstore.h"
#include "playback/midicommands.h"

namespace fl {

// An ordinary window timer: enabling a running timer changes nothing; only disabling and enabling
// again starts its interval afresh. Setting the interval of a running timer starts it afresh too.
class GameTimer {
 public:
  virtual ~GameTimer() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::int32_t Interval() const = 0;
  virtual void SetInterval(std::int32_t ms) = 0;
};

// Numbers from 0 up to, but not including, 1.
using GameRandom = std::function<double()>;
// A random source seeded from the clock.
GameRandom ClockSeededRandom();

// The answers by button index: "a", "a#", "b", ... "g#"; only sharps.
inline constexpr std::array<std::string_view, 12> kGuessNoteNames = {"a",  "a#", "b", "c",  "c#", "d",
                                                                     "d#", "e",  "f", "f#", "g",  "g#"};
inline constexpr std::array<std::string_view, 12> kGuessCaptions = {"A",  "A#", "B", "C",  "C#", "D",
                                                                    "D#", "E",  "F", "F#", "G",  "G#"};

// The eight statistics as their labels show them (text, as stored); the order of the registry keys.
struct NoteGameStatistics {
  std::string TotalRounds = "0";
  std::string CorrectAttempts = "0";
  std::string TotalAttempts = "0";
  std::string FailedAttempts = "0";
  std::string RoundsWon = "0";
  std::string RoundsLost = "0";
  std::string SkillLevel = "0";
  std::string SkillCategory = "Absolute Novice";
  bool operator==(const NoteGameStatistics&) const = default;
};

// The statistics of a game from section Tools of the program's settings; prefix "FB" (fretboard) or
// "PP" (pitch). A missing key reads as its default.
NoteGameStatistics LoadNoteGameStatistics(const SettingsStore& store, std::string_view prefix);
void SaveNoteGameStatistics(SettingsStore& store, std::string_view prefix, const NoteGameStatistics& stats);

// A statistic read as a number: a text that is not a number (the game never stores one) counts as 0.
double StatisticValue(const std::string& caption);

// The time allowed for one attempt at a skill level (its whole part): 10000 ms at level 0 down to
// 1000 ms at level 1000.
double TimeAllowedMs(const std::string& SkillLevel);

// The words of the game's messages, from the window's language texts.
struct NoteGameTexts {
  // Absolute novice to phenomenal, lowest first.
  std::array<std::string, 10> Categories;
  std::string CorrectWhatIsThis, WrongTryAgain, TimeUpTryAgain, YouScored;
  std::string ResultWord1, ResultWord2;  // before and after the number of attempts
  std::string WhatIsThisNote;
};

// The category of a level 0 to 1000, by bands of 100 (900 to 1000 the last).
const std::string& SkillCategoryOf(double level, const NoteGameTexts& texts);

enum class NoteGamePage {
  Statistics,  // the statistics frame
  Ready,       // the training frame under the ready panel
  Question,    // a question open
  RoundOver,   // the training frame under the round-over panel
};

class NoteNamingGame {
 public:
  // Colours of the title: black at rest, green after a right answer, red after a wrong one.
  static constexpr Colour kTitleBlack = 0x000000;
  static constexpr Colour kFlashGreen = 65280;
  static constexpr Colour kFlashRed = 255;
  static constexpr int kAttemptsPerRound = 10;
  static constexpr int kWinMark = 7;

  // tmr: the time limit of an attempt; tmrSecs: the countdown, 1000 ms; tmrFlash: the blink, 50 ms.
  // beep sounds the system beep.
  NoteNamingGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash, std::function<void()> beep);
  virtual ~NoteNamingGame() = default;
  NoteNamingGame(const NoteNamingGame&) = delete;
  NoteNamingGame& operator=(const NoteNamingGame&) = delete;

  NoteGameTexts Texts;

  // Form_Load after the language: the statistics from the store; Form_Unload: back to it.
  void LoadStatistics(const SettingsStore& store, std::string_view prefix);
  void SaveStatistics(SettingsStore& store, std::string_view prefix) const;

  void Command1_Click();  // Start on the statistics frame
  void Command4_Click();  // Start on the ready panel
  void cmdGuess_Click(int Index);
  void tmr_Timer();
  void Command5_Click();  // OK on the round-over panel
  void tmrSecs_Timer();
  void tmrFlash_Timer();
  // Ends whatever the game still sounds: at the end of a round, and when the window closes.
  virtual void Silence() {}

  // What the window shows.
  NoteGamePage Page() const { return page_; }
  const NoteGameStatistics& Statistics() const { return stats_; }
  const std::string& AttemptAccuracy() const { return attemptAccuracy_; }
  const std::string& RoundSuccess() const { return roundSuccess_; }
  const std::string& TimeAllowed() const { return timeAllowed_; }
  const std::string& Title() const { return title_; }
  Colour TitleColour() const { return titleColour_; }
  bool GuessEnabled(int Index) const;
  const std::string& RoundDoneText() const { return roundDone_; }

  // The round.
  const std::string& CurrentNote() const { return CurrentNote_; }
  int AttemptCount() const { return AttemptCount_; }
  int CorrectCount() const { return CorrectCount_; }
  int WrongCount() const { return WrongCount_; }
  int SecondsLeft() const { return SecondsLeft_; }
  int FlashStep() const { return FlashStep_; }

 protected:
  // Asks the next question: EnableGuessButtons first, then the game's own question.
  virtual void NextQuestion() = 0;
  void EnableGuessButtons();
  void SetCurrentNote(std::string_view note) { CurrentNote_ = std::string(note); }

 private:
  void RefreshRates();
  void PrepareRound();
  void CorrectGuess();
  void WrongGuess(bool TimeUp);
  void RestartAttemptTimers();
  void FlashCorrect();
  void FlashWrong();
  void ShowRoundOver();
  void ScoreRound();
  void SetTitle(std::string text) { title_ = std::move(text); }

  GameTimer& tmr_;
  GameTimer& tmrSecs_;
  GameTimer& tmrFlash_;
  std::function<void()> beep_;

  NoteGamePage page_ = NoteGamePage::Statistics;
  NoteGameStatistics stats_;
  std::string attemptAccuracy_ = "0%";
  std::string roundSuccess_ = "0%";
  std::string timeAllowed_ = "0";
  std::string title_;
  Colour titleColour_ = kTitleBlack;
  std::array<bool, 12> guessEnabled_{};
  std::string roundDone_;

  std::string CurrentNote_;
  int AttemptCount_ = 0;
  int CorrectCount_ = 0;
  int WrongCount_ = 0;
  Colour FlashColour_ = kTitleBlack;
  int FlashStep_ = 0;
  std::string TitleText_;
  std::int16_t SecondsLeft_ = 0;
};

// A place on the fretboard of six strings in standard tuning: string 0 the high E at the top, 5
// the low E; fret 0 the open string, up to 18.
struct FretboardPlace {
  int Fret = 0;
  int String = 0;
  bool operator==(const FretboardPlace&) const = default;
};

// Two draws: the fret is the first times 18, the string the second times 5, each rounded to the
// nearest whole number, halves to the even one (so the end values come up half as often).
FretboardPlace DrawFretboardPlace(const GameRandom& random);
// The answer for a place: the string's open note moved up by the fret, by name.
std::string_view NoteNameAt(const FretboardPlace& place);
// The MIDI note of a place: 64, 59, 55, 50, 45, 40 for the open strings, plus the fret.
int PitchAt(const FretboardPlace& place);

// The marker on the board, in twips inside the board: the circle's corner and its "?" label.
struct FretboardMarker {
  int ShapeLeft = 0, ShapeTop = 0;
  int LabelLeft = 0, LabelTop = 0;
  bool operator==(const FretboardMarker&) const = default;
};
FretboardMarker MarkerAt(const FretboardPlace& place);

// frmFretboardKnowledge: each question marks a place on the board; after the tenth right answer a
// new place is still drawn behind the round-over panel.
class FretboardKnowledgeGame : public NoteNamingGame {
 public:
  FretboardKnowledgeGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash, std::function<void()> beep,
                         GameRandom random);
  const FretboardPlace& Place() const { return place_; }
  FretboardMarker Marker() const { return MarkerAt(place_); }

 protected:
  void NextQuestion() override;

 private:
  GameRandom random_;
  FretboardPlace place_;
};

// Runs a piece of sending with the program's MIDI output.
using GameMidiSend = std::function<void(const std::function<void(MidiOut&)>&)>;

// frmPitchPerfector: each question ends the game's notes still sounding (its own, not every channel,
// so a song that plays meanwhile keeps its sound) and plays the note of a place on channel 0 at
// velocity 127, without a program change; no question follows the tenth right answer. The round's
// end and the window's close end the game's notes too.
class PitchPerfectorGame : public NoteNamingGame {
 public:
  PitchPerfectorGame(GameTimer& tmr, GameTimer& tmrSecs, GameTimer& tmrFlash, std::function<void()> beep,
                     GameRandom random, GameMidiSend send);
  // "Play It Again": the note once more, on top of whatever still sounds (nothing before the first).
  void Command2_Click();
  int CurrentPitch() const { return CurrentPitch_; }
  void Silence() override;

 protected:
  void NextQuestion() override;

 private:
  GameRandom random_;
  GameMidiSend send_;
  std::int16_t CurrentPitch_ = 0;
  HeldNotes held_;
};

}  // namespace fl
