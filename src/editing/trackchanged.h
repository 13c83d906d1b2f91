#pragma once
// Bringing the main window in line with the current track after CursorTrack changed, or after the
// track's staves or kind may have changed: the editing cursor on a staff the track shows, the mix
// table redrawn, the three menu items that do not apply to drum tracks enabled or disabled, and the
// percussion assistant shown or hidden.
#include "document/document.h"
#include "document/editstate.h"

namespace fl {

// The window's side of a track change.
class TrackChangeWindow {
 public:
  virtual ~TrackChangeWindow() = default;
  virtual void HidePlayMarker() = 0;
  // File > Import, Operations > Capo Check, Edit > Find / Replace.
  virtual void SetFileImportEnabled(bool Enabled) = 0;
  virtual void SetCapoCheckEnabled(bool Enabled) = 0;
  virtual void SetFindReplaceEnabled(bool Enabled) = 0;
  // Puts the cursor on the track's notation staff (or its tablature when it shows no notation),
  // behind the edit lock, and redraws.
  virtual void MoveCursorToNotation() = 0;
  virtual void DrawMixTable() = 0;
  // Shows the percussion assistant for the current track.
  virtual void mnuViewPercAss_Click() = 0;
  // Hides it when it is open (it stays loaded).
  virtual void HidePercussionAssistant() = 0;
};

// Every step after the first runs even when the one before it failed. The cursor moves only when it
// stands in a notation staff, or in a tablature staff the track does not show. The document is not
// redrawn on the tablature path: the callers redraw after it.
void TrackChanged(const Document& doc, EditState& edit, bool AlwaysShowPercussionAssistant, TrackChangeWindow& window);

}  // namespace fl
