#include "playback/speedtrainerplay.h"

#include "playback/songaccess.h"

namespace fl {

bool SpeedTrainerPlay(PlaybackEngine& engine, const Document& doc, const EditState& edit,
                      const SpeedTrainerBoxes& boxes, Prompter& prompter, const std::string& str_CantLaunch,
                      const std::string& str_Error) {
  // The bar count is the cursor track's: the range is checked against what the user sees there.
  const int bars = playback::BarCountOf(doc, edit.CursorTrack);
  if (!SpeedTrainerBoxesValid(boxes, bars)) {
    prompter.message(str_CantLaunch, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  engine.StartTraining(doc, edit, SpeedTrainerFromBoxes(boxes));
  return true;
}

}  // namespace fl
