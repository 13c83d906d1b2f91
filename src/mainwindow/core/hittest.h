#pragma once
// A mouse press in the document view, turned into what it means for the cursor track: a page
// header (its link line, the file's or the track's properties), a bar with the beat and the string,
// drum row or notation row under the press, or nothing.
//
// The press is looked up in the view's layout as the latest redraw left it (tracklayout.h): the rows,
// the bars' places and drawn spacings, and the link lines the song header recorded as it drew them.
// Only bars that the latest relayout pass placed take part; a bar with a drawn spacing of 0 has never
// been drawn and is never hit.
#include <array>
#include <cstdint>

#include "document/document.h"
#include "document/editstate.h"
#include "render/pagelayout.h"
#include "render/tracklayout.h"

namespace fl {

enum class PressKind {
  HeaderLink,       // the song header's link line
  FileProperties,   // a page header right of a third of the page
  TrackProperties,  // a page header left of it (the boundary included)
  NoBar,            // no header and no bar
  OnBar,            // a bar of the cursor track
};

struct PressOutcome {
  PressKind Kind = PressKind::NoBar;
  int Page = -1;            // the header's page
  bool RowHit = false;      // a string, drum row or notation row was hit
  bool SendRightKey = false;  // no bar hit while the cursor is on the last bar
  bool operator==(const PressOutcome&) const = default;
};

// Where the view stands for the press: the page geometry and the pages' left edge.
struct PressView {
  PageGeometry Page;
  int PageLeftX = 0;
};

// Looks for a page header, then for a bar; on a bar, moves CursorBar and CursorBeat and, when a row
// is hit, CursorString, CursorDrumRow and CursorInTab. The tablature test runs first, the notation or
// drum test last, so where both hold the notation or drum row wins. layout is the view's, of the
// cursor track, with its rows up to date; it is only read. CursorTrack is never changed.
PressOutcome PressInView(const Document& doc, const TrackLayout& layout, const PressView& view, EditState& edit,
                         double X, double Y);

// The drum notes of percussion line Line that the assistant shows for its hit symbols x, o, r, f,
// s, c, t, X, O, ~, F and S, in this order.
std::array<std::int16_t, 12> PercussionAssistantNotes(const Track& track, std::int16_t Line);

}  // namespace fl
