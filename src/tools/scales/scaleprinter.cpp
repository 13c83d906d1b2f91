/*
 * Places chosen scales on printed pages, sizes the batch window and deletes chosen scale files.
 * ScalePrintPosition turns a scale's count into a place and a page, using ScalePageColumns and
 * ScalePrintRowsPerPage. ScalePrintPageCount and PrintScalesPage both go through it, so the page
 * count and what each page draws agree.
 */
#include "tools/scales/scaleprinter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/helpers.h"
#include "common/libraryrebuild.h"
#include "tools/chords/chordprint.h"
#include "tools/scales/library.h"
#include "tools/scales/scaledrawing.h"
#include "tools/scales/scalefile.h"

namespace fl {

int ScalePageColumns(double ScaleWidth) { return static_cast<int>(std::nearbyint(ScaleWidth / 210.0)); }

int ScalePrintRowsPerPage() {
  constexpr int kTop = 100, kRowHeight = 110, kFrameAbove = 24, kFrameHeight = kScalePrintFrameHeight;
  // With a frame 95 high this gives (1200 − 171) / 110 + 1 = 10 rows, the last at y 1090.
  return (kScalePageUnits - (kTop - kFrameAbove + kFrameHeight)) / kRowHeight + 1;
}

ScalePrintPlace ScalePrintPosition(int n, int Columns) {
  const int perRow = Columns - 1;
  const int row = GetQuotient(n, perRow);
  const int rows = ScalePrintRowsPerPage();
  // With 6 columns, five scales fit in a row: scale 7 lands at (520, 210) on page 0, and scale 50
  // at (100, 100) on page 1.
  return {GetRemainder(n, perRow) * 210 + 100, (row % rows) * 110 + 100, row / rows};
}

int ScalePrintPageCount(int count, double ScaleWidth) {
  if (count <= 0) return 1;
  return ScalePrintPosition(count - 1, ScalePageColumns(ScaleWidth)).Page + 1;
}

void PrintScalesPage(Canvas& page, const std::vector<std::string>& names, const std::string& header,
                     const std::function<void(int X, int Y, const std::string& name)>& printScale, int pageIndex) {
  SetCurrentXY(page, 80, 40);
  SetFont(page, false, false, "Tahoma", 9, true, 0);
  page.Print(header);
  const int columns = ScalePageColumns(page.ScaleWidth());
  int n = 0;
  for (const std::string& name : names) {
    const ScalePrintPlace at = ScalePrintPosition(n, columns);
    // Every name is walked so that each keeps its place by count, but only the names of this page
    // are printed.
    if (at.Page == pageIndex) printScale(at.X, at.Y, name);
    ++n;
  }
}

int ScaleListColumns(double WidthTwips) { return std::max(1, static_cast<int>(std::nearbyint(WidthTwips / 2500.0))); }

ScalePrinterLayout ScalePrinterLayoutOf(int W, int H, int ListTop, int ButtonWidth, int ButtonHeight) {
  ScalePrinterLayout l;
  l.ListWidth = W - 360;
  l.ListHeight = H - ButtonHeight - 1100;
  l.PrintTop = ListTop + l.ListHeight + 120;
  l.PrintLeft = W - 960;
  l.DeleteTop = l.PrintTop;
  l.DeleteLeft = l.PrintLeft - ButtonWidth + 8;
  l.ListColumns = ScaleListColumns(W);
  return l;
}

// Counts of 0 and 1 both take the singular text.
std::string ScalesDoneText(int count, const std::string& one, const std::string& more) { return count > 1 ? more : one; }

bool DeleteChosenScales(Prompter& ask, const frmScalePrinterMessages& texts, const std::vector<std::string>& chosen) {
  if (chosen.empty()) {
    ask.message(texts.str_PleaseChooseOne, texts.str_Error, PromptButtons::OK, PromptIcon::Information);
    return false;
  }
  if (ask.message(texts.str_ConfirmDeleteScales, texts.str_ConfirmationRequired, PromptButtons::YesNo,
                  PromptIcon::Question) != PromptAnswer::Yes) {
    return false;
  }
  std::vector<std::string> kept;
  for (const std::string& name : chosen) {
    // A file gone already is gone as asked; a name outside the library, or what will not go, stays.
    std::error_code ec;
    // A file that is already missing gives no error, so it counts as removed.
    const bool removed = IsLibraryName(name) && (std::filesystem::remove(ScaleFolder() / name, ec), !ec);
    // symlink_status sees a dangling link as existing, so a link left behind is reported as not
    // deleted.
    if (!removed || std::filesystem::exists(std::filesystem::symlink_status(ScaleFolder() / name, ec))) kept.push_back(name);
  }
  // Success is told only when every chosen scale went.
  if (!kept.empty()) {
    // The result is still true here, because the user confirmed and other scales may have gone.
    ShowError(ask, NotDeletedText(kept, chosen.size()));
    return true;
  }
  ask.message(ScalesDoneText(static_cast<int>(chosen.size()), texts.str_ScaleDeleted, texts.str_ScalesDeleted),
              texts.str_Done, PromptButtons::OK, PromptIcon::Information);
  return true;
}

}  // namespace fl
