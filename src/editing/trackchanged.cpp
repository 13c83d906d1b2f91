/*
 * Brings the main window in line with the track at CursorTrack. It hides the play marker, asks for
 * a relayout and puts the cursor on a staff the track shows. It then redraws the mix table and
 * sets the drum-sensitive menu items and the percussion assistant by the track's kind. Each window
 * call after the first runs inside Step, so one failing call does not stop the rest.
 */
#include "editing/trackchanged.h"

#include <exception>

#include "document/access.h"
#include "editing/skipfailing.h"

namespace fl {

namespace {

using editsupport::Step;

}  // namespace

void TrackChanged(const Document& doc, EditState& edit, bool AlwaysShowPercussionAssistant, TrackChangeWindow& window) {
  // This call is outside Step, so a failure here ends the whole function before anything else
  // changes.
  window.HidePlayMarker();
  Step([&] { window.SetFileImportEnabled(true); });
  edit.RelayoutNeeded = 1;
  Step([&] {
    const Track& t = TrackAt(doc, edit.CursorTrack);
    if (edit.CursorInTab == 0 || !IsTrue(t.ShowTab)) window.MoveCursorToNotation();
  });
  Step([&] { window.DrawMixTable(); });
  Step([&] {
    // File import was enabled above for every track and is disabled again here for a drum track.
    // The inner Steps let each menu item change even when another one fails, and the enclosing
    // Step catches a failing assistant call.
    if (IsTrue(TrackAt(doc, edit.CursorTrack).IsPercussion)) {
      Step([&] { window.SetFileImportEnabled(false); });
      Step([&] { window.SetCapoCheckEnabled(false); });
      Step([&] { window.SetFindReplaceEnabled(false); });
      if (AlwaysShowPercussionAssistant) window.mnuViewPercAss_Click();
    } else {
      Step([&] { window.SetCapoCheckEnabled(true); });
      Step([&] { window.SetFileImportEnabled(true); });
      Step([&] { window.SetFindReplaceEnabled(true); });
      window.HidePercussionAssistant();
    }
  });
  Step([&] { window.HidePlayMarker(); });
}

}  // namespace fl
