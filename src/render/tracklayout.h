#pragma once
// Where one track's bars stand on the pages, held apart from the song: the rows they are fitted
// into, which bars begin a row (and so carry a head), the beat spacing each bar was drawn with, the
// place each bar was given (its left edge, the top of its row, its width) and what the renderers
// recorded of the page headers they drew (hitregions.h).
//
// The document view keeps one for its cursor track. Each relayout redraw brings the rows up to date
// (from the first changed bar on, pagerows.h) and places the bars of the pages it lays out; the bar
// renderer leaves the spacing it drew each bar with; the song header leaves the band of its link
// line. The mouse, the tips, the play marker and the follow scroll read these, so they go by where
// things were drawn. A print pass keeps one of its own, so that paper never moves the view.
//
// Places outlive the pass that made them (a cached redraw draws from them), but only the bars the
// latest pass placed count as placed (IsPlaced): a bar that pass did not reach keeps an older pass's
// place, which is not where it is now.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "render/barlayout.h"
#include "render/hitregions.h"
#include "render/pagelayout.h"
#include "render/pagerows.h"

namespace fl {

struct BarPlace {
  std::int32_t Left = 0;   // the bar's left edge
  std::int32_t Top = 0;    // the top of its row
  std::int32_t Width = 0;  // the width it is drawn at
  bool operator==(const BarPlace&) const = default;
};

// The places of the bars of row, left to right from X, the row's top at Top: each bar as wide as
// GetBarWidth gives it at the row's spacing (by the layout's head flags), the next one where it
// ends. Places[0] is the row's first bar. Returns the row's width.
int PlaceRowBars(const Document& doc, const BarLayout& layout, std::int16_t Track, const PageRow& row,
                 std::int32_t X, std::int32_t Top, std::vector<BarPlace>& Places);

class TrackLayout final : public BarLayout {
 public:
  // Lays out track Track of BarCount bars from now on. Another track than the one laid out so far
  // starts everything afresh; for the same track, bars added at the end start empty and bars taken
  // away are dropped.
  void Show(std::int16_t Track, std::size_t BarCount);
  std::int16_t Track() const { return track_; }
  // Forgets everything (no track shown).
  void Clear();

  // Brings the rows in line with track Track of the song (Show, then PageRows::Update, which sets
  // the row-start flags) and returns them.
  const PageRows& UpdateRows(const Document& doc, std::int16_t Track, const PageGeometry& page);
  // The rows as the last UpdateRows left them.
  const PageRows& Rows() const { return rows_; }

  // BarLayout, for the bars of the track shown; any other bar reads as no head and spacing 0, and
  // writes to it are dropped. The spacing is kept in 16 bits, a value beyond at its nearest end.
  bool RowStart(std::int16_t Track, std::int16_t Bar) const override;
  void SetRowStart(std::int16_t Track, std::int16_t Bar, bool RowStart) override;
  int BeatSpacing(std::int16_t Track, std::int16_t Bar) const override;
  void SetBeatSpacing(std::int16_t Track, std::int16_t Bar, int Spacing) override;

  // A new relayout pass: no bar is placed by it yet.
  void BeginPass();
  // No bar counts as placed until the next pass places it (the song changed wholesale).
  void ForgetPlacements() { BeginPass(); }
  // Gives a bar of the track shown its place in the current pass.
  void Place(std::int16_t Bar, const BarPlace& place);
  // True when the latest pass placed that bar of that track.
  bool IsPlaced(std::int16_t Track, std::int16_t Bar) const;
  // The bar's place as the pass that placed it last left it; all zero for a bar never placed and for
  // any bar of another track.
  const BarPlace& PlaceOf(std::int16_t Track, std::int16_t Bar) const;

  // What the renderers recorded of the latest drawing.
  HitRegions& Regions() { return regions_; }
  const HitRegions& Regions() const { return regions_; }

 private:
  struct BarState {
    BarPlace Place;
    std::uint32_t Pass = 0;  // the pass that placed it last; 0 for none
    std::int16_t Spacing = 0;
    bool RowStart = false;
  };
  const BarState* Find(std::int16_t Track, std::int16_t Bar) const;
  BarState* Find(std::int16_t Track, std::int16_t Bar);

  std::int16_t track_ = -1;
  std::uint32_t pass_ = 0;  // 0: no pass yet
  std::vector<BarState> bars_;
  PageRows rows_;
  HitRegions regions_;
};

}  // namespace fl
