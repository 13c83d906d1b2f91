#pragma once
// Songs for the tests of printing and of the picture export: one six-string track on treble and
// tablature staves, every bar of 4/4 holding four quarter notes with a fret on two strings.
#include <cstdint>
#include <string>

#include "document/model.h"
#include "exchange/printing/pagepass.h"
#include "platform/settingsstore.h"

namespace fl::test {

inline Document PrintSong(int Bars, int BeatsPerBar = 4) {
  Document doc;
  EditState state;
  const MemorySettingsStore noDefaults;
  NewDocument(doc, state, noDefaults, "Times New Roman", 22);
  doc.Info.Title = "Paper Song";
  doc.Tracks[0].Header.Name = "Guitar";
  doc.Tracks[0].ShowTreble = kTrue;
  doc.Tracks[0].ShowTab = kTrue;
  doc.Tracks[0].ShowBass = kFalse;
  for (int b = 1; b < Bars; ++b) AppendBar(doc, state);
  for (int b = 0; b < Bars; ++b) {
    ResizeBeats(doc, state, 0, static_cast<std::int16_t>(b), static_cast<std::int16_t>(BeatsPerBar - 1));
    auto& beats = doc.Tracks[0].Bars[static_cast<std::size_t>(b)].Beats();
    for (int i = 0; i < BeatsPerBar; ++i) {
      beats[static_cast<std::size_t>(i)].Duration = BeatsPerBar > 4 ? 4 : 2;
      beats[static_cast<std::size_t>(i)].Notes[0].Fret = std::to_string((b + i) % 4);
      beats[static_cast<std::size_t>(i)].Notes[5].Fret = std::to_string(i);
    }
  }
  return doc;
}

// The page of start-up: A4 at 96 dots per inch, margin 50, header room 210, spacing at least 28.
inline PrintFrame DefaultFrame() { return PrintFrame{}; }

}  // namespace fl::test
