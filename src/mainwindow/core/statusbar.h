#pragma once
// The texts of the main window's status bar: bar lengths, fill state, playing time and the cursor's
// bar, beat and string (panels 1 to 6), the page count (panel 7), and the message a press on the
// fill-state panel explains it with.
//
// Numbers on screen use the decimal separator of the user's locale; the caller passes it.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/editstate.h"
#include "language/generated/messages.h"
#include "mainwindow/core/tracktime.h"

namespace fl {

// Which of the three small pictures panel 2 shows beside the fill state.
enum class FillPicture { Neither, Good, Bad };

struct StatusTexts {
  std::string Panels[6];  // panels 1 to 6
  FillPicture Picture = FillPicture::Neither;
};

// "0.0##": at least one and at most three decimals (64 → "64.0", 42.666… → "42.667").
std::string FormatBarLength(double value, char DecimalSeparator);
// The default text of a double: up to 15 significant digits, no trailing zeros (42.6666666666667).
std::string FormatDefaultNumber(double value, char DecimalSeparator);

// With Times, the track's playing time comes from that cache (the view's), else it is added up anew.
StatusTexts ComputeStatusTexts(const Document& doc, const EditState& edit, const frmMainMessages& m,
                               char DecimalSeparator, TrackTimeCache* Times = nullptr);

// str_PagesLabel, a blank and the page count.
std::string PageCountText(const frmMainMessages& m, int PageCount);

struct FillStateMessage {
  std::string Text;
  std::string Title;
};
// What a press on panel 2 shows for the cursor bar (information icon, OK only).
FillStateMessage FillStateMessageOf(const Document& doc, const EditState& edit, const frmMainMessages& m,
                                    char DecimalSeparator);

}  // namespace fl
