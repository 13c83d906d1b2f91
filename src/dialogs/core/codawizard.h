#pragma once
// The coda wizard's rules: one coda system per song, placed in four steps (the sign at the start of
// a bar, "D.S. Al Coda" at the end of a later bar, "To Coda" at the end of a bar between those two,
// and the coda at the start of a bar after the "To Coda" bar), all as flags of the shared BarInfos.
#include <cstdint>

#include "document/document.h"

namespace fl {

// Whether any bar of the song carries the coda mark.
bool SongHasCoda(const Document& doc);
// Takes the sign, D.S. Al Coda, To Coda and coda marks off every bar.
void ClearCodaMarks(Document& doc);

// The bar indexes step Step's list offers (First > Last: none), with L the cursor track's last bar
// index and what the earlier steps chose: SignBar the sign's bar index, DSEntry the D.S. Al Coda
// list's chosen entry, ToCodaNumber the bar number (from 1) that the To Coda list shows.
//   0, the sign:        0 .. L - 2 (any bar but the last two);
//   1, D.S. Al Coda:    SignBar + 1 .. L - 1 (after the sign, not the last bar);
//   2, To Coda:         SignBar .. D - 1, D = SignBar + 1 + DSEntry the D.S. Al Coda bar;
//   3, the coda:        ToCodaNumber + 1 .. L (from the second bar after the To Coda bar).
struct CodaStepBars {
  std::int32_t First = 0;
  std::int32_t Last = -1;
};
CodaStepBars CodaStepRange(int Step, std::int32_t L, std::int32_t SignBar, std::int32_t DSEntry,
                           std::int32_t ToCodaNumber);

// The song needs three bars for a coda system.
bool EnoughBarsForCoda(const Document& doc);

// Finish: every mark off, then the four set on the bars given by their numbers from 1 (a number
// with no bar sets nothing).
void PlaceCodaSystem(Document& doc, std::int32_t SignNumber, std::int32_t DSAlCodaNumber, std::int32_t ToCodaNumber,
                     std::int32_t CodaNumber);

}  // namespace fl
