/*
 * Checks the Play Along settings, counts a pattern's notes and the rest that pads a pass, and
 * plays the exercise with two timers. Start sets the first position and arms tmrPlay. Each tmrPlay
 * tick skips cells outside the pattern without waiting, sounds one note and steps on. A tick that
 * ends a pass stops tmrPlay and arms tmrWait for the rest, and tmrWait's tick may shorten
 * NoteInterval before restarting tmrPlay. run_ is a copy of the settings taken at Start.
 */
#include "tools/scales/scalepractice.h"

#include <cmath>

#include "common/helpers.h"
#include "common/midinotes.h"
#include "common/numbertext.h"
#include "playback/midicommands.h"

namespace fl {

namespace {

constexpr PlayPreset kPresets[] = {{100, 300, 5, 4}, {200, 450, 8, 4}, {300, 550, 10, 2}, {500, 800, 15, 2}};
constexpr int kPracticeProgram = 25;  // General MIDI steel-string acoustic guitar, counted from 0
constexpr int kBarSlots[] = {4, 8, 16, 32, 64};

double ValueOf(const std::string& text) { return common::ParseNumber(text).value_or(0); }

}  // namespace

std::optional<PlayPreset> PresetOf(int index) {
  if (index < 1 || index > 4) return std::nullopt;
  return kPresets[index - 1];
}

bool ValidatePlaySettings(Prompter& ask, const frmScaleEditorMessages& texts, PracticeSettings& settings) {
  // Asks about one value; the box gets its default whatever the answer.
  const auto check = [&](std::string& box, double limit, const std::string& before, const char* fallback) {
    if (IsNumberAbove(box, limit)) return true;
    const PromptAnswer a =
        ask.message(before + box + texts.str_Invalid2, texts.str_Error, PromptButtons::YesNo, PromptIcon::Question);
    // The fallback is written whatever the answer, so a Yes goes on to the next check with the
    // fallback.
    box = fallback;
    return a == PromptAnswer::Yes;
  };
  if (!check(settings.StartRate, 29, texts.str_StartRateInvalid1, "100")) return false;
  if (!check(settings.FinalRate, 29, texts.str_FinalRateInvalid1, "300")) return false;
  // Only whole parts are compared, so a start of 100.7 and a final of 100.2 both count as 100 and
  // pass.
  if (std::trunc(ValueOf(settings.FinalRate)) < std::trunc(ValueOf(settings.StartRate))) {
    const PromptAnswer a =
        ask.message(texts.str_FinalRateTooLow, texts.str_Error, PromptButtons::YesNo, PromptIcon::Question);
    settings.StartRate = "100";
    settings.FinalRate = "300";
    if (a != PromptAnswer::Yes) return false;
  }
  if (!check(settings.Increase, -1, texts.str_IncreaseInvalid1, "5")) return false;
  if (!check(settings.IncreaseFreq, -1, texts.str_IncreaseFreqInvalid1, "4")) return false;
  if (settings.PatternIndex < 0) settings.PatternIndex = 1;
  if (settings.KeyIndex < 0) settings.KeyIndex = 0;
  return true;
}

int CountScaleNotes(const ScaleValues& cells, int n) {
  int c = 0;
  for (int s = 0; s < n && s < 7; ++s) {
    for (int p = 0; p < 7; ++p) c += cells[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] ? 1 : 0;
  }
  return c < 1 ? 1 : c;
}

int CountRestNotes(int c, int TimingIndex) {
  if (TimingIndex != 1 && TimingIndex != 2) return 0;
  for (int t : kBarSlots) {
    // Short stops at an equal slot count and long goes on to the next one: 8 notes rest 0 with
    // index 1 and 8 with index 2, while 12 notes rest 4 with either.
    if (TimingIndex == 1 ? c <= t : c < t) return t - c;
  }
  return 0;
}

ScalePracticePlayer::ScalePracticePlayer(ToolTimer& tmrPlay, ToolTimer& tmrWait, ToolMidiSend send, PracticeWindow& window,
                                         const bool& ScaleReverb, const std::int16_t& OutputProgram)
    : play_(tmrPlay), wait_(tmrWait), send_(std::move(send)), window_(window), reverb_(ScaleReverb), outputProgram_(OutputProgram) {}

void ScalePracticePlayer::Start(const PracticeRun& run) {
  run_ = run;
  PlayAscending = run.Ascending;
  NoteInterval = static_cast<std::int16_t>(NoteIntervalOfRate(run.StartRate));
  // Ascending starts at position 0 of string index n − 1, the lowest string in use, and descending
  // at position 6 of string 0.
  if (PlayAscending) {
    PlayPosition = 0;
    PlayString = static_cast<std::int16_t>(run.Strings - 1);
  } else {
    PlayPosition = 6;
    PlayString = 0;
  }
  PassCounter = 0;
  play_.SetInterval(NoteInterval);
  play_.SetEnabled(true);
}

void ScalePracticePlayer::Stop() {
  play_.SetEnabled(false);
  wait_.SetEnabled(false);
  send_([this](MidiOut& out) { held_.ReleaseAll(out); });
}

bool ScalePracticePlayer::Playing() const { return play_.Enabled() || wait_.Enabled(); }

bool ScalePracticePlayer::IsCurrentPositionInScale() const {
  // AdvancePlayPosition leaves one step at position 7 or −1 past each string's cells, and this
  // counts it as no cell.
  if (PlayPosition < 0 || PlayPosition > 6 || PlayString < 0 || PlayString > 6) return false;
  return run_.Cells[static_cast<std::size_t>(PlayPosition)][static_cast<std::size_t>(PlayString)];
}

int ScalePracticePlayer::GetCurrentStringPitch() const {
  return std::stoi(TuningNameToPitch(PlayString + 1, run_.TuningTexts[static_cast<std::size_t>(PlayString)]));
}

void ScalePracticePlayer::AdvancePlayPosition() {
  const int n = run_.Strings;
  bool passEnded = false;
  if (PlayAscending) {
    // Ascending runs positions 0 to 7 on a string, then moves to the next string index down toward
    // 0. Stepping off string 0 ends the pass, so the tick that does it sounds no note.
    if (PlayPosition <= 6) {
      ++PlayPosition;
    } else {
      PlayPosition = 0;
      if (PlayString > 0) {
        --PlayString;
      } else {
        PlayString = static_cast<std::int16_t>(n - 1);
        passEnded = true;
      }
    }
  } else if (PlayPosition > -1) {
    --PlayPosition;
  } else {
    PlayPosition = 6;
    if (PlayString < n - 1) {
      ++PlayString;
    } else {
      PlayString = 0;
      passEnded = true;
    }
  }
  if (!passEnded) return;
  play_.SetEnabled(false);
  const int r = CountRestNotes(CountScaleNotes(run_.Cells, n), run_.TimingIndex);
  // play_.Interval() was just set to NoteInterval, so the rest lasts r note slots: 595 ms × 4
  // gives 2380 ms. An r of 0 gives an interval of 0, stored as 1, so the next pass starts about a
  // millisecond later.
  wait_.SetInterval(static_cast<std::int32_t>(std::nearbyint(static_cast<double>(play_.Interval()) * r)));
  wait_.SetEnabled(true);
}

void ScalePracticePlayer::tmrPlay_Timer() {
  // Setting the interval restarts the timer from now, so after tmrWait's 1 ms restart the notes
  // come NoteInterval apart again. Cells outside the pattern are skipped here without using a
  // tick.
  for (;;) {
    play_.SetInterval(NoteInterval);
    if (IsCurrentPositionInScale()) break;
    AdvancePlayPosition();
    if (!play_.Enabled()) return;
  }
  window_.ShowPlayingNote(PlayString, PlayPosition);
  const bool silenceFirst = !reverb_;
  const int program = outputProgram_;
  const int note = GetCurrentStringPitch() + PlayPosition + run_.KeyIndex + run_.OctaveShift;
  // The values are copied into the piece, so when it runs it reads no player field but held_.
  send_([this, silenceFirst, program, note](MidiOut& out) {
    if (silenceFirst) held_.ReleaseAll(out);
    SetInstrument(out, 0, program, kPracticeProgram);
    held_.On(out, 0, note, 127);
  });
  AdvancePlayPosition();
}

void ScalePracticePlayer::tmrWait_Timer() {
  // With IncreaseFreq 4 the counter runs 0, 1, 2, and the interval shrinks at the end of every
  // fourth pass.
  if (run_.IncreaseFreq - 1 == PassCounter) {
    PassCounter = 0;
    const double candidate = std::nearbyint(play_.Interval() - run_.Increase);
    const double finalInterval = 60000.0 / run_.FinalRate;
    // The interval shrinks by Increase but never goes below the final rate's interval: 600 − 5
    // gives 595, but at 203 with a final rate of 300 the 198 is held at 200.
    NoteInterval = static_cast<std::int16_t>(finalInterval > candidate ? std::nearbyint(finalInterval) : candidate);
  } else if (PassCounter < 32767) {
    // A frequency that can never be met (0, or a fraction) would otherwise count on for ever.
    ++PassCounter;
  }
  wait_.SetEnabled(false);
  play_.SetInterval(0);
  play_.SetEnabled(true);
}

}  // namespace fl
