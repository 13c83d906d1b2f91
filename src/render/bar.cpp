#include "render/bar.h"

#include <cstddef>

#include "render/barlayout.h"
#include "render/barmetrics.h"

namespace fl {

namespace {

const Beat kEmptyBeat{};

const std::vector<Beat>* FindBeats(const Document& doc, std::int16_t track, std::int16_t bar) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return nullptr;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(track)].Bars;
  if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(bar)].Beats();
}

}  // namespace

int DrawnBeatSpacing(const RenderContext& context, std::int16_t Track, std::int16_t Bar) {
  return context.Layout ? context.Layout->BeatSpacing(Track, Bar) : 0;
}

const Beat& GetPreviousBeat(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  if (Beat > 0) {
    const auto* beats = FindBeats(doc, Track, Bar);
    const auto i = static_cast<std::size_t>(Beat - 1);
    return beats && i < beats->size() ? (*beats)[i] : kEmptyBeat;
  }
  if (Bar <= 0) return kEmptyBeat;
  const auto* beats = FindBeats(doc, Track, static_cast<std::int16_t>(Bar - 1));
  return beats && !beats->empty() ? beats->back() : kEmptyBeat;
}

bool BeatHasLinkedNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return false;
  const fl::Beat& previous = GetPreviousBeat(doc, Track, Bar, Beat);
  const int strings = TabLineCount(doc.Tracks[static_cast<std::size_t>(Track)]);
  for (int s = 0; s < strings; ++s) {
    if (IsTrue(previous.Notes[static_cast<std::size_t>(s)].Tie)) return true;
  }
  return false;
}

std::int32_t DurationCodeTo64ths(std::int32_t Code) {
  return Code >= 0 && Code <= 6 ? std::int32_t{64} >> Code : 0;
}

}  // namespace fl
