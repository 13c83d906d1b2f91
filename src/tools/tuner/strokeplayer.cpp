/*
 * Plays a tuning as reference tones, one string at a time on MIDI channel 0, driven by three
 * timers. Start checks the rate, wait and ticked strings, sets the intervals and begins a stroke.
 * A down stroke runs from the highest string index to 0, an up stroke from 0 to the last string;
 * when a stroke ends, the wait timer fires once and starts the next. Every tick reads the window
 * again (ticks, notes, count, pattern, reverb), and all MIDI goes through send_, whose HeldNotes
 * also lets Stop release what still sounds.
 */
#include "tools/tuner/strokeplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/helpers.h"
#include "common/midinotes.h"
#include "common/numbertext.h"
#include "playback/midicommands.h"

namespace fl {

namespace {

constexpr int kGuitarProgram = 25;  // General MIDI steel-string acoustic guitar, counted from 0

}  // namespace

TunerStrokePlayer::TunerStrokePlayer(ToolTimer& tmrPlayDown, ToolTimer& tmrPlayUp, ToolTimer& tmrWait, ToolMidiSend send,
                                     StrokeWindow& window, const std::int16_t& OutputProgram)
    : down_(tmrPlayDown), up_(tmrPlayUp), wait_(tmrWait), send_(std::move(send)), window_(window), outputProgram_(OutputProgram) {}

bool TunerStrokePlayer::Start(Prompter& ask, const frmGuitarTunerMessages& texts, const std::string& rate,
                              const std::string& wait) {
  const auto refuse = [&](const std::string& text) {
    ask.message(text, texts.str_Error, PromptButtons::OK, PromptIcon::Information);
    return false;
  };
  if (!IsNumberAbove(rate, 29)) return refuse(texts.str_PleaseValidPlayRate);
  // A wait must also fit the timer's millisecond count.
  const std::optional<double> waitMs = common::ParseNumber(wait);
  // The rounded wait is checked only after the text has passed IsNumberAbove, thanks to
  // short-circuit evaluation.
  if (!IsNumberAbove(wait, 29) || std::nearbyint(*waitMs) > std::numeric_limits<std::int32_t>::max()) {
    return refuse(texts.str_PleaseValidPlayWait);
  }
  // Only a ticked string the tuning has sounds: a tick past the string count would start a stroke
  // that plays nothing.
  bool any = false;
  for (int s = 0; s < std::min(window_.StringCount(), 7); ++s) any = any || window_.StringTicked(s);
  if (!any) return refuse(texts.str_PleaseAtLeastOneString);

  const std::int32_t interval = NoteIntervalOfRate(*common::ParseNumber(rate));
  // Both stroke timers share the note interval derived from the rate.
  up_.SetInterval(interval);
  down_.SetInterval(interval);
  wait_.SetInterval(static_cast<std::int32_t>(std::nearbyint(*waitMs)));
  StartStroke();
  return true;
}

void TunerStrokePlayer::StartStroke() {
  if (window_.StrokeIndex() < 0) window_.SelectStroke(0);
  // Pattern 1 starts an up stroke at string 0; any other starts a down stroke at the last string,
  // 5 for 6 strings.
  if (window_.StrokeIndex() == 1) {
    CurrentString = 0;
    up_.SetEnabled(true);
  } else {
    CurrentString = window_.StringCount() - 1;
    down_.SetEnabled(true);
  }
}

void TunerStrokePlayer::Stop() {
  up_.SetEnabled(false);
  down_.SetEnabled(false);
  wait_.SetEnabled(false);
  window_.ClearStringHighlight();
  send_([this](MidiOut& out) { held_.ReleaseAll(out); });
}

bool TunerStrokePlayer::Playing() const { return up_.Enabled() || down_.Enabled() || wait_.Enabled(); }

void TunerStrokePlayer::tmrPlayDown_Timer() { StrokeTick(true); }
void TunerStrokePlayer::tmrPlayUp_Timer() { StrokeTick(false); }

void TunerStrokePlayer::StrokeTick(bool down) {
  ToolTimer& stroke = down ? down_ : up_;
  bool skipped = false;
  // Unticked strings are skipped within the same tick, so no tick goes silent; the loop stops once
  // a note plays or the stroke ends.
  do {
    skipped = false;
    const int program = outputProgram_;
    // The program is read and sent again at every pass, so a change to the output program shows at
    // the next note.
    send_([program](MidiOut& out) { SetInstrument(out, 0, program, kGuitarProgram); });
    if (window_.StringTicked(CurrentString)) {
      const int pitch = std::stoi(TuningNameToPitch(CurrentString + 1, window_.TuningText(CurrentString)));
      // Without reverb, earlier notes are released before the new one, so only one sounds.
      const bool silenceFirst = !window_.ReverbTicked();
      send_([this, pitch, silenceFirst](MidiOut& out) {
        if (silenceFirst) held_.ReleaseAll(out);
        held_.On(out, 0, pitch, 127);
      });
      window_.HighlightPlayingString(CurrentString);
    } else {
      skipped = true;
    }
    if (down) {
      // With 6 strings a down stroke plays 5, 4, 3, 2, 1, 0, then hands over to the wait timer.
      if (--CurrentString < 0) {
        CurrentString = 0;
        wait_.SetEnabled(true);
        stroke.SetEnabled(false);
      }
    } else if (++CurrentString > window_.StringCount() - 1) {
      // CurrentString is reset for the next up stroke, though StartStroke sets it again anyway.
      CurrentString = 0;
      wait_.SetEnabled(true);
      stroke.SetEnabled(false);
    }
  } while (skipped && stroke.Enabled());
}

void TunerStrokePlayer::tmrWait_Timer() {
  if (window_.StrokeIndex() < 0) window_.SelectStroke(0);
  if (!window_.ReverbTicked()) send_([this](MidiOut& out) { held_.ReleaseAll(out); });
  StartStroke();
  // The wait timer is disabled once the stroke has restarted, so each pause fires only once.
  wait_.SetEnabled(false);
}

}  // namespace fl
