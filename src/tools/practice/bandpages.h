#pragma once
// The band manager's two pages as they are drawn: the diary's header and rows of subject and date,
// the cards of the members, and the text of an empty page. Pixels; Tahoma throughout.
#include <functional>
#include <string>

#include "language/generated/messages.h"
#include "render/canvas.h"

namespace fl {

// The header row: the subject cell (170 wide) and the date cell (152), 20 high.
void DrawDiaryHeader(Canvas& canvas, const frmBandManagerMessages& texts);
// Row (0 the first under the header) with an entry's subject and date; a selected row in the
// highlight colours.
void DrawDiaryRow(Canvas& canvas, int Row, const std::string& subject, const std::string& date, bool Selected);
// An empty diary: str_NoEntries in bold, then the two lines that tell how to make an entry.
void DrawNoDiaryEntries(Canvas& canvas, const frmBandManagerMessages& texts);

// A member's card with its picture corner at (X, Y): frame, white face, outlines, the picture
// (drawn by picture at its top-left corner), and the name centred under it. The highlighted look
// frames it in the highlight colour and writes the name in black.
void DrawMemberCard(Canvas& canvas, const std::string& Name, int X, int Y, bool Hot,
                    const std::function<void(int x, int y)>& picture);
// An empty page of members: str_NoMembers in bold, then the two lines that tell how to add one.
void DrawNoMembers(Canvas& canvas, const frmBandManagerMessages& texts);

}  // namespace fl
