#pragma once
// Inside the MIDI export: the event writer of one export run, and the effect generators that write
// through it. Not for use outside the export.
#include <cstdint>
#include <map>
#include <utility>

#include "document/document.h"
#include "exchange/midiexport.h"
#include "exchange/midifile.h"

namespace fl::midiexport {

// Appends events to the track being written. Times are kept exact, in ticks, on the track's
// absolute time line; an event is written at its time rounded to the nearest tick (halves to even),
// so deltas with fractions add up without drift. An event that would go back in time is written at
// the time reached. A channel event the file cannot hold (a channel outside 0 to 15, a note number
// or program outside 0 to 127) is left out and its time goes to the next event; velocities and
// pitch-wheel bytes are kept within 0 to 127.
class EventWriter {
 public:
  EventWriter(const Document& doc, const MidiExportSettings& settings, MidiFile& file);

  const Document& Song() const { return doc_; }
  const MidiExportSettings& Settings() const { return settings_; }

  // Starts a new track; every event after it goes there.
  void AppendTrack();
  // The exact time reached on the current track, in ticks.
  double Now() const { return time_; }
  // The track being written, nullptr before the first.
  MidiTrack* CurrentTrack() { return track_; }

  // Note-on and note-off: the note, velocity and delta are first rounded to whole numbers. Every
  // note-on gets one note-off: a note struck again while it sounds is ended first, and a note-off
  // of a note that does not sound (an effect ended it already) is left out.
  void AddNoteOnEvent(int Channel, double Note, double Velocity, double Delta);
  void AddNoteOffEvent(int Channel, double Note, double Delta);
  // Lets time pass, without an event: the next event's delta carries it. The delta keeps its
  // fraction.
  void AddRestEvent(double Delta, int Channel);
  // 0xE0 + channel, data 1 0, data 2 Value (rounded, kept within 0 to 127).
  void AddPitchBendEvent(int Channel, double Value, double Delta);
  // A program change.
  void AddProgramChange(int Channel, int Program, double Delta);
  void AddMetaEvent(MidiEvent event, double Delta);
  // Note-offs, at the time reached, for the notes of the current track that are still sounding.
  void EndSoundingNotes();

  double SixtyFourthsToTicks(double Count) const;

 private:
  void Append(MidiEvent event, double delta);

  const Document& doc_;
  const MidiExportSettings& settings_;
  MidiFile& file_;
  MidiTrack* track_ = nullptr;
  double time_ = 0;        // exact
  std::int64_t written_ = 0;  // the whole tick of the last event written
  std::size_t events_ = 0;
  // Notes struck and not yet ended on the current track, by channel and note.
  std::map<std::pair<int, int>, int> sounding_;
};

// The status byte of a kind (8 note-off, 9 note-on, 0xC program change, 0xE pitch bend) on a
// channel, or -1 when the channel is outside 0 to 15.
int StatusOf(int kind, int channel);

// The effect generators. Each writes the effect of one note (or of one beat) into the current
// track; the note's channel, the track's main channel and its octave shift come from the driver.
void WriteBendEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                     std::int16_t NoteChannel, std::int16_t OctaveShift);
void WriteHarmonicEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                         std::int16_t NoteChannel, std::int16_t OctaveShift, std::int16_t TrackChannel);
void WriteLegatoSlideEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                            std::int16_t String, std::int16_t OctaveShift, std::int16_t NoteChannel,
                            std::int16_t TrackChannel);
void WriteTremoloPickingEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                               std::int16_t String, std::int16_t NoteChannel, std::int16_t OctaveShift,
                               std::int16_t TrackChannel);
void WriteTrillEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                      std::int16_t NoteChannel, std::int16_t OctaveShift, std::int16_t TrackChannel);
void WriteTremoloBarEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                           std::int16_t NoteChannel, std::int16_t OctaveShift);
void WriteVibratoEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                        std::int16_t NoteChannel, std::int16_t OctaveShift, std::uint8_t Wide);

}  // namespace fl::midiexport
