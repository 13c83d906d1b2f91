#pragma once
// One bar of one track, and what all tracks share for one bar index.
#include <cstdint>
#include <utility>
#include <vector>

#include "document/beat.h"
#include "document/cowptr.h"
#include "document/truth.h"

namespace fl {

// The song content of a bar. It sits behind a copy-on-write pointer, so copies of the song share it
// until one of them writes.
struct BarContent {
  std::vector<Beat> Beats;
  std::int32_t Key = 0;  // -7..7 major (sharps, flats negative), 8..22 minor (+15)
  TruthValue KeyIsMinor = kFalse;
  bool operator==(const BarContent&) const = default;
};

// A bar of the song: its content, shared on copy. Where a bar is drawn is no part of it: each
// drawing keeps its own layout (render/tracklayout.h).
class Bar {
 public:
  const std::vector<Beat>& Beats() const { return content_->Beats; }
  std::vector<Beat>& Beats() { return content_.mut().Beats; }
  std::int32_t Key() const { return content_->Key; }
  std::int32_t& Key() { return content_.mut().Key; }
  TruthValue KeyIsMinor() const { return content_->KeyIsMinor; }
  TruthValue& KeyIsMinor() { return content_.mut().KeyIsMinor; }

  const BarContent& Content() const { return *content_; }
  BarContent& Content() { return content_.mut(); }

  // True while another bar (a copy in an undo step, say) shares this bar's content.
  bool IsContentShared() const { return content_.isShared(); }
  bool SharesContentWith(const Bar& other) const { return content_.sharesWith(other.content_); }

  bool operator==(const Bar&) const = default;

 private:
  CowPtr<BarContent> content_;
};

struct BarInfo {
  std::int32_t TimeSigNumerator = 0;
  std::int32_t TimeSigDenominator = 0;
  TruthValue DSAlCoda = kFalse;
  TruthValue Coda = kFalse;
  TruthValue ToCoda = kFalse;
  TruthValue Segno = kFalse;
  TruthValue RepeatOpen = kFalse;
  std::int16_t RepeatCount = 0;  // closing repeat at the end of the bar; 0 for none
  bool operator==(const BarInfo&) const = default;
};

}  // namespace fl
