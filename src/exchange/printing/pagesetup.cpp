/*
 * Applies page-setup choices to PageValues; a new orientation applies the chosen paper again, so
 * that width and height stay in step with it.
 */
#include "exchange/printing/pagesetup.h"

namespace fl {

void ApplyPaperSize(PageValues& values, int Position) {
  // An index outside the list falls back to the first entry: -1 gives 795 × 1124.
  if (Position < 0 || Position >= static_cast<int>(kPaperSizes.size())) Position = 0;
  const PaperSize& paper = kPaperSizes[static_cast<std::size_t>(Position)];
  // Landscape swaps the sides: the first entry becomes 1124 wide and 795 high.
  values.PageWidth = values.PageLandscape ? paper.Height : paper.Width;
  values.PageHeight = values.PageLandscape ? paper.Width : paper.Height;
  values.PaperSizeIndex = static_cast<std::int16_t>(Position);
}

void ApplyPageScale(PageValues& values, int Position) {
  // Any position other than 1 is taken as 0.
  if (Position != 1) Position = 0;
  values.PageScaleMode = Position == 1 ? kScaleInches : kScaleCentimetres;
  values.PageScaleIndex = static_cast<std::int16_t>(Position);
}

void ChooseOrientation(PageValues& values, bool Landscape) {
  values.PageLandscape = Landscape;
  ApplyPaperSize(values, values.PaperSizeIndex);
}

}  // namespace fl
