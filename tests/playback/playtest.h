#pragma once
// The playback engine on a virtual clock with a recording output, for the tests: every message the
// engine sends is kept with its time, and view calls are kept by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/model.h"
#include "platform/clock.h"
#include "platform/midiout.h"
#include "playback/engine.h"
#include "playback/offline/offlineplay.h"
#include "playback/offline/playfixtures.h"
#include "playback/timerhost.h"

namespace fl::test {

constexpr std::int64_t kMs = 1'000'000;

// The view calls the engine made, as short texts ("scroll 3", "marker 0:2:1").
struct RecordingView : PlaybackView {
  std::vector<std::string> calls;
  void MeasureRedrawTime(const PlayPosition&) override { calls.push_back("measure"); }
  void HidePopupMenu(const PlayPosition&) override { calls.push_back("hide menu"); }
  void DrawDocument(bool relayout, const PlayPosition&) override { calls.push_back(relayout ? "draw relayout" : "draw"); }
  void ScrollToBar(std::int16_t bar, const PlayPosition&) override { calls.push_back("scroll " + std::to_string(bar)); }
  void DrawPiano(const PlayPosition&) override { calls.push_back("piano"); }
  void DrawFretboard(const PlayPosition&) override { calls.push_back("fretboard"); }
  void MovePlayMarker(const PlayMarkerRequest& m, const PlayPosition&) override {
    calls.push_back("marker " + std::to_string(m.Bar) + ":" + std::to_string(m.Beat) + (m.PastLastBeat ? " past" : ""));
  }
  void HidePlayMarker(const PlayPosition&) override { calls.push_back("hide marker"); }
  void EnableMenus(bool on, const PlayPosition&) override { calls.push_back(on ? "menus on" : "menus off"); }
  void EnableScrollBars(bool on, const PlayPosition&) override { calls.push_back(on ? "scroll bars on" : "scroll bars off"); }
  void FocusDocument(const PlayPosition&) override { calls.push_back("focus"); }
};

// A note-on with velocity above 0, its time in ms from the rig's start.
struct Strike {
  double ms;
  int channel;
  int note;
  int velocity;
  bool operator==(const Strike&) const = default;
};

inline void PrintTo(const Strike& s, std::ostream* os) {
  *os << "{" << s.ms << " ms ch" << s.channel << " n" << s.note << " v" << s.velocity << "}";
}

struct Rig {
  ManualClock clock;
  VirtualTimerHost host{clock};
  MidiOut out;
  TimestampingMidiSink sink{clock};
  RecordingView view;
  PlaybackEngine engine{out, host, view};

  explicit Rig(PlaybackSettings settings = Quiet()) {
    out.SetRecordingSink(&sink);
    engine.SetSettings(settings);
  }
  ~Rig() { out.SetRecordingSink(nullptr); }

  // No count-in, no metronome, no follow: the song alone.
  static PlaybackSettings Quiet() {
    PlaybackSettings s;
    s.CountIn = false;
    s.MetronomeOn = false;
    s.FollowPlayback = false;
    return s;
  }

  void Play(const Document& doc, int first, int last, int cursorTrack = 0) {
    EditState edit;
    edit.CursorTrack = static_cast<std::int16_t>(cursorTrack);
    edit.CursorBar = static_cast<std::int16_t>(first);
    engine.PlayTab(doc, edit, static_cast<std::int16_t>(first), static_cast<std::int16_t>(last));
  }
  // Runs until playback stopped by itself (or ten minutes of song time).
  void RunToStop() { host.RunUntilIdle(clock.NowNs() + 600'000 * kMs); }

  std::vector<TimedMidiMessage> Messages() const { return sink.Messages(); }
  std::vector<Strike> Strikes() const {
    std::vector<Strike> out;
    for (const TimedMidiMessage& m : sink.Messages()) {
      if ((m.Message.Status & 0xF0) == 0x90 && m.Message.Data2 > 0) {
        out.push_back({static_cast<double>(m.TimeNs) / kMs, m.Message.Status & 0x0F, m.Message.Data1, m.Message.Data2});
      }
    }
    return out;
  }
  // The notes struck, in order.
  std::vector<int> Notes(int channel = -1) const {
    std::vector<int> notes;
    for (const Strike& s : Strikes()) {
      if (channel < 0 || s.channel == channel) notes.push_back(s.note);
    }
    return notes;
  }
};

// A song of tracks × bars at tempo; bar b of every track holds one whole note on string 0 at fret b
// (so the notes struck spell out the bars played, 64 + b).
inline Document WholeNoteBars(int bars, float tempo = 120, int tracks = 1) {
  Document doc = BlankPlaybackSong(tracks, bars, tempo);
  for (int t = 0; t < tracks; ++t) {
    for (int b = 0; b < bars; ++b) {
      Beat beat;
      beat.Duration = 0;
      beat.Notes[0].Fret = std::to_string(b);
      doc.Tracks[static_cast<std::size_t>(t)].Bars[static_cast<std::size_t>(b)].Beats() = {beat};
    }
  }
  return doc;
}

inline Beat FretBeat(std::int32_t duration, std::initializer_list<std::pair<int, const char*>> frets) {
  Beat b;
  b.Duration = duration;
  for (const auto& [s, f] : frets) b.Notes[static_cast<std::size_t>(s)].Fret = f;
  return b;
}

inline std::vector<Beat>& BeatsOf(Document& doc, int track, int bar) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats();
}

}  // namespace fl::test
