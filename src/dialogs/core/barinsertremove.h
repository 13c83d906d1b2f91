#pragma once
// The Bar menu's Insert and Remove windows: an empty bar before the cursor bar, or the cursor bar
// taken away, in the tracks the user ticks.
//
// All tracks always have the same number of bars, and the per-bar records BarInfos never move:
// they stay with the bar indexes.
#include <cstdint>

#include "dialogs/core/choicelists.h"
#include "document/document.h"
#include "document/editstate.h"

namespace fl {

enum class InsertBarRefusal : std::uint8_t {
  None,
  NoTrack,  // no track ticked
  Full,     // the tracks hold as many bars as a track can
};

// Every track gets one bar more: the ticked ones an empty bar at the cursor bar (the bars from
// there on move up one place), the others an empty bar at their end. BarInfos gets a last entry
// with the time signature of the entry before it. The cursor bar stays; CursorBeat becomes 0.
InsertBarRefusal InsertBarOnTracks(Document& doc, EditState& edit, const Ticks& tracks);

enum class RemoveBarRefusal : std::uint8_t {
  None,
  NoTrack,  // no track ticked
  OnlyBar,  // the song has a single bar, whatever tracks are ticked
};

// Removes the cursor bar from each ticked track: the later bars move down one place and the track
// ends with an empty one-beat bar. With every track ticked the song is one bar shorter, and
// BarInfos loses its last entry. The cursor goes to the first beat of the first bar, on string 0.
RemoveBarRefusal RemoveBarFromTracks(Document& doc, EditState& edit, const Ticks& tracks);

}  // namespace fl
