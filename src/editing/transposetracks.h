#pragma once
// The transpose window's OK: every chosen track moved by a number of semitones, in track order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "platform/prompter.h"

namespace fl {

struct TransposeTexts {
  std::string PleaseChooseOne;  // str_PleaseChooseOne
  std::string Error;            // str_Error
};

// Chosen[i] stands for track i. With nothing chosen the message says so (information icon) and
// nothing changes: false, and the window stays open. Otherwise each chosen track, first to last,
// is announced to OnTrack (its index) and transposed by Semitones, also by 0; a track the model
// refuses (a damaged string count) stays as it was and the others go on. Then a new layout is
// asked for: true.
bool TransposeChosenTracks(Document& doc, EditState& edit, const std::vector<bool>& Chosen, std::int16_t Semitones,
                           Prompter& ask, const TransposeTexts& texts, const std::function<void(int Track)>& OnTrack);

// The window's caption while track Track (from 0) is worked on: str_Transposing, a blank, Track + 1.
std::string TransposingCaption(const std::string& Transposing, int Track);

}  // namespace fl
