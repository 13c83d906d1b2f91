/*
 * Draws the band manager's diary list, member cards and empty-page notes onto a Canvas. It uses
 * DiaryListLayout's constants, so the rows drawn here line up with the rows RowAt reports. Each
 * drawing sets its font first, then draws boxes, then text through PrintAt. The card draws its
 * fills before its outlines, and the picture after the white face.
 */
#include "tools/practice/bandpages.h"

#include <cmath>

#include "common/drawing.h"
#include "common/helpers.h"
#include "tools/practice/banddiary.h"

namespace fl {
namespace bandpages_detail {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

void PrintAt(Canvas& canvas, double x, double y, const std::string& text) {
  // The position is set for each text, so every print carries its own coordinates.
  SetCurrentXY(canvas, x, y);
  canvas.Print(text);
}

// A bold line and two regular ones under it, each below the one before.
void DrawEmptyPage(Canvas& canvas, double x, double y, const std::string& head, const std::string& line1,
                   const std::string& line2) {
  SetFont(canvas, true, false, "Tahoma", 10, false, kBlack);
  PrintAt(canvas, x, y, head);
  SetFont(canvas, false, false, "Tahoma", 10, false, kBlack);
  // The first regular line sits a fixed 16 below the bold one. The second goes below that by
  // line1's height, measured in the regular font just set.
  const double below = y + 16;
  PrintAt(canvas, x, below, line1);
  PrintAt(canvas, x, below + canvas.Measurer().Measure(line1).Height, line2);
}

}  // namespace bandpages_detail

using namespace bandpages_detail;

void DrawDiaryHeader(Canvas& canvas, const frmBandManagerMessages& texts) {
  SetFont(canvas, false, false, "Tahoma", 8, false, kBlack);
  // The 3-D light colour of the header has no entry in the colour scheme: the button face stands in.
  DrawBorderedBox(canvas, 0, 0, DiaryListLayout::kRowHeight, DiaryListLayout::kSubjectWidth, kSysButtonShadow,
                  kSysButtonFace);
  PrintAt(canvas, 4, 4, texts.str_Subject);
  DrawBorderedBox(canvas, DiaryListLayout::kSubjectWidth, 0, DiaryListLayout::kRowHeight, DiaryListLayout::kDateWidth,
                  kSysButtonShadow, kSysButtonFace);
  PrintAt(canvas, DiaryListLayout::kSubjectWidth + 4, 4, texts.str_Date);
}

void DrawDiaryRow(Canvas& canvas, int Row, const std::string& subject, const std::string& date, bool Selected) {
  // Row 0 starts at 21, one below the 20-high header; row 2 starts at 61.
  const int y = DiaryListLayout::RowTop(Row);
  // A selected row uses the highlight colour for both border and fill, so each cell shows as one
  // block.
  const Colour border = Selected ? kSysHighlight : kSysButtonHighlight;
  const Colour fill = Selected ? kSysHighlight : kWhite;
  SetFont(canvas, false, false, "Tahoma", 8, false, Selected ? kSysHighlightText : kBlack);
  DrawBorderedBox(canvas, 0, y, DiaryListLayout::kRowHeight, DiaryListLayout::kSubjectWidth, border, fill);
  PrintAt(canvas, 4, y + 3, subject);
  DrawBorderedBox(canvas, DiaryListLayout::kSubjectWidth, y, DiaryListLayout::kRowHeight, DiaryListLayout::kDateWidth,
                  border, fill);
  PrintAt(canvas, DiaryListLayout::kSubjectWidth + 4, y + 3, date);
}

void DrawNoDiaryEntries(Canvas& canvas, const frmBandManagerMessages& texts) {
  DrawEmptyPage(canvas, 3, 25, texts.str_NoEntries, texts.str_CreateEntry1, texts.str_CreateEntry2);
}

void DrawMemberCard(Canvas& canvas, const std::string& Name, int X, int Y, bool Hot,
                    const std::function<void(int x, int y)>& picture) {
  const Colour frame = Hot ? kSysHighlight : kWhite;
  const Colour outline = Hot ? kSysHighlight : kSysButtonShadow;
  canvas.FillStyle = kFillTransparent;
  // The outer frame reaches 3 beyond the picture corner. The face and both outlines follow, with
  // the outlines last so no fill covers them.
  canvas.Line(X - 3, Y - 3, X + 70, Y + 71, frame, LineForm::FilledBox);
  canvas.Line(X, Y, X + 67, Y + 68, kWhite, LineForm::FilledBox);
  canvas.Line(X, Y, X + 67, Y + 68, outline, LineForm::Box);
  canvas.Line(X - 3, Y - 3, X + 70, Y + 71, outline, LineForm::Box);
  // Drawn after the white face so the picture lies on it, one right of and two below the corner.
  if (picture) picture(X + 1, Y + 2);
  SetFont(canvas, false, false, "Tahoma", 8, false, Hot ? kBlack : kSysAppWorkspace);
  const double width = canvas.Measurer().Measure(Name).Width;
  // Centred on X + 35: a name 40 wide starts at X + 15, at Y + 73, just under the outer frame,
  // which ends at Y + 71.
  PrintAt(canvas, X + 35 - std::nearbyint(width / 2), Y + 73, Name);
}

void DrawNoMembers(Canvas& canvas, const frmBandManagerMessages& texts) {
  DrawEmptyPage(canvas, 10, 5, texts.str_NoMembers, texts.str_CreateMember1, texts.str_CreateMember2);
}

}  // namespace fl
