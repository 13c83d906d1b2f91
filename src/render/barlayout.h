#pragma once
// Where a caller has laid its bars out: which bars begin a row (and so carry the row's head: clef and
// signatures, barhead.h) and the beat spacing each bar was last drawn with.
//
// Every drawing target keeps its own layout. The document view's mouse code maps a click to a beat
// with the spacing the view last drew, so a print, preview or picture export, which draws the same
// bars at other widths, must never write into the view's values: each of them passes a layout of its
// own to the bar renderer.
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

// The document view's layout: its values live in the view-state fields of the song's own bars
// (Bar.RowStart, Bar.BeatSpacing), where the view's mouse code reads them. Writing them never
// unshares a bar's content. A bar the song does not have reads as no head and spacing 0, and
// writes to it are dropped.
class ViewBarLayout final : public BarLayout {
 public:
  explicit ViewBarLayout(Document& doc) : doc_(doc) {}

  bool RowStart(std::int16_t Track, std::int16_t Bar) const override;
  void SetRowStart(std::int16_t Track, std::int16_t Bar, bool RowStart) override;
  int BeatSpacing(std::int16_t Track, std::int16_t Bar) const override;
  // Bar.BeatSpacing is 16-bit: a spacing beyond that range is kept at its nearest end.
  void SetBeatSpacing(std::int16_t Track, std::int16_t Bar, int Spacing) override;

 private:
  Document& doc_;
};

// A layout of its own, for print, preview, export and tests: nothing of the song is written.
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
