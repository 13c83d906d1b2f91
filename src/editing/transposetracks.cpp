/*
 * Carries out the transpose window's OK: it checks that a track is chosen, then transposes each
 * chosen track in index order. It reports each track to OnTrack so the window can update its
 * caption, and it asks for one relayout at the end.
 */
#include "editing/transposetracks.h"

#include <algorithm>
#include "document/errors.h"
#include "document/transpose.h"

namespace fl {

bool TransposeChosenTracks(Document& doc, EditState& edit, const std::vector<bool>& Chosen, std::int16_t Semitones,
                           Prompter& ask, const TransposeTexts& texts, const std::function<void(int Track)>& OnTrack) {
  if (std::find(Chosen.begin(), Chosen.end(), true) == Chosen.end()) {
    ask.message(texts.PleaseChooseOne, texts.Error, PromptButtons::OK, PromptIcon::Information);
    return false;
  }
  // Entries of Chosen past the last track, and tracks past the end of Chosen, are ignored.
  const std::size_t tracks = std::min(Chosen.size(), doc.Tracks.size());
  for (std::size_t i = 0; i < tracks; ++i) {
    if (!Chosen[i]) continue;
    // OnTrack is told before the transposition, so the caption names the track being worked on.
    if (OnTrack) OnTrack(static_cast<int>(i));
    try {
      TransposeTrack(doc, static_cast<std::int16_t>(i), Semitones);
    } catch (const IndexError&) {
      // The model leaves a track it cannot work on unchanged.
    } catch (const OverflowError&) {
    }
  }
  // A relayout is asked for even when every chosen track was refused.
  edit.RelayoutNeeded = 1;
  return true;
}

std::string TransposingCaption(const std::string& Transposing, int Track) {
  return Transposing + " " + std::to_string(Track + 1);
}

}  // namespace fl
