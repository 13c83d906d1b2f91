/*
 * Each event builder fills one MidiEvent: the status byte is the event kind plus the zero-based
 * channel, the data bytes come next, and the delta is the gap in ticks since the previous event of
 * the track. Name, TempoOf and Signature all start from MetaOf, so they share its meta status and
 * its delta of 0. FileOf turns each event list into a track and ends it with an end-of-track
 * event, so tests never write one themselves.
 */
#pragma once
// MIDI files built in memory for the import tests, and the new song the import starts from.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/songlists.h"
#include "exchange/midifile.h"
#include "platform/settingsstore.h"

namespace fl::test {

inline MidiEvent On(std::uint32_t delta, int note, int velocity = 100, int channel = 0) {
  MidiEvent e;
  // Kind and channel share one byte: channel 2 gives 0x92.
  e.Status = static_cast<std::uint8_t>(0x90 + channel);
  e.Data1 = static_cast<std::uint8_t>(note);
  e.Data2 = static_cast<std::uint8_t>(velocity);
  e.Delta = delta;
  return e;
}

inline MidiEvent Off(std::uint32_t delta, int note, int channel = 0) {
  // On supplies the note, channel and delta; only the status is replaced, so the release velocity
  // is always 0.
  MidiEvent e = On(delta, note, 0, channel);
  e.Status = static_cast<std::uint8_t>(0x80 + channel);
  return e;
}

inline MidiEvent Program(std::uint32_t delta, int program, int channel = 0) {
  MidiEvent e;
  e.Status = static_cast<std::uint8_t>(0xC0 + channel);
  e.Data1 = static_cast<std::uint8_t>(program);
  e.Delta = delta;
  return e;
}

// The default delta of 0 puts a meta event at the same tick as the event before it.
inline MidiEvent MetaOf(std::uint8_t type, std::uint32_t delta = 0) {
  MidiEvent e;
  e.Status = kMidiMetaStatus;
  e.Data1 = type;
  e.Delta = delta;
  return e;
}

inline MidiEvent Name(const std::string& text) {
  MidiEvent e = MetaOf(kMetaTrackName);
  e.Text = text;
  return e;
}

inline MidiEvent TempoOf(std::uint32_t microseconds) {
  MidiEvent e = MetaOf(kMetaTempo);
  // The tempo is in microseconds per quarter note, as in standard MIDI: 500000 is 120 quarters a
  // minute.
  e.Tempo = microseconds;
  return e;
}

inline MidiEvent Signature(int numerator, int denominator) {
  MidiEvent e = MetaOf(kMetaTimeSignature);
  e.TimeSigNumerator = static_cast<std::uint16_t>(numerator);
  // The denominator is stored as given, so Signature(6, 8) keeps 8.
  e.TimeSigDenominator = static_cast<std::uint16_t>(denominator);
  return e;
}

inline MidiFile FileOf(std::initializer_list<std::vector<MidiEvent>> tracks, std::uint16_t ticksPerQuarter = 480) {
  MidiFile f;
  f.TicksPerQuarter = ticksPerQuarter;
  for (const auto& events : tracks) {
    MidiTrack t;
    t.Events = events;
    // Every track gets an end-of-track event after the caller's events, at delta 0.
    t.Events.push_back(MetaOf(kMetaEndOfTrack));
    f.Tracks.push_back(std::move(t));
  }
  return f;
}

// The song File, New makes: one track, one 4/4 bar holding a quarter rest.
inline Document NewImportSong() {
  Document doc;
  EditState state;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Times New Roman", 22);
  return doc;
}

}  // namespace fl::test
