#pragma once
// Songs for the benchmarks: T tracks × B bars × N beats, no two bars alike (so that nothing a
// writer or a cache does with equal bars flatters the figures), every beat with six fretted notes
// whose bend curves are filled (or, with bends false, six fretted notes without effects).
#include <cstdint>
#include <string>

#include "document/model.h"
#include "platform/settingsstore.h"

namespace fl::bench {

inline Document MakeSong(int tracks, int bars, int beats, bool bends = true) {
  Document doc;
  EditState state;
  MemorySettingsStore settings;
  NewDocument(doc, state, settings, "Times New Roman", 22);
  for (int b = 1; b < bars; ++b) AppendBar(doc, state);
  for (int t = 1; t < tracks; ++t) {
    doc.Tracks.push_back(doc.Tracks[0]);
    doc.Tracks.back().Header.Name = "Track " + std::to_string(t + 1);
  }
  for (int t = 0; t < tracks; ++t) {
    for (int b = 0; b < bars; ++b) {
      Bar& bar = doc.Tracks[static_cast<std::size_t>(t)].Bars[static_cast<std::size_t>(b)];
      auto& list = bar.Beats();
      list.assign(static_cast<std::size_t>(beats), Beat{});
      for (int i = 0; i < beats; ++i) {
        Beat& beat = list[static_cast<std::size_t>(i)];
        beat.Duration = 3;
        // Strings 0..3 spell out the bar and track, so every bar differs from every other.
        const int frets[6] = {b % 30, (b / 30) % 30, (b / 900) % 30, t % 30, i % 30, (b + t + i) % 30};
        for (int s = 0; s < 6; ++s) {
          Note& note = beat.Notes[static_cast<std::size_t>(s)];
          note.Fret = std::to_string(frets[s]);
          if (!bends) continue;
          note.HasBend = kTrue;
          note.Bend.mut().Shape = s % 5;
          note.Bend.mut().Amount = 3;
          for (int p = 0; p < kBendPoints; ++p) note.Bend.mut().Curve[static_cast<std::size_t>(p)] = (p + b + s) % 13;
        }
      }
    }
  }
  return doc;
}

}  // namespace fl::bench
