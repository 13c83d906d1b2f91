#pragma once
// Range-checked reading of the song for the players. Song data reaches playback unchecked (a file,
// an import): a position that does not exist is answered with nullptr or a count of -1, and the
// player skips that step, rather than reading outside a list.
#include <cstddef>
#include <cstdint>

#include "document/document.h"

namespace fl::playback {

inline const Track* FindTrack(const Document& doc, int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return nullptr;
  return &doc.Tracks[static_cast<std::size_t>(track)];
}

inline const Bar* FindBar(const Document& doc, int track, int bar) {
  const Track* t = FindTrack(doc, track);
  if (t == nullptr || bar < 0 || static_cast<std::size_t>(bar) >= t->Bars.size()) return nullptr;
  return &t->Bars[static_cast<std::size_t>(bar)];
}

inline const Beat* FindBeat(const Document& doc, int track, int bar, int beat) {
  const Bar* b = FindBar(doc, track, bar);
  if (b == nullptr || beat < 0 || static_cast<std::size_t>(beat) >= b->Beats().size()) return nullptr;
  return &b->Beats()[static_cast<std::size_t>(beat)];
}

inline const BarInfo* FindBarInfo(const Document& doc, int bar) {
  if (bar < 0 || static_cast<std::size_t>(bar) >= doc.BarInfos.size()) return nullptr;
  return &doc.BarInfos[static_cast<std::size_t>(bar)];
}

// The number of beats of a bar; -1 when the bar does not exist.
inline int BeatCountOf(const Document& doc, int track, int bar) {
  const Bar* b = FindBar(doc, track, bar);
  return b == nullptr ? -1 : static_cast<int>(b->Beats().size());
}

// The number of bars of a track; 0 when the track does not exist.
inline int BarCountOf(const Document& doc, int track) {
  const Track* t = FindTrack(doc, track);
  return t == nullptr ? 0 : static_cast<int>(t->Bars.size());
}

// The strings (or percussion lines) a track uses, kept within the seven a beat holds.
inline int StringCountOf(const Track& track) {
  const int n = track.Header.StringCount;
  return n < 0 ? 0 : (n > kMaxStrings ? kMaxStrings : n);
}

}  // namespace fl::playback
