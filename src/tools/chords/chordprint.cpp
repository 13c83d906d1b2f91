/*
 * Places printed chord charts on pages by integer arithmetic; ChordPrintPosition builds on the
 * quotient helpers and the fixed number of rows per page.
 */
#include "tools/chords/chordprint.h"

#include <algorithm>
#include <cmath>

namespace fl {

int GetQuotient(int Dividend, int Divisor) {
  if (Divisor <= 0 || Dividend < Divisor) return 0;
  return Dividend / Divisor;
}

int GetRemainder(int Dividend, int Divisor) {
  if (Divisor <= 0 || Dividend < Divisor) return Dividend;
  return Dividend % Divisor;
}

int ChordPageColumns(double ScaleWidth) { return static_cast<int>(std::nearbyint(ScaleWidth / 95.0)); }

int ChordPrintRowsPerPage() {
  constexpr int kTop = 100, kRowHeight = 130, kFrameAbove = 24, kFrameHeight = 110;
  // (1200 − 186) / 130 + 1 = 8 rows.
  return (kChordPageUnits - (kTop - kFrameAbove + kFrameHeight)) / kRowHeight + 1;
}

ChordPrintPlace ChordPrintPosition(int n, int Columns) {
  const int perRow = Columns - 1;
  const int row = GetQuotient(n, perRow);
  const int rows = ChordPrintRowsPerPage();
  // Example: 13 columns hold 12 charts per row; chord 100 is in row 8, column 4, so it lands at X
  // 480, Y 100 on page 1.
  return {GetRemainder(n, perRow) * 95 + 100, (row % rows) * 130 + 100, row / rows};
}

int ChordListColumns(double WidthTwips) { return std::max(1, static_cast<int>(std::nearbyint(WidthTwips / 1300.0))); }

}  // namespace fl
