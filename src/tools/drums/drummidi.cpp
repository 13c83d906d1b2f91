#include "tools/drums/drummidi.h"

#include <algorithm>
#include <charconv>

#include "docfile/atomicfile.h"
#include "tools/drums/drumkit.h"

namespace fl {

namespace drummidi_detail {

constexpr std::uint16_t kTicksPerQuarter = 500;

void PutVariableLength(std::string& out, std::uint32_t value) {
  char bytes[5];
  int n = 0;
  bytes[n++] = static_cast<char>(value & 0x7F);
  while ((value >>= 7) != 0) bytes[n++] = static_cast<char>(0x80 | (value & 0x7F));
  while (n > 0) out += bytes[--n];
}

void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int k = bytes - 1; k >= 0; --k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

}  // namespace drummidi_detail

std::int32_t ColumnMilliseconds(const DrumBeat& beat, int column) {
  if (beat.Tempo < 1) return 1;
  const long long ms = RoundHalfEven(60000.0 / beat.Tempo * ColumnLengthQuarters(beat, column));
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
    DrumMidiEvent end;
    end.DeltaMs = static_cast<std::uint32_t>(ColumnMilliseconds(beat, c));
    end.Status = status;
    events.push_back(end);
  }
  return events;
}

std::string EncodeDrumMidiFile(const std::vector<DrumMidiEvent>& events) {
  using namespace drummidi_detail;
  std::string track;
  std::uint8_t running = 0;
  for (const DrumMidiEvent& e : events) {
    PutVariableLength(track, e.DeltaMs);
    if (e.Status != running) track += static_cast<char>(e.Status);
    running = e.Status;
    track += static_cast<char>(e.Note & 0x7F);
    track += static_cast<char>(e.Velocity & 0x7F);
  }
  track += '\0';
  track += "\xFF\x2F";
  track += '\0';
  std::string file = "MThd";
  PutBigEndian(file, 6, 4);
  PutBigEndian(file, 0, 2);  // format 0
  PutBigEndian(file, 1, 2);  // one track
  PutBigEndian(file, kTicksPerQuarter, 2);
  file += "MTrk";
  PutBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file += track;
  return file;
}

std::string ExportDrumMidiFile(const std::string& path, const DrumBeat& beat) {
  if (beat.Tempo < 1) return "the tempo is below 1";
  return WriteFileAtomically(path, EncodeDrumMidiFile(DrumMidiEvents(beat)));
}

int HexToInteger(std::string_view HexText) {
  int value = 0;
  const auto [end, error] = std::from_chars(HexText.data(), HexText.data() + HexText.size(), value, 16);
  if (error != std::errc() || end != HexText.data() + HexText.size()) return 0;
  return value;
}

}  // namespace fl
