#pragma once
// Small helpers that build the songs of the document tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "document/model.h"
#include "platform/settingsstore.h"

namespace fl::test {

// A new song from an empty settings store, with the start-up header font defaults.
inline Document NewSong(EditState* stateOut = nullptr) {
  Document doc;
  EditState state;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Times New Roman", 22);
  if (stateOut) *stateOut = state;
  return doc;
}

// Fret texts of a beat, by string.
inline void SetFrets(Beat& beat, std::initializer_list<std::pair<int, const char*>> frets) {
  for (const auto& [string, text] : frets) beat.Notes[static_cast<std::size_t>(string)].Fret = text;
}

// A beat of the given duration code, optionally dotted or a tuplet member of the given kind.
inline Beat MakeBeat(std::int32_t duration, bool dotted = false, int tupletKind = -1) {
  Beat b;
  b.Duration = duration;
  b.Dotted = ToTruth(dotted);
  if (tupletKind >= 0) {
    b.IsTuplet = kTrue;
    b.TupletKind = tupletKind;
  }
  return b;
}

// Makes bar `bar` of track `track` hold exactly these beats.
inline void SetBeats(Document& doc, int track, int bar, std::initializer_list<Beat> beats) {
  doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats().assign(beats);
}

// Grows a new song to the given numbers of tracks and bars (every list the same length).
inline Document SongOf(int tracks, int bars) {
  Document doc = NewSong();
  EditState state;
  for (int b = 1; b < bars; ++b) AppendBar(doc, state);
  for (int t = 1; t < tracks; ++t) doc.Tracks.push_back(doc.Tracks[0]);
  return doc;
}

inline Beat& BeatOf(Document& doc, int track, int bar, int beat) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)];
}

}  // namespace fl::test
