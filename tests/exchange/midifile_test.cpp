// The standard MIDI file codec: what it writes byte for byte, what it reads back, and the files it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "exchange/midifile.h"

namespace fl::midifile_tests {

// Each value becomes one byte, so values 128 to 255 keep their bit pattern even where char is
// signed.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// A file of one MTrk chunk holding body, division 96.
std::string OneTrackFile(const std::string& body, int format = 0, int tracks = 1) {
  // The header chunk: a length of 6, then format, track count and division as big-endian 16-bit
  // values, of which only the low byte of format and track count is set.
  std::string s = "MThd" + Bytes({0, 0, 0, 6, 0, format, 0, tracks, 0, 96}) + "MTrk";
  // The MTrk length as four big-endian bytes.
  const auto n = static_cast<std::uint32_t>(body.size());
  s += Bytes({static_cast<int>(n >> 24), static_cast<int>((n >> 16) & 0xFF), static_cast<int>((n >> 8) & 0xFF),
              static_cast<int>(n & 0xFF)});
  return s + body;
}

MidiEvent Channel(int status, int d1, int d2, std::uint32_t delta) {
  MidiEvent e;
  e.Status = static_cast<std::uint8_t>(status);
  e.Data1 = static_cast<std::uint8_t>(d1);
  e.Data2 = static_cast<std::uint8_t>(d2);
  e.Delta = delta;
  return e;
}

MidiEvent Meta(int type, std::uint32_t delta) {
  MidiEvent e;
  e.Status = kMidiMetaStatus;
  e.Data1 = static_cast<std::uint8_t>(type);
  e.Delta = delta;
  return e;
}

TEST(MidiFileWriter, WritesTheHeaderTheEventsAndAnEndOfTrack) {
  MidiFile file;
  file.TicksPerQuarter = 96;
  MidiTrack track;
  MidiEvent tempo = Meta(kMetaTempo, 0);
  // 500000 microseconds per quarter, written as the three bytes 0x07 0xA1 0x20.
  tempo.Tempo = 500000;
  track.Events.push_back(tempo);
  MidiEvent name = Meta(kMetaTrackName, 0);
  name.Text = "Lead";
  track.Events.push_back(name);
  MidiEvent sig = Meta(kMetaTimeSignature, 0);
  sig.TimeSigNumerator = 6;
  sig.TimeSigDenominator = 8;
  track.Events.push_back(sig);
  track.Events.push_back(Channel(0xC1, 25, 0, 0));
  track.Events.push_back(Channel(0x91, 64, 100, 0));
  // 200 = 1 × 128 + 72, written as the variable-length bytes 0x81 0x48.
  track.Events.push_back(Channel(0x81, 64, 0, 200));  // a two-byte delta
  file.Tracks.push_back(track);

  // The writer puts format 1 in the header. The 39 track bytes are 7 for the tempo, 8 for the
  // name, 8 for the time signature, 3 for the program change, 4 for the note-on, 5 for the
  // note-off and 4 for the end of track that the writer appends. The signature's denominator 8 is
  // written as its power, 3.
  const std::string expected = "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0, 96}) + "MTrk" + Bytes({0, 0, 0, 39}) +
                               Bytes({0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20}) + Bytes({0, 0xFF, 0x03, 4}) + "Lead" +
                               Bytes({0, 0xFF, 0x58, 4, 6, 3, 12, 8}) + Bytes({0, 0xC1, 25}) +
                               Bytes({0, 0x91, 64, 100}) + Bytes({0x81, 0x48, 0x81, 64, 0}) +
                               Bytes({0, 0xFF, 0x2F, 0});
  EXPECT_EQ(EncodeMidiFile(file), expected);
}

TEST(MidiFileWriter, DeltasOfEventsItCannotWriteMoveToTheNextEvent) {
  MidiTrack track;
  MidiEvent sig = Meta(kMetaTimeSignature, 10);
  sig.TimeSigNumerator = 5;
  sig.TimeSigDenominator = 12;  // no power of two: no event
  track.Events.push_back(sig);
  track.Events.push_back(Channel(0x90, 60, 90, 5));
  track.Events.push_back(Meta(0x7F, 7));  // a type the writer does not write
  MidiFile file;
  file.Tracks.push_back(track);
  // The effect is checked by reading the file back rather than by comparing bytes.
  const MidiFile back = ParseMidiFile(EncodeMidiFile(file));
  ASSERT_EQ(back.Tracks.size(), 1u);
  ASSERT_EQ(back.Tracks[0].Events.size(), 2u);
  // The skipped signature's 10 ticks are added to the note-on's 5.
  EXPECT_EQ(back.Tracks[0].Events[0], Channel(0x90, 60, 90, 15));
  EXPECT_EQ(back.Tracks[0].Events[1].Data1, kMetaEndOfTrack);
  // The unwritten meta's 7 ticks end up on the appended end of track.
  EXPECT_EQ(back.Tracks[0].Events[1].Delta, 7u);
}

TEST(MidiFileReader, ReadsBackWhatTheWriterWrote) {
  MidiFile file;
  file.TicksPerQuarter = 480;
  for (int t = 0; t < 3; ++t) {
    MidiTrack track;
    MidiEvent name = Meta(kMetaTrackName, 0);
    name.Text = "Track \xC3\xA9" + std::to_string(t);
    track.Events.push_back(name);
    MidiEvent sig = Meta(kMetaTimeSignature, 0);
    sig.TimeSigNumerator = 3;
    sig.TimeSigDenominator = 4;
    track.Events.push_back(sig);
    MidiEvent tempo = Meta(kMetaTempo, 3);
    // The largest tempo that three bytes can hold.
    tempo.Tempo = 0xFFFFFF;
    track.Events.push_back(tempo);
    // 0x0FFFFFFF is the largest delta that four variable-length bytes can hold.
    track.Events.push_back(Channel(0xE2, 0, 127, 0x0FFFFFFF));
    // A channel-pressure event has one data byte, so Data2 stays 0.
    track.Events.push_back(Channel(0xD2, 33, 0, 1));
    // With its own end of track, the writer adds none, so the tracks come back event for event.
    track.Events.push_back(Meta(kMetaEndOfTrack, 9));
    file.Tracks.push_back(track);
  }
  EXPECT_EQ(ParseMidiFile(EncodeMidiFile(file)), file);
}

TEST(MidiFileReader, RunningStatusSystemExclusiveAndChunksOfOtherKinds) {
  const std::string body = Bytes({0x00, 0x92, 60, 100,         // note-on, channel 2
                                  0x10, 62, 0,                  // running status: note-on of velocity 0
                                  0x00, 0xF0, 0x03, 1, 2, 0xF7,  // system exclusive, skipped over
                                  0x05, 0xC3, 30,                // program change: one data byte
                                  0x01, 31,                      // running status again
                                  0x00, 0xFF, 0x2F, 0x00, 0x99});  // bytes after the end are ignored
  std::string file = OneTrackFile(body);
  // A chunk of another kind before the track, and one after it.
  file.insert(14, "XFIH" + Bytes({0, 0, 0, 2, 7, 7}));
  file += "XFKM" + Bytes({0, 0, 0, 1, 1});
  const MidiFile parsed = ParseMidiFile(file);
  EXPECT_EQ(parsed.Format, 0);
  EXPECT_EQ(parsed.TicksPerQuarter, 96);
  ASSERT_EQ(parsed.Tracks.size(), 1u);
  const auto& e = parsed.Tracks[0].Events;
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0], Channel(0x92, 60, 100, 0));
  // Running status keeps 0x92, and a note-on of velocity 0 is not turned into a note-off.
  EXPECT_EQ(e[1], Channel(0x92, 62, 0, 16));
  // The system-exclusive message still leaves an event of status 0xF0, so the deltas after it stay
  // in place.
  EXPECT_EQ(e[2].Status, 0xF0);
  EXPECT_EQ(e[3], Channel(0xC3, 30, 0, 5));
  EXPECT_EQ(e[4], Channel(0xC3, 31, 0, 1));
  // Reading stops at the end of track, so the trailing 0x99 and the chunk of another kind after
  // the track make no events.
  EXPECT_EQ(e[5].Data1, kMetaEndOfTrack);
}

TEST(MidiFileReader, TheTimeSignatureDenominatorIsTheNoteValue) {
  const struct {
    int power;
    int value;
  } rows[] = {{0, 1}, {2, 4}, {3, 8}, {5, 32}, {15, 32768}, {16, 0}, {255, 0}};
  for (const auto& r : rows) {
    // The meta body holds numerator 7, the power, then 24 and 8.
    const MidiFile f = ParseMidiFile(OneTrackFile(Bytes({0, 0xFF, 0x58, 4, 7, r.power, 24, 8})));
    ASSERT_EQ(f.Tracks[0].Events.size(), 1u);
    EXPECT_EQ(f.Tracks[0].Events[0].TimeSigNumerator, 7);
    EXPECT_EQ(f.Tracks[0].Events[0].TimeSigDenominator, r.value) << r.power;
  }
}

TEST(MidiFileReader, RefusesFilesItCannotTrustWithAReason) {
  const std::string header = "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0, 96});
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } rows[] = {
      {"empty", "", "does not begin with a MIDI header"},
      {"another kind of file", "RIFF" + std::string(20, '\0'), "does not begin with a MIDI header"},
      {"a header longer than the file", "MThd" + Bytes({0, 0, 1, 0, 0, 1, 0, 1, 0, 96}), "does not fit the file"},
      {"a header too short", "MThd" + Bytes({0, 0, 0, 4, 0, 1, 0, 1, 0, 96}), "does not fit the file"},
      {"format 3", "MThd" + Bytes({0, 0, 0, 6, 0, 3, 0, 1, 0, 96}), "format 3"},
      {"time code", "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0xE7, 0x28}), "time-code"},
      {"no ticks", "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0, 0}), "0 ticks"},
      {"a track missing", header, "ends before track 1"},
      {"a track longer than the file", header + "MTrk" + Bytes({0, 0, 0, 9, 0, 0x90}), "longer than the file"},
      {"an event cut short", OneTrackFile(Bytes({0, 0x90, 60})), "ends in the middle of an event"},
      {"a delta cut short", OneTrackFile(Bytes({0x81})), "ends in the middle of an event"},
      {"data without a status", OneTrackFile(Bytes({0, 60, 100})), "data byte where an event must start"},
      {"a five-byte delta", OneTrackFile(Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1})), "longer than four"},
      {"a meta longer than its track", OneTrackFile(Bytes({0, 0xFF, 0x03, 0x7F, 'a'})), "longer than the track"},
      {"a sysex longer than its track", OneTrackFile(Bytes({0, 0xF0, 0x05, 1})), "longer than the track"},
      {"a system status", OneTrackFile(Bytes({0, 0xF2, 1, 1})), "status 242"},
      {"a status as data", OneTrackFile(Bytes({0, 0x90, 60, 0x90})), "data byte is above 127"},
      {"a short tempo", OneTrackFile(Bytes({0, 0xFF, 0x51, 2, 1, 1})), "tempo event shorter"},
      {"a short time signature", OneTrackFile(Bytes({0, 0xFF, 0x58, 1, 4})), "time signature shorter"},
      {"fewer tracks than announced", OneTrackFile(Bytes({0, 0xFF, 0x2F, 0}), 1, 2), "ends before track 2 of the 2"},
  };
  // Every row must throw MidiFileError whose message contains the row's reason; a read that
  // succeeds counts as a failure.
  for (const auto& r : rows) {
    try {
      ParseMidiFile(r.bytes);
      ADD_FAILURE() << r.what << ": read";
    } catch (const MidiFileError& e) {
      EXPECT_NE(std::string(e.what()).find(r.reason), std::string::npos) << r.what << ": " << e.what();
    }
  }
}

TEST(MidiFileReader, ATrackWithoutAnEndOfTrackEndsWithItsChunk) {
  // Delta 96 fits in one byte; no end of track is added, so the list holds just the two channel
  // events.
  const MidiFile f = ParseMidiFile(OneTrackFile(Bytes({0, 0x90, 60, 100, 96, 0x80, 60, 0})));
  ASSERT_EQ(f.Tracks[0].Events.size(), 2u);
  EXPECT_EQ(f.Tracks[0].Events[1], Channel(0x80, 60, 0, 96));
}

TEST(MidiFileReader, ATrackEndingInATimeIsRefusedWithoutReadingPastIt) {
  // The bytes stand alone on the heap, so that a read past them is one the sanitizers see.
  const struct {
    const char* what;
    std::string body;
  } rows[] = {
      {"a time alone", Bytes({0x10})},
      {"a time after a note", Bytes({0, 0x90, 60, 100, 0x60})},
      {"a time after running status", Bytes({0, 0x90, 60, 100, 0x60, 62, 100, 0x81, 0x00})},
  };
  for (const auto& r : rows) {
    const std::string file = OneTrackFile(r.body);
    // An exact-size heap copy with nothing after the last byte, unlike a std::string with its
    // terminator.
    const auto bytes = std::make_unique<char[]>(file.size());
    std::copy(file.begin(), file.end(), bytes.get());
    try {
      ParseMidiFile(std::string_view(bytes.get(), file.size()));
      ADD_FAILURE() << r.what << ": read";
    } catch (const MidiFileError& e) {
      EXPECT_NE(std::string(e.what()).find("ends in the middle of an event"), std::string::npos)
          << r.what << ": " << e.what();
    }
  }
}

TEST(MidiFileReader, NamesTheFileItCannotRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fl-midifile-test";
  std::filesystem::create_directories(dir);
  const std::string missing = (dir / "missing.mid").string();
  // Makes sure the file really is absent.
  std::filesystem::remove(missing);
  // The inner catch checks that the message names the path, then rethrows so EXPECT_THROW still
  // sees the error.
  EXPECT_THROW(
      {
        try {
          ReadMidiFile(missing);
        } catch (const MidiFileError& e) {
          EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
          throw;
        }
      },
      MidiFileError);
  const std::string bad = (dir / "bad.mid").string();
  // A file holding only "MThd" is too short to be read.
  std::ofstream(bad, std::ios::binary) << "MThd";
  EXPECT_THROW(ReadMidiFile(bad), MidiFileError);

  MidiFile file;
  file.Tracks.resize(2);
  const std::string good = (dir / "good.mid").string();
  // An empty string means the write succeeded.
  EXPECT_EQ(WriteMidiFile(good, file), "");
  const MidiFile back = ReadMidiFile(good);
  ASSERT_EQ(back.Tracks.size(), 2u);
  // The writer gave each empty track an end-of-track event, and reading it back keeps it.
  EXPECT_EQ(back.Tracks[1].Events.size(), 1u) << "the end of track";
  std::filesystem::remove_all(dir);
}

}  // namespace fl::midifile_tests
