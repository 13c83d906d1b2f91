#include "render/hitregions.h"

namespace fl {

void HitRegions::AddLinkLine(int Page, int Top, int Bottom) {
  // A header drawn twice in one drawing (it never is) keeps its latest band.
  for (HitBand& band : links_) {
    if (band.Page == Page) {
      band = {Page, Top, Bottom};
      return;
    }
  }
  links_.push_back({Page, Top, Bottom});
}

const HitBand* HitRegions::LinkLineOf(int Page) const {
  for (const HitBand& band : links_) {
    if (band.Page == Page) return &band;
  }
  return nullptr;
}

}  // namespace fl
