// MIDI files made by another program (python3-mido, tests/exchange/data/midi/make_midi_fixtures.py)
// imported and exported again: every note, metre, tempo and key comes back, as the program's own
// reader, midicsv and mido read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "document/barlength.h"
#include "exchange/midiexport.h"
#include "exchange/midiimport.h"
#include "midiimporttest.h"
#include "playback/playqueries.h"

namespace fl::midiroundtrip_tests {

using Strings = std::vector<std::string>;

const std::string kData = FL_MIDI_TEST_DATA;

// A note as it sounds: channel, pitch, start and length in ticks (the length 0 on channel 10, where
// a hit's length is no part of the music).
using Sounded = std::tuple<int, int, std::uint64_t, std::uint64_t>;

std::vector<Sounded> SoundedNotes(const MidiFile& file) {
  std::vector<Sounded> notes;
  for (const MidiTrack& track : file.Tracks) {
    std::uint64_t now = 0;
    std::map<std::pair<int, int>, std::vector<std::uint64_t>> sounding;
    for (const MidiEvent& e : track.Events) {
      now += e.Delta;
      const int kind = e.Status & 0xF0;
      const std::pair<int, int> key{e.Status & 0x0F, e.Data1};
      if (kind == 0x90 && e.Data2 > 0) {
        sounding[key].push_back(now);
      } else if (kind == 0x80 || kind == 0x90) {
        auto& starts = sounding[key];
        if (starts.empty()) continue;
        notes.emplace_back(key.first, key.second, starts.front(), key.first == 9 ? 0 : now - starts.front());
        starts.erase(starts.begin());
      }
    }
    for (const auto& [key, starts] : sounding) EXPECT_TRUE(starts.empty()) << "a note never ended: " << key.second;
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Time signatures, tempos and keys with their ticks, from every track.
Strings Changes(const MidiFile& file) {
  Strings changes;
  for (const MidiTrack& track : file.Tracks) {
    std::uint64_t now = 0;
    for (const MidiEvent& e : track.Events) {
      now += e.Delta;
      if (e.Status != kMidiMetaStatus) continue;
      const std::string at = std::to_string(now) + " ";
      if (e.Data1 == kMetaTimeSignature) {
        changes.push_back(at + "time " + std::to_string(e.TimeSigNumerator) + "/" +
                          std::to_string(e.TimeSigDenominator));
      }
      if (e.Data1 == kMetaTempo) changes.push_back(at + "tempo " + std::to_string(e.Tempo));
      if (e.Data1 == kMetaKeySignature) {
        changes.push_back(at + "key " + std::to_string(e.KeySharps) + (e.KeyIsMinor ? " minor" : " major"));
      }
    }
  }
  std::sort(changes.begin(), changes.end());
  return changes;
}

Document ImportAll(const MidiFile& file, MidiImportReport& report) {
  Document doc = test::NewImportSong();
  EditState edit;
  EXPECT_TRUE(FullImport(doc, edit, file, "band.mid", std::vector<bool>(file.Tracks.size(), true), {}, {}, &report));
  return doc;
}

std::string OutputOf(const std::string& command) {
  const std::string out = (std::filesystem::temp_directory_path() / ("fl-roundtrip-" + std::to_string(::getpid()))).string();
  const int rc = std::system((command + " > '" + out + "' 2>&1").c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(out);
  return rc == 0 ? text.str() : "failed: " + text.str();
}

// The lines of midicsv's reading that carry music: note-ons that sound (as "tick channel note"),
// time signatures, tempos and keys; the track numbers left out, sorted.
Strings MidicsvMusic(const std::string& path) {
  std::stringstream csv(OutputOf("midicsv '" + path + "'"));
  Strings lines;
  for (std::string line; std::getline(csv, line);) {
    std::stringstream fields(line);
    std::vector<std::string> f;
    for (std::string field; std::getline(fields, field, ',');) {
      f.push_back(field.substr(field.find_first_not_of(' ')));
    }
    if (f.size() < 3) continue;
    if (f[2] == "Note_on_c" && f.size() >= 6 && f[5] != "0") lines.push_back(f[1] + " note " + f[3] + " " + f[4]);
    if (f[2] == "Time_signature" || f[2] == "Tempo" || f[2] == "Key_signature") {
      // A time signature's numerator and denominator; its metronome clicks are no part of the music.
      const std::size_t last = f[2] == "Time_signature" ? std::min<std::size_t>(f.size(), 5) : f.size();
      std::string rest;
      for (std::size_t k = 3; k < last; ++k) rest += " " + f[k];
      lines.push_back(f[1] + " " + f[2] + rest);
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(MidiRoundTrip, AFileOfAnotherProgramComesInWithItsMetreTempoKeysChordsBassAndDrums) {
  const MidiFile file = ReadMidiFile(kData + "/band.mid");
  MidiImportReport report;
  const Document doc = ImportAll(file, report);
  EXPECT_EQ(report.Unplaced, 0);
  ASSERT_EQ(doc.Tracks.size(), 3u) << "guitar, bass and drums; the conductor track makes none";
  ASSERT_EQ(doc.BarInfos.size(), 4u) << "no extra bar";
  const std::pair<int, int> metre[] = {{6, 8}, {4, 4}, {3, 4}, {3, 4}};
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_EQ(doc.BarInfos[b].TimeSigNumerator, metre[b].first) << b;
    EXPECT_EQ(doc.BarInfos[b].TimeSigDenominator, metre[b].second) << b;
    for (std::size_t t = 0; t < 3; ++t) {
      EXPECT_EQ(BarFillStatus(doc, static_cast<std::int16_t>(t), static_cast<std::int16_t>(b)), kBarExact)
          << "track " << t << " bar " << b;
      EXPECT_EQ(doc.Tracks[t].Bars[b].Key(), b < 3 ? 2 : 17) << "D major, then B minor (2 + 15)";
    }
  }
  EXPECT_EQ(doc.Info.Tempo, 100);
  EXPECT_EQ(GetBeatTempo(doc, 0, 2, 0), 90) << "the tempo change where bar 2 starts";
  const Track& guitar = doc.Tracks[0];
  const Track& bass = doc.Tracks[1];
  const Track& drums = doc.Tracks[2];
  EXPECT_EQ(guitar.Header.Name, "Guitar");
  EXPECT_EQ(guitar.Header.StringCount, 6);
  EXPECT_EQ(bass.Header.StringCount, 4) << "Fingered Bass down to E1";
  EXPECT_EQ(bass.Header.Channel, 1);
  EXPECT_TRUE(IsTrue(drums.IsPercussion));
  // The first chord: E3 G3 B3 in the open position (D string 2, G string 0, B string 0).
  const Beat& chord = guitar.Bars[0].Beats()[0];
  EXPECT_EQ(chord.Notes[3].Fret, "2");
  EXPECT_EQ(chord.Notes[2].Fret, "0");
  EXPECT_EQ(chord.Notes[1].Fret, "0");
  // The eighth rest after the dotted quarter stays a rest.
  ASSERT_GE(guitar.Bars[0].Beats().size(), 2u);
  for (const Note& n : guitar.Bars[0].Beats()[1].Notes) EXPECT_TRUE(n.Fret.empty());
  // E1 on the bass's open low string.
  EXPECT_EQ(bass.Bars[0].Beats()[0].Notes[3].Fret, "0");
}

TEST(MidiRoundTrip, ExportedAgainItHoldsEveryNoteMetreTempoAndKeyOfTheFile) {
  const MidiFile file = ReadMidiFile(kData + "/band.mid");
  MidiImportReport report;
  const Document doc = ImportAll(file, report);
  const MidiFile back = ParseMidiFile(EncodeMidiFile(BuildMidiExport(doc, MidiExportSettings{})));
  EXPECT_EQ(SoundedNotes(back), SoundedNotes(file));
  EXPECT_EQ(Changes(back), Changes(file));

  // Third-party readers see the same.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("fl-roundtrip-" + std::to_string(::getpid()) + ".d");
  std::filesystem::create_directories(dir);
  const std::string exported = (dir / "band-again.mid").string();
  ASSERT_EQ(MakeMIDIFile(doc, MidiExportSettings{}, exported), "");
  if (std::system("command -v midicsv > /dev/null 2>&1") == 0) {
    EXPECT_EQ(MidicsvMusic(exported), MidicsvMusic(kData + "/band.mid"));
  }
  if (std::system("/usr/bin/python3 -c 'import mido' > /dev/null 2>&1") == 0) {
    const std::string said = OutputOf("/usr/bin/python3 '" + kData + "/compare_midi.py' '" + kData + "/band.mid' '" + exported + "'");
    EXPECT_NE(said.find("the same"), std::string::npos) << said;
    EXPECT_EQ(said.find("failed"), std::string::npos) << said;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace fl::midiroundtrip_tests
