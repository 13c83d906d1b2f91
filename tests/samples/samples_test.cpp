// The sample files that the build writes beside the program and the install copies: every file of
// the install's list is there and opens where the program opens it. Songs open through the FLM
// reader and every bar of every track holds exactly its length; beats open in the drum machine's
// reader and programs in the metronome's; Fur Elise's text tab imports to the notes of its MIDI file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "docfile/docfile.h"
#include "document/barlength.h"
#include "document/pitch.h"
#include "document/songlists.h"
#include "exchange/midiexport.h"
#include "exchange/midifile.h"
#include "exchange/texttab.h"
#include "exchange/texttabconvert.h"
#include "exchange/texttabimport.h"
#include "platform/settingsstore.h"
#include "render/lyrics.h"
#include "tools/drums/drumfiles.h"
#include "tools/metronome/metronomeprogram.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = FL_SAMPLES_FOLDER;

// The install's list, folder by folder.
const std::vector<std::string> kSongs = {"demo1.flm", "demo2.flm", "demo3.flm", "fur_elise.txt", "fur_elise.mid"};
const std::vector<std::string> kBeats = {
    "4ths Basic - 2 Bass.k4d", "4ths Basic - 2 Snare.k4d", "4ths Basic - 3 Bass.k4d", "4ths Basic - Alternating.k4d",
    "4ths Basic.k4d", "4ths Fast Punk Alternating.k4d", "4ths Fast Punk.k4d", "4ths Punk.k4d", "8ths Basic - 2 Bass.k4d",
    "8ths Basic - 2 Snare.k4d", "8ths Basic - 3 Bass.k4d", "8ths Basic - Alternating.k4d", "8ths Basic - Off-Beat.k4d",
    "8ths Basic.k4d", "8ths Double Bass.k4d", "8ths Off-Beat Snare.k4d", "8ths Punk.k4d", "16ths Basic - 2 Bass.k4d",
    "16ths Basic - 2 Snare.k4d", "16ths Basic - 3 Bass.k4d", "16ths Basic - Alternating.k4d",
    "16ths Basic - Off-Beat.k4d", "16ths Basic.k4d", "16ths Double Bass.k4d", "16ths Off-Beat Snare.k4d",
    "Blues Rock.k4d", "Halfs - Punk (2 & 4).k4d", "Halfs - Punk(1 & 3).k4d", "Jazz - Hi-Hat.k4d", "Jazz - Ride.k4d",
    "Off-Beat Hi-Hat - 2 Bass.k4d", "Off-Beat Hi-Hat.k4d", "Off-Beat Ride Bell.k4d"};
const std::vector<std::string> kPrograms = {
    "3-4 Fast.k4m", "3-4 Medium.k4m", "3-4 slow.k4m", "4-4 Fast.k4m", "4-4 Medium.k4m", "4-4 slow.k4m", "5-4 Fast.k4m",
    "5-4 Medium.k4m", "5-4 slow.k4m", "Drumroll 1.k4m", "Drumroll 2.k4m", "Drumroll 3.k4m", "Drumroll 4.k4m"};

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.insert(it->path().filename().string());
  }
  return names;
}

TEST(Samples, EachFolderHoldsExactlyTheInstallList) {
  const std::pair<const char*, const std::vector<std::string>*> folders[] = {
      {"Sample Music", &kSongs}, {"Sample Drumbeats", &kBeats}, {"Sample Metronome Beats", &kPrograms}};
  for (const auto& [folder, list] : folders) {
    EXPECT_EQ(FilesIn(kFolder / folder), std::set<std::string>(list->begin(), list->end())) << folder;
  }
  EXPECT_EQ(kBeats.size(), 33u);
  EXPECT_EQ(kPrograms.size(), 13u);
}

Document OpenSong(const std::string& name) {
  Document doc;
  EditState state;
  MemorySettingsStore settings;
  NewDocument(doc, state, settings, "Times New Roman", 22);
  DocFileOptions options;
  options.State = &state;
  const ReadResult read = OpenDocumentFile((kFolder / "Sample Music" / name).string(), doc, options);
  EXPECT_TRUE(read.Ok()) << name << ": " << ReadErrorDetails(read);
  return doc;
}

// What the three demos show between them, counted over all of them.
struct Shown {
  int Bends = 0, Slides = 0, Hammers = 0, Harmonics = 0, Repeats = 0, Codas = 0, TempoMarks = 0, LyricTracks = 0,
      BassTracks = 0, DrumTracks = 0, NotationTracks = 0;
};

TEST(Samples, DemoSongsOpenWithEveryBarFullAndShowTheEditorsFeatures) {
  Shown shown;
  for (const char* name : {"demo1.flm", "demo2.flm", "demo3.flm"}) {
    SCOPED_TRACE(name);
    const Document doc = OpenSong(name);
    ASSERT_GE(doc.Tracks.size(), 3u) << "guitar, bass and drums";
    bool drums = false, bass = false;
    for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
      const Track& track = doc.Tracks[t];
      drums = drums || IsTrue(track.IsPercussion);
      const bool isBass = !IsTrue(track.IsPercussion) && track.Header.StringCount == 4 && IsTrue(track.Header.OctaveDown);
      bass = bass || isBass;
      shown.NotationTracks += (IsTrue(track.ShowTreble) || IsTrue(track.ShowBass)) && IsTrue(track.ShowTab);
      shown.LyricTracks += !track.Header.Lyrics.Line1.empty();
      for (std::size_t b = 0; b < track.Bars.size(); ++b) {
        EXPECT_EQ(BarFillStatus(doc, static_cast<std::int16_t>(t), static_cast<std::int16_t>(b)), kBarExact)
            << "track " << t << " bar " << b;
        for (const Beat& beat : track.Bars[b].Beats()) {
          shown.TempoMarks += beat.Text->rfind("t=", 0) == 0;
          for (const Note& note : beat.Notes) {
            if (note.Fret.empty()) continue;
            shown.Bends += IsTrue(note.HasBend);
            shown.Slides += note.Technique == 6;
            shown.Hammers += note.Technique == 11;
            shown.Harmonics += note.Harmonic != 0;
          }
        }
      }
    }
    EXPECT_TRUE(drums);
    EXPECT_TRUE(bass);
    for (const BarInfo& info : doc.BarInfos) {
      shown.Repeats += info.RepeatCount > 0;
      shown.Codas += IsTrue(info.Coda);
    }
    // Every track plays: the MIDI export, which follows the play order of repeats and jumps, sounds
    // notes on each of them.
    const MidiFile midi = BuildMidiExport(doc, MidiExportSettings{});
    ASSERT_EQ(midi.Tracks.size(), doc.Tracks.size() + 1);
    for (std::size_t t = 1; t < midi.Tracks.size(); ++t) {
      EXPECT_TRUE(std::any_of(midi.Tracks[t].Events.begin(), midi.Tracks[t].Events.end(),
                              [](const MidiEvent& e) { return (e.Status & 0xF0) == 0x90 && e.Data2 > 0; }))
          << "track " << t << " sounds nothing";
    }
  }
  EXPECT_GT(shown.Bends, 0);
  EXPECT_GT(shown.Slides, 0);
  EXPECT_GT(shown.Hammers, 0);
  EXPECT_GT(shown.Harmonics, 0);
  EXPECT_GT(shown.Repeats, 0);
  EXPECT_GT(shown.Codas, 0);
  EXPECT_GT(shown.TempoMarks, 0);
  EXPECT_GT(shown.LyricTracks, 0);
  EXPECT_GT(shown.NotationTracks, 0);
}

TEST(Samples, LyricsFallOnTheirNotes) {
  const Document doc = OpenSong("demo1.flm");
  // Bar 0 starts with the upbeat's rest; "Oh when the" follow, "saints" is the whole note of bar 1.
  LyricIndex index;
  EXPECT_EQ(index.Syllable(doc, 0, 0, 1, 1), " Oh");
  EXPECT_EQ(index.Syllable(doc, 0, 1, 0, 1), " saints");
}

std::vector<int> NotePitches(const Document& doc, std::int16_t track) {
  std::vector<int> pitches;
  const Track& t = doc.Tracks.at(static_cast<std::size_t>(track));
  for (std::size_t b = 0; b < t.Bars.size(); ++b) {
    for (std::size_t beat = 0; beat < t.Bars[b].Beats().size(); ++beat) {
      for (int s = 0; s < t.Header.StringCount; ++s) {
        const auto pitch = NotePitchValue(doc, track, static_cast<std::int16_t>(b), static_cast<std::int16_t>(beat),
                                          static_cast<std::int16_t>(s));
        if (pitch) pitches.push_back(static_cast<int>(*pitch));
      }
    }
  }
  return pitches;
}

TEST(Samples, FurEliseTextTabImportsToTheNotesOfItsMidiFile) {
  const MidiFile midi = ReadMidiFile((kFolder / "Sample Music" / "fur_elise.mid").string());
  std::vector<int> played;
  for (const MidiTrack& track : midi.Tracks) {
    for (const MidiEvent& e : track.Events) {
      if ((e.Status & 0xF0) == 0x90 && e.Data2 > 0) played.push_back(e.Data1);
    }
  }
  // The theme's opening: E D# E B D C A.
  const std::vector<int> opening = {64, 63, 64, 59, 62, 60, 57};
  ASSERT_GE(played.size(), 40u);
  EXPECT_TRUE(std::equal(opening.begin(), opening.end(), played.begin()));

  // The import window's steps with its settings as a user sets them for this piece: 3:8.
  Document doc;
  EditState state;
  MemorySettingsStore settings;
  NewDocument(doc, state, settings, "Times New Roman", 22);
  const TabText text = LoadImportFile((kFolder / "Sample Music" / "fur_elise.txt").string());
  TextImportSettings import;
  import.EnforcedNumerator = 3;
  import.EnforcedDenominator = 8;
  PrepareImportTrack(doc, state, 0, import, text);
  ConvertTabText(doc, state, 0, CleanTabText(text, import.AcceptedChars), TabConversionSettings{});
  EXPECT_EQ(NotePitches(doc, 0), played);
  // The dashes give each bar its length (the rests go to the notes after them), so the bars come
  // out whole; only the last, whose closing rest has no note after it, may fall short.
  ASSERT_EQ(doc.Tracks[0].Bars.size(), 16u);
  for (std::int16_t b = 0; b + 1 < 16; ++b) EXPECT_EQ(BarFillStatus(doc, 0, b), kBarExact) << "bar " << b;
  EXPECT_NE(GetFileTitle(text).find("Fur Elise"), std::string::npos);
}

DrumBeat OpenBeat(const std::string& name) {
  DrumBeat beat;
  NewFile(beat);
  EXPECT_EQ(LoadK4DFile((kFolder / "Sample Drumbeats" / name).string(), beat), "") << name;
  return beat;
}

std::vector<int> HitsOf(const DrumBeat& beat, const std::string& drum) {
  std::vector<int> columns;
  for (int r = 0; r <= beat.LastRow(); ++r) {
    if (beat.TrackNames[static_cast<std::size_t>(r)] != drum) continue;
    for (int c = 0; c <= beat.LastColumn(); ++c) {
      if (beat.GridHits.Get(c, r)) columns.push_back(c);
    }
  }
  return columns;
}

TEST(Samples, DrumBeatsOpenInTheDrumMachineAsOneBarOfTheirGroove) {
  for (const std::string& name : kBeats) {
    SCOPED_TRACE(name);
    const DrumBeat beat = OpenBeat(name);
    double quarters = 0;
    for (int c = 0; c <= beat.LastColumn(); ++c) quarters += ColumnLengthQuarters(beat, c);
    EXPECT_NEAR(quarters, 4.0, 1e-9) << "one 4/4 bar";
    EXPECT_FALSE(HitsOf(beat, "Acoustic Bass Drum").empty());
    EXPECT_GT(beat.Tempo, 0);
  }
  // A few grooves by their names: which columns of a sixteenth (or swung triplet) grid a drum hits.
  struct Case {
    const char* Name;
    const char* Drum;
    std::vector<int> Columns;
  };
  const Case cases[] = {
      {"4ths Basic.k4d", "Closed High-Hat", {0, 4, 8, 12}},
      {"8ths Basic.k4d", "Closed High-Hat", {0, 2, 4, 6, 8, 10, 12, 14}},
      {"8ths Basic - Off-Beat.k4d", "Closed High-Hat", {2, 6, 10, 14}},
      {"8ths Off-Beat Snare.k4d", "Acoustic Snare", {2, 6, 10, 14}},
      {"16ths Basic.k4d", "Closed High-Hat", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"16ths Double Bass.k4d", "Acoustic Bass Drum", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"Halfs - Punk(1 & 3).k4d", "Acoustic Snare", {0, 8}},
      {"Halfs - Punk (2 & 4).k4d", "Acoustic Snare", {4, 12}},
      {"Jazz - Ride.k4d", "Ride Cymbal 2", {0, 3, 5, 6, 9, 11}},
      {"Jazz - Hi-Hat.k4d", "Closed High-Hat", {0, 3, 5, 6, 9, 11}},
      {"Off-Beat Ride Bell.k4d", "Ride Bell", {2, 6, 10, 14}},
      {"Off-Beat Hi-Hat - 2 Bass.k4d", "Acoustic Bass Drum", {0, 4, 8, 12}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitsOf(OpenBeat(c.Name), c.Drum), c.Columns) << c.Name << ", " << c.Drum;
  }
  // The swung grooves count in triplet eighths.
  for (const char* name : {"Jazz - Ride.k4d", "Jazz - Hi-Hat.k4d", "Blues Rock.k4d"}) {
    const DrumBeat beat = OpenBeat(name);
    EXPECT_TRUE(std::all_of(beat.BeatIsTuplet.begin(), beat.BeatIsTuplet.end(), [](bool t) { return t; })) << name;
  }
}

TEST(Samples, MetronomeProgramsOpenInTheMetronomeWithTheirMetreAndTempo) {
  for (const std::string& name : kPrograms) {
    SCOPED_TRACE(name);
    std::string error;
    const auto content = LoadK4MFile((kFolder / "Sample Metronome Beats" / name).string(), error);
    ASSERT_TRUE(content.has_value()) << error;
    const MetronomeProgram& p = content->Program;
    if (name.rfind("Drumroll", 0) == 0) {
      // A roll speeds up: some set is played faster than the first.
      EXPECT_GT(*std::max_element(p.BeatSetTempo.begin(), p.BeatSetTempo.end()), p.BeatSetTempo.front());
      continue;
    }
    ASSERT_EQ(p.Count(), 1);
    EXPECT_EQ(p.BeatSetNumerator[0], name[0] - '0');
    EXPECT_EQ(p.BeatSetDenominator[0], 4);
    const int tempo = p.BeatSetTempo[0];
    if (name.find("slow") != std::string::npos) EXPECT_LE(tempo, 70);
    if (name.find("Medium") != std::string::npos) EXPECT_TRUE(tempo > 70 && tempo < 130);
    if (name.find("Fast") != std::string::npos) EXPECT_GE(tempo, 130);
    EXPECT_TRUE(content->Loop);
  }
}

}  // namespace
}  // namespace fl
