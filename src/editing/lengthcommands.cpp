// Note values one step shorter or longer: the cursor beat (Chord > Length) and every beat of the
// cursor track (Operations > Batch). Only the duration code moves; dot and tuplet stay, so a step
// halves or doubles the beat's length exactly, and the bars are left as full as they come out.
#include "document/access.h"
#include "document/songlists.h"
#include "editing/editcommands.h"

namespace fl {

std::int32_t ShorterDuration(std::int32_t Code) { return Code >= 0 && Code < 6 ? Code + 1 : Code; }
std::int32_t LongerDuration(std::int32_t Code) { return Code > 0 && Code <= 6 ? Code - 1 : Code; }

void EditCommands::StepCursorBeatLength(bool longer) {
  if (!PasswordCorrect()) return;
  const Beat* beat = std::as_const(*this).CursorBeat();
  if (beat == nullptr) return;
  const std::int32_t code = longer ? LongerDuration(beat->Duration) : ShorterDuration(beat->Duration);
  // At the end of the range nothing changes, and the view is drawn all the same.
  const bool changed = code != beat->Duration;
  Change([&] {
    if (changed) CursorBeat()->Duration = code;
    return ChangedIf(changed);
  });
}

void EditCommands::mnuChordLengthIncrease_Click() { StepCursorBeatLength(true); }
void EditCommands::mnuChordLengthDecrease_Click() { StepCursorBeatLength(false); }

void EditCommands::StepTrackLengths(bool longer) {
  if (!PasswordCorrect()) return;
  const frmMainMessages& t = c_.Texts;
  if (c_.Ask.message(longer ? t.str_ConfirmIncreaseLengths : t.str_ConfirmDecreaseLengths,
                     longer ? t.str_IncreaseLengths : t.str_DecreaseLengths, PromptButtons::YesNo,
                     PromptIcon::Question) != PromptAnswer::Yes) {
    return;
  }
  const std::int16_t track = c_.Edit.CursorTrack;
  if (track < 0 || static_cast<std::size_t>(track) >= c_.Doc.Tracks.size()) return;
  Change(
      [&] {
        // The whole loop runs in one go on the window thread: nothing else can change the song while
        // it runs, and no window event comes between two beats.
        std::vector<Bar>& bars = c_.Doc.Tracks[static_cast<std::size_t>(track)].Bars;
        for (Bar& bar : bars) {
          // Read first: a bar whose beats keep their codes is not unshared from the undo step.
          bool moves = false;
          for (const Beat& beat : std::as_const(bar).Beats()) {
            moves = moves || (longer ? LongerDuration(beat.Duration) : ShorterDuration(beat.Duration)) != beat.Duration;
          }
          if (!moves) continue;
          for (Beat& beat : bar.Beats()) {
            beat.Duration = longer ? LongerDuration(beat.Duration) : ShorterDuration(beat.Duration);
          }
        }
        c_.Ask.message(t.str_OpDone, t.str_Done, PromptButtons::OK, PromptIcon::Information);
        return SongChanged::IfDiffers;
      });
}

void EditCommands::mnuIncreaseLengths_Click() { StepTrackLengths(true); }
void EditCommands::MnuDecreaseLengths_Click() { StepTrackLengths(false); }

}  // namespace fl
