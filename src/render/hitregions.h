#pragma once
// What the renderers leave behind of where they drew the parts of a page that a press can find, so
// that the hit test reads where a thing was drawn instead of working the drawing out again.
//
// The song header leaves the band of each page's link line as it draws the header (songheader.h).
// Bars are found by the places their layout gave them (tracklayout.h).
#include <vector>

namespace fl {

// A horizontal band across the view: a press strictly between Top and Bottom is in it.
struct HitBand {
  int Page = 0;
  int Top = 0;
  int Bottom = 0;
  bool Contains(double Y) const { return Top < Y && Y < Bottom; }
  bool operator==(const HitBand&) const = default;
};

class HitRegions {
 public:
  // Forgets everything recorded: a new drawing begins.
  void Clear() { links_.clear(); }

  // The link line of page Page's header, drawn from Top down.
  void AddLinkLine(int Page, int Top, int Bottom);
  // The band of that page's link line as last drawn; nullptr when its header was not drawn.
  const HitBand* LinkLineOf(int Page) const;

 private:
  std::vector<HitBand> links_;
};

}  // namespace fl
