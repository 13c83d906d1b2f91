/*
 * Checks, adds and deletes go-to point names on beats, and formats where a new point will go.
 * AddGotoPoint writes only when CheckNewGotoPoint returns None. Deletion scans track by track, bar
 * by bar and beat by beat.
 */
#include "dialogs/core/gotopoints.h"

#include "document/access.h"
#include "mainwindow/core/runtimemenus.h"

namespace fl {

namespace {

// An empty name, or one made only of spaces, counts as blank; a tab is not treated as blank.
bool IsBlankName(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

}  // namespace

GotoPointRefusal CheckNewGotoPoint(const Document& doc, const std::string& Name) {
  if (IsBlankName(Name)) return GotoPointRefusal::NoName;
  // A song that holds more already (pasted bars can bring points) gains none either.
  if (NumberOfGotoPoints(doc) >= kMostGotoPoints) return GotoPointRefusal::TooMany;
  for (const std::string& point : GotoPointNames(doc)) {
    if (point == Name) return GotoPointRefusal::NameUsed;
  }
  return GotoPointRefusal::None;
}

GotoPointRefusal AddGotoPoint(Document& doc, const EditState& edit, const std::string& Name) {
  const GotoPointRefusal refusal = CheckNewGotoPoint(doc, Name);
  if (refusal != GotoPointRefusal::None) return refusal;
  BeatAt(std::as_const(doc), edit.CursorTrack, edit.CursorBar, edit.CursorBeat);
  MutableBeatAt(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat).GotoPoint = Name;
  return GotoPointRefusal::None;
}

bool DeleteGotoPoint(Document& doc, const std::string& Name) {
  if (Name.empty()) return false;
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    Track& track = doc.Tracks[t];
    for (std::size_t b = 0; b < track.Bars.size(); ++b) {
      // Each bar is scanned through its const beats. Only the bar holding the match takes the
      // mutable Beats() access.
      const std::vector<Beat>& beats = std::as_const(track.Bars[b]).Beats();
      for (std::size_t k = 0; k < beats.size(); ++k) {
        if (beats[k].GotoPoint != Name) continue;
        track.Bars[b].Beats()[k].GotoPoint.reset();
        // The scan stops at the first match, so when a name is held twice only its first place in
        // song order loses it.
        return true;
      }
    }
  }
  return false;
}

std::string GotoPointPlace(const EditState& edit, const std::string& AtTrack, const std::string& BarWord,
                           const std::string& BeatWord) {
  // Cursor indexes count from 0 and are shown from 1. Track 0, bar 4, beat 0 gives "<AtTrack> 1,
  // <Bar> 5, <Beat> 1".
  return AtTrack + " " + std::to_string(edit.CursorTrack + 1) + ", " + BarWord + " " +
         std::to_string(edit.CursorBar + 1) + ", " + BeatWord + " " + std::to_string(edit.CursorBeat + 1);
}

}  // namespace fl
