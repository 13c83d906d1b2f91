#pragma once
// The speed trainer window's Play button, without the window: check the boxes, and either start
// training or tell the user why not (the window then stays open).
#include <string>

#include "document/document.h"
#include "document/editstate.h"
#include "platform/prompter.h"
#include "playback/engine.h"
#include "playback/speedtrainer.h"

namespace fl {

// True when training started (the window closes); otherwise a message box with str_CantLaunch,
// the critical icon and the title str_Error has been shown and nothing was stored or played.
bool SpeedTrainerPlay(PlaybackEngine& engine, const Document& doc, const EditState& edit,
                      const SpeedTrainerBoxes& boxes, Prompter& prompter, const std::string& str_CantLaunch,
                      const std::string& str_Error);

}  // namespace fl
