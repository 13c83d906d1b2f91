/*
 * Turns a drum beat into MIDI events and those events into a one-track MIDI file. DrumMidiEvents
 * walks the grid column by column and gives each column its hits plus one timing event.
 * DrumMidiFile copies the events into the file and ends the track. ExportDrumMidiFile refuses a
 * tempo below 1, then hands the file to WriteMidiFile.
 */
#include "tools/drums/drummidi.h"

#include <algorithm>
#include <charconv>

#include "tools/drums/drumkit.h"

namespace fl {

namespace drummidi_detail {

constexpr std::uint16_t kTicksPerQuarter = 500;

}  // namespace drummidi_detail

std::int32_t ColumnMilliseconds(const DrumBeat& beat, int column) {
  // A tempo below 1 gives 1 ms instead of dividing by zero. Example: tempo 120 and a column of a
  // quarter gives 60000 / 120 x 1 = 500 ms; a sixteenth gives 125 ms.
  if (beat.Tempo < 1) return 1;
  const long long ms = RoundWhole(60000.0 / beat.Tempo * ColumnLengthQuarters(beat, column));
  return static_cast<std::int32_t>(std::max<long long>(ms, 1));
}

std::vector<DrumMidiEvent> DrumMidiEvents(const DrumBeat& beat) {
  std::vector<DrumMidiEvent> events;
  if (beat.Tempo < 1) return events;
  const std::uint8_t status = static_cast<std::uint8_t>(HexToInteger("99"));
  for (int c = 0; c <= beat.LastColumn(); ++c) {
    for (int r = 0; r <= beat.LastRow(); ++r) {
      if (!beat.GridHits.Get(c, r)) continue;
      const auto k = static_cast<std::size_t>(r);
      DrumMidiEvent hit;
      hit.Status = status;
      hit.Note = static_cast<std::uint8_t>(std::clamp<int>(GetDrumIndex(beat.TrackNames[k]), 0, 127));
      hit.Velocity = static_cast<std::uint8_t>(std::clamp<int>(beat.TrackVolumes[k], 0, 127));
      events.push_back(hit);
    }
    // The hits above carry delta 0, so they sound together; this event's delta then places the
    // next column's hits one column length later.
    DrumMidiEvent end;
    end.DeltaMs = static_cast<std::uint32_t>(ColumnMilliseconds(beat, c));
    end.Status = status;
    events.push_back(end);
  }
  return events;
}

MidiFile DrumMidiFile(const std::vector<DrumMidiEvent>& events) {
  MidiFile file;
  file.Format = 0;
  file.TicksPerQuarter = drummidi_detail::kTicksPerQuarter;
  MidiTrack& track = file.Tracks.emplace_back();
  for (const DrumMidiEvent& e : events) {
    MidiEvent event;
    event.Status = e.Status;
    event.Data1 = e.Note;
    event.Data2 = e.Velocity;
    // Milliseconds go in as ticks unchanged, which holds only with the 500-tick time base.
    event.Delta = e.DeltaMs;
    track.Events.push_back(event);
  }
  MidiEvent end;
  end.Status = kMidiMetaStatus;
  end.Data1 = kMetaEndOfTrack;
  track.Events.push_back(end);
  return file;
}

std::string ExportDrumMidiFile(const std::string& path, const DrumBeat& beat) {
  if (beat.Tempo < 1) return "the tempo is below 1";
  return WriteMidiFile(path, DrumMidiFile(DrumMidiEvents(beat)));
}

int HexToInteger(std::string_view HexText) {
  int value = 0;
  const auto [end, error] = std::from_chars(HexText.data(), HexText.data() + HexText.size(), value, 16);
  // An empty text, a partly hexadecimal one such as "9z", or one too large for an int gives 0.
  if (error != std::errc() || end != HexText.data() + HexText.size()) return 0;
  return value;
}

}  // namespace fl
