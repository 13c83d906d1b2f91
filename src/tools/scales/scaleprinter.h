#pragma once
// The scale printer ("Batch Operations"): chosen scales of the library printed as pages of charts,
// or deleted together. A page is 1200 × 1200 user units over the printable area; the chosen scales
// go five to a row, and the rows that do not fit on a page go on over the next pages, each with the
// header.
#include <functional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "render/canvas.h"

namespace fl {

inline constexpr int kScalePageUnits = 1200;

// Columns of the page: its width / 210, halves to even (6 for 1200); each row holds one fewer.
int ScalePageColumns(double ScaleWidth);

struct ScalePrintPlace {
  int X = 0;
  int Y = 0;
  int Page = 0;  // from 0
  bool operator==(const ScalePrintPlace&) const = default;
};
// Rows of charts a page holds: a row's frame (95 high, from 24 above its reference point) ends
// inside the page.
int ScalePrintRowsPerPage();
// Where the n-th printed scale (from 0) stands: column n mod (Columns − 1) at 100 + 210 × column,
// row n div (Columns − 1) at 100 + 110 × row (the quotient and remainder the chord printer uses),
// the rows that do not fit on a page going on at the top of the next.
ScalePrintPlace ScalePrintPosition(int n, int Columns);
// The pages that count scales take on a page of that width (at least one).
int ScalePrintPageCount(int count, double ScaleWidth);

// Page pageIndex of PrintScales: the header str_PrintedWith at (80, 40) in Tahoma 9 underlined,
// then each name of that page in order through printScale (PrintScale of the manager) at its place;
// places follow the count of scales printed, so gaps in a selection leave none on paper.
void PrintScalesPage(Canvas& page, const std::vector<std::string>& names, const std::string& header,
                     const std::function<void(int X, int Y, const std::string& name)>& printScale, int pageIndex = 0);

// The list's columns for the window's width in twips: width / 2500, halves to even, at least 1.
int ScaleListColumns(double WidthTwips);

// Form_Resize: the list and the two buttons for the window's outer size W × H (twips).
struct ScalePrinterLayout {
  int ListWidth = 0, ListHeight = 0;
  int PrintLeft = 0, PrintTop = 0;
  int DeleteLeft = 0, DeleteTop = 0;
  int ListColumns = 1;
  bool operator==(const ScalePrinterLayout&) const = default;
};
ScalePrinterLayout ScalePrinterLayoutOf(int W, int H, int ListTop, int ButtonWidth, int ButtonHeight);

// The messages after a print or a delete: the plural text for more than one scale.
std::string ScalesDoneText(int count, const std::string& one, const std::string& more);

// Delete: nothing chosen gets str_PleaseChooseOne; otherwise it asks, and on Yes deletes each chosen
// file of the library (one that cannot be deleted stays, without a message) and tells the user.
// True when it deleted: the dialog then refreshes the manager and closes.
bool DeleteChosenScales(Prompter& ask, const frmScalePrinterMessages& texts, const std::vector<std::string>& chosen);

}  // namespace fl
