/*
 * Reads and writes the four coda-system flags held in the song's BarInfos. It can ask whether a
 * coda exists, clear every mark, give the bar range each wizard step offers, and place a finished
 * system. Only the first CodaBarCount entries are read or cleared: the smaller of track 0's bar
 * count and the BarInfos size.
 */
#include "dialogs/core/codawizard.h"

#include <algorithm>

#include "dialogs/core/choicelists.h"
#include "document/truth.h"

namespace fl {

namespace {

// The BarInfos entries of the song's bars (those of track 0).
std::size_t CodaBarCount(const Document& doc) { return std::min(SongBarCount(doc), doc.BarInfos.size()); }

}  // namespace

bool SongHasCoda(const Document& doc) {
  const std::size_t count = CodaBarCount(doc);
  for (std::size_t b = 0; b < count; ++b) {
    if (IsTrue(doc.BarInfos[b].Coda)) return true;
  }
  return false;
}

void ClearCodaMarks(Document& doc) {
  const std::size_t count = CodaBarCount(doc);
  for (std::size_t b = 0; b < count; ++b) {
    BarInfo& info = doc.BarInfos[b];
    info.Coda = kFalse;
    info.DSAlCoda = kFalse;
    info.ToCoda = kFalse;
    info.Segno = kFalse;
  }
}

// Worked example with L = 9, SignBar = 2 and DSEntry = 3. Step 1 offers indexes 3..8 and step 2
// offers 2..5. With ToCodaNumber 4, step 3 offers 5..9.
CodaStepBars CodaStepRange(int Step, std::int32_t L, std::int32_t SignBar, std::int32_t DSEntry,
                           std::int32_t ToCodaNumber) {
  switch (Step) {
    case 0:
      return {0, L - 2};
    case 1:
      return {SignBar + 1, L - 1};
    case 2:
      return {SignBar, SignBar + DSEntry};
    case 3:
      return {ToCodaNumber + 1, L};
    default:
      // Any other step gets the default range, First 0 and Last -1, which offers nothing.
      return {};
  }
}

bool EnoughBarsForCoda(const Document& doc) { return SongBarCount(doc) >= 3; }

void PlaceCodaSystem(Document& doc, std::int32_t SignNumber, std::int32_t DSAlCodaNumber, std::int32_t ToCodaNumber,
                     std::int32_t CodaNumber) {
  ClearCodaMarks(doc);
  // Numbers count from 1 and are checked against the BarInfos size, not the bar count. So 0, a
  // negative number or one past BarInfos sets nothing. The flag to set is chosen through a member
  // pointer.
  const auto mark = [&doc](std::int32_t number, TruthValue BarInfo::*flag) {
    if (number >= 1 && static_cast<std::size_t>(number) <= doc.BarInfos.size()) {
      doc.BarInfos[static_cast<std::size_t>(number - 1)].*flag = kTrue;
    }
  };
  mark(SignNumber, &BarInfo::Segno);
  mark(DSAlCodaNumber, &BarInfo::DSAlCoda);
  mark(ToCodaNumber, &BarInfo::ToCoda);
  mark(CodaNumber, &BarInfo::Coda);
}

}  // namespace fl
