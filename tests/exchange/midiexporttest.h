#pragma once
// Songs for the MIDI export tests, and the exported tracks as lines of text that read like the
// events they stand for: "<absolute tick> <what> <channel> <values>".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "exchange/midiexport.h"

namespace fl::test {

// A song of tracks × bars of 4/4 at 120 beats per minute; every bar holds one quarter-note rest.
// Track k is a six-string track in standard tuning named "T<k>" on channel 2k, effects on 2k + 1,
// program 25, volume 50 (a note of dynamic mf then sounds at velocity 100).
inline Document ExportSong(int tracks, int bars) {
  Document doc;
  doc.Info.Tempo = 120;
  doc.BarInfos.resize(static_cast<std::size_t>(bars));
  for (BarInfo& info : doc.BarInfos) {
    info.TimeSigNumerator = 4;
    info.TimeSigDenominator = 4;
  }
  for (int t = 0; t < tracks; ++t) {
    Track track;
    track.Header.Name = "T" + std::to_string(t);
    track.Header.StringCount = 6;
    track.Header.Channel = static_cast<std::int16_t>(2 * t);
    track.Header.EffectChannel = static_cast<std::int16_t>(2 * t + 1);
    track.Header.Instrument = 25;
    track.Header.Volume = 50;
    track.ShowTab = kTrue;
    track.Bars.resize(static_cast<std::size_t>(bars));
    for (Bar& bar : track.Bars) {
      Beat rest;
      rest.Duration = 2;
      bar.Beats() = {rest};
    }
    doc.Tracks.push_back(std::move(track));
  }
  return doc;
}

// A beat of a duration code with fret texts by string.
inline Beat Frets(std::int32_t duration, std::initializer_list<std::pair<int, const char*>> frets = {}) {
  Beat b;
  b.Duration = duration;
  for (const auto& [s, text] : frets) b.Notes[static_cast<std::size_t>(s)].Fret = text;
  return b;
}

inline std::vector<Beat>& BeatsOf(Document& doc, int track, int bar) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats();
}

// Export settings with 96 ticks per quarter note: a sixty-fourth is 6 ticks.
inline MidiExportSettings Ticks96() {
  MidiExportSettings s;
  s.TicksPerQuarter = 96;
  return s;
}

// The events of one track of a file as lines.
inline std::vector<std::string> Lines(const MidiTrack& track) {
  std::vector<std::string> lines;
  std::uint64_t at = 0;
  for (const MidiEvent& e : track.Events) {
    at += e.Delta;
    std::string line = std::to_string(at) + " ";
    const int channel = e.Status & 0x0F;
    const std::string ch = std::to_string(channel);
    switch (e.Status & 0xF0) {
      case 0x80:
        line += "off " + ch + " " + std::to_string(e.Data1);
        break;
      case 0x90:
        if (e.Data1 == 0 && e.Data2 == 0) {
          line += "rest " + ch;
        } else {
          line += "on " + ch + " " + std::to_string(e.Data1) + " " + std::to_string(e.Data2);
        }
        break;
      case 0xC0:
        line += "program " + ch + " " + std::to_string(e.Data1);
        break;
      case 0xE0:
        line += "bend " + ch + " " + std::to_string(e.Data2);
        break;
      case 0xF0:
        if (e.Data1 == kMetaTrackName) line += "name " + e.Text;
        if (e.Data1 == kMetaTempo) line += "tempo " + std::to_string(e.Tempo);
        if (e.Data1 == kMetaTimeSignature) {
          line += "time " + std::to_string(e.TimeSigNumerator) + "/" + std::to_string(e.TimeSigDenominator);
        }
        if (e.Data1 == kMetaKeySignature) {
          line += "key " + std::to_string(e.KeySharps) + (e.KeyIsMinor ? " minor" : " major");
        }
        if (e.Data1 == kMetaEndOfTrack) line += "end";
        break;
      default:
        line += "other";
    }
    lines.push_back(line);
  }
  return lines;
}

// The lines of song track t (the file's track t + 1, after the conductor track), without the three
// opening events (two program changes, name) of a melodic track and without its end-of-track event.
inline std::vector<std::string> BeatLines(const MidiFile& file, int t, std::size_t opening = 3) {
  std::vector<std::string> lines = Lines(file.Tracks.at(static_cast<std::size_t>(t) + 1));
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(opening, lines.size())));
  if (!lines.empty() && lines.back().ends_with(" end")) lines.pop_back();
  return lines;
}

}  // namespace fl::test
