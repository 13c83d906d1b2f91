#pragma once
// Where a caller has laid its bars out: which bars begin a row (and so carry the row's head: clef and
// signatures, barhead.h) and the beat spacing each bar was last drawn with.
//
// Every drawing target keeps its own layout, apart from the song. The document view's mouse code maps
// a click to a beat with the spacing the view last drew, so a print, preview or picture export, which
// draws the same bars at other widths, must never write into the view's values: each of them passes a
// layout of its own to the bar renderer. The view's and the print passes' is a TrackLayout
// (tracklayout.h), which also keeps where each bar was placed.
#include <cstdint>
#include <unordered_map>

#include "document/document.h"

namespace fl {

class BarLayout {
 public:
  virtual ~BarLayout() = default;

  // True when the bar begins a row.
  virtual bool RowStart(std::int16_t Track, std::int16_t Bar) const = 0;
  virtual void SetRowStart(std::int16_t Track, std::int16_t Bar, bool RowStart) = 0;

  // The beat spacing the bar was last drawn with; 0 for a bar not drawn yet.
  virtual int BeatSpacing(std::int16_t Track, std::int16_t Bar) const = 0;
  virtual void SetBeatSpacing(std::int16_t Track, std::int16_t Bar, int Spacing) = 0;
};

// A layout of any bars of any tracks, for the picture export of single bars and for tests.
class OwnBarLayout final : public BarLayout {
 public:
  bool RowStart(std::int16_t Track, std::int16_t Bar) const override;
  void SetRowStart(std::int16_t Track, std::int16_t Bar, bool RowStart) override;
  int BeatSpacing(std::int16_t Track, std::int16_t Bar) const override;
  void SetBeatSpacing(std::int16_t Track, std::int16_t Bar, int Spacing) override;

  // True when SetBeatSpacing has been called for the bar.
  bool HasSpacing(std::int16_t Track, std::int16_t Bar) const;

 private:
  struct Entry {
    bool RowStart = false;
    bool HasSpacing = false;
    int Spacing = 0;
  };
  static std::uint32_t Key(std::int16_t Track, std::int16_t Bar) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(Track)) << 16) |
           static_cast<std::uint16_t>(Bar);
  }
  std::unordered_map<std::uint32_t, Entry> entries_;
};

}  // namespace fl
