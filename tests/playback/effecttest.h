#pragma once
// Reading what the effect players sent on the recording rig: note events and pitch-wheel steps of
// one channel, timed from the start of the beat that carries the effect.
#include <sstream>
#include <string>
#include <vector>

#include "playtest.h"

namespace fl::test {

// The time of tick k of playback at tempo (tick 1 starts bar 0's first beat).
inline std::int64_t TickNs(int k, double tempo = 120) { return k * PlayIntervalNs(tempo); }

// One bar of one track at tempo holding beats.
inline Document OneBar(std::vector<Beat> beats, float tempo = 120) {
  Document doc = BlankPlaybackSong(1, 1, tempo);
  BeatsOf(doc, 0, 0) = std::move(beats);
  return doc;
}

inline Beat Rest(std::int32_t duration = 2) {
  Beat b;
  b.Duration = duration;
  return b;
}

inline std::string Ms(std::int64_t ns) {
  std::ostringstream s;
  s << static_cast<double>(ns) / 1e6;
  return s.str();
}

// Note-ons ("125 on 65") and note-offs ("125 off 64") on channel from originNs on, at ms from it.
inline std::vector<std::string> NoteEvents(const Rig& rig, int channel, std::int64_t originNs) {
  std::vector<std::string> events;
  for (const TimedMidiMessage& m : rig.Messages()) {
    if (m.Message.Status != 0x90 + channel || m.TimeNs < originNs) continue;
    events.push_back(Ms(m.TimeNs - originNs) + (m.Message.Data2 > 0 ? " on " : " off ") +
                     std::to_string(m.Message.Data1));
  }
  return events;
}

// Every message on channel from originNs on, as "ms status data1 data2" (status in hex).
inline std::vector<std::string> ChannelMessages(const Rig& rig, int channel, std::int64_t originNs) {
  std::vector<std::string> out;
  for (const TimedMidiMessage& m : rig.Messages()) {
    if ((m.Message.Status & 0x0F) != channel || m.TimeNs < originNs) continue;
    std::ostringstream s;
    s << Ms(m.TimeNs - originNs) << ' ' << std::hex << m.Message.Status << std::dec << ' ' << m.Message.Data1 << ' '
      << m.Message.Data2;
    out.push_back(s.str());
  }
  return out;
}

struct WheelStep {
  std::int64_t ns;  // from the origin
  int high;
};

// The pitch-wheel steps on channel (low byte 0 for all of ours), timed from originNs.
inline std::vector<WheelStep> WheelSteps(const Rig& rig, int channel, std::int64_t originNs) {
  std::vector<WheelStep> steps;
  for (const TimedMidiMessage& m : rig.Messages()) {
    if (m.Message.Status == 0xE0 + channel) steps.push_back({m.TimeNs - originNs, m.Message.Data2});
  }
  return steps;
}

inline std::vector<int> HighBytes(const std::vector<WheelStep>& steps) {
  std::vector<int> v;
  for (const WheelStep& s : steps) v.push_back(s.high);
  return v;
}

// A literal sequence written as runs: {value, times}.
inline std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> v;
  for (const auto& [value, times] : runs) v.insert(v.end(), static_cast<std::size_t>(times), value);
  return v;
}

}  // namespace fl::test
