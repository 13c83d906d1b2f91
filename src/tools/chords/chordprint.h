#pragma once
// The chord printer's pages: a header line and a grid of chord charts on pages of 1200 × 1200 user
// units; the charts go on over as many pages as they need, each with the header.
namespace fl {

inline constexpr int kChordPageUnits = 1200;

// How often Divisor can be taken from Dividend while what is left is not less than Divisor, and
// what is left then: integer division and remainder for a non-negative dividend. A divisor of 0 or
// less takes nothing (quotient 0, the dividend left).
int GetQuotient(int Dividend, int Divisor);
int GetRemainder(int Dividend, int Divisor);

// Columns of the page: its width / 95 rounded half to even (13 for 1200); each row holds one
// fewer.
int ChordPageColumns(double ScaleWidth);

struct ChordPrintPlace {
  int X = 0;
  int Y = 0;
  int Page = 0;  // from 0
  bool operator==(const ChordPrintPlace&) const = default;
};
// Rows of charts a page holds: a row's chart frame (110 high, from 24 above its reference point)
// ends inside the page.
int ChordPrintRowsPerPage();
// The reference point of the n-th printed chord (from 0): column n mod (Columns − 1) at
// 100 + 95 × column, row n div (Columns − 1) at 100 + 130 × row, the rows that do not fit on a
// page going on at the top of the next.
ChordPrintPlace ChordPrintPosition(int n, int Columns);

// The printer window's list columns for its width in twips: width / 1300 rounded half to even, at
// least 1.
int ChordListColumns(double WidthTwips);

}  // namespace fl
