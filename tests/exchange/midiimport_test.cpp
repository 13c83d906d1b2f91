// The MIDI import: the dialog's reading procedures, the placement of notes and drum hits, and the
// two conversions with their cutting of time into note values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/barlength.h"
#include "exchange/midiimport.h"
#include "midiexporttest.h"
#include "midiimporttest.h"

namespace fl::midiimport_tests {

using test::FileOf;
using test::Name;
using test::NewImportSong;
using test::Off;
using test::On;
using test::Program;
using test::Signature;
using test::TempoOf;
using Events = std::vector<MidiEvent>;
using Strings = std::vector<std::string>;

// The beats of a bar as their note values: the duration code, "." when dotted, "t" and the kind in a
// tuplet ("3" an eighth, "2." a dotted quarter, "3t0" an eighth of a triplet).
Strings Values(const Document& doc, int track, int bar) {
  Strings values;
  for (const Beat& b : doc.Tracks.at(static_cast<std::size_t>(track)).Bars.at(static_cast<std::size_t>(bar)).Beats()) {
    std::string v = std::to_string(b.Duration);
    if (IsTrue(b.Dotted)) v += ".";
    if (IsTrue(b.IsTuplet)) v += "t" + std::to_string(b.TupletKind);
    values.push_back(v);
  }
  return values;
}

const std::string& FretOf(const Document& doc, int track, int bar, int beat, int string) {
  return doc.Tracks.at(static_cast<std::size_t>(track))
      .Bars.at(static_cast<std::size_t>(bar))
      .Beats()
      .at(static_cast<std::size_t>(beat))
      .Notes.at(static_cast<std::size_t>(string))
      .Fret;
}

Document Imported(const MidiFile& file, const MidiImportOptions& options = {}, std::vector<bool> selected = {}) {
  if (selected.empty()) selected.assign(file.Tracks.size(), true);
  Document doc = NewImportSong();
  EditState edit;
  EXPECT_TRUE(FullImport(doc, edit, file, "/tabs/Blues.mid", selected, options));
  return doc;
}

TEST(MidiImportReading, TimeSignatureAndTempoComeFromTheFirstTrack) {
  const struct {
    Events first;
    int numerator, denominator;
  } signatures[] = {
      {{}, 4, 4},
      {{Signature(3, 8)}, 3, 8},
      {{Signature(3, 8), Signature(5, 4)}, 5, 4},
      {{Signature(0, 2)}, 4, 2},
      {{Signature(7, 1)}, 7, 4},
      {{Signature(6, 8), Signature(2, 64)}, 2, 8},
  };
  for (const auto& r : signatures) {
    const MidiTimeSignature sig = ReadTimeSignature(FileOf({r.first, {Signature(9, 16)}}));
    EXPECT_EQ(sig.Numerator, r.numerator);
    EXPECT_EQ(sig.Denominator, r.denominator);
  }
  const struct {
    Events first;
    float tempo;
  } tempos[] = {
      {{TempoOf(500000), TempoOf(250000)}, 120},
      {{TempoOf(700000)}, 85},
      {{}, 77},
      {{TempoOf(0), TempoOf(500000)}, 77},
  };
  for (const auto& r : tempos) {
    SongInfo info;
    info.Tempo = 77;
    ReadTempo(FileOf({r.first, {TempoOf(1000000)}}), info);
    EXPECT_EQ(info.Tempo, r.tempo);
  }
}

TEST(MidiImportReading, TracksAreListedByTheirNames) {
  const MidiFile file = FileOf({{Name("Lead")}, {Name("")}, {On(0, 60)}, {On(0, 60), Name("Late")}, {Name("Caf\xE9")}});
  const Strings expected = {"Lead", "Track 2 (null)", "Track 3", "Late", "Caf\xC3\xA9"};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(GetMidiTrackName(file, k), expected[static_cast<std::size_t>(k - 1)]);
}

TEST(MidiImportReading, NamelessTracksTakeANameAndAnInstrument) {
  const struct {
    const char* name;
    const char* instrument;
    const char* expectedName;
    const char* expectedInstrument;
  } rows[] = {
      {"", "Bass", "Bass", "Bass"},
      {"Lead", "", "Lead", "Lead"},
      {"", "", "Untitled Track", "A. Guitar (Nylon)"},
      {"  ", " ", "Untitled Track", "A. Guitar (Nylon)"},
      {"Rhythm", "Organ", "Rhythm", "Organ"},
  };
  for (const auto& r : rows) {
    Document doc;
    doc.Tracks.resize(1);
    doc.Tracks[0].Header.Name = r.name;
    doc.Tracks[0].Header.InstrumentName = r.instrument;
    FillEmptyTrackNames(doc);
    EXPECT_EQ(doc.Tracks[0].Header.Name, r.expectedName);
    EXPECT_EQ(doc.Tracks[0].Header.InstrumentName, r.expectedInstrument);
  }
}

TEST(MidiImportPlacement, ANoteTakesTheHighestFreeStringThatReachesIt) {
  const struct {
    const char* what;
    std::vector<int> notes;  // placed in turn into one empty beat, each on the first string that takes it
    Strings frets;           // strings 0 to 6
    int stringCount;
  } rows[] = {
      {"an open top string", {64}, {"0", "", "", "", "", "", ""}, 6},
      {"a note below the top string", {60}, {"", "1", "", "", "", "", ""}, 6},
      {"the 29th fret", {93}, {"29", "", "", "", "", "", ""}, 6},
      {"past the fretboard", {94}, {"", "", "", "", "", "", ""}, 6},
      {"below the sixth string: a seventh", {39}, {"", "", "", "", "", "", "4"}, 7},
      {"a chord", {64, 67}, {"0", "8", "", "", "", "", ""}, 6},
  };
  for (const auto& r : rows) {
    Document doc = NewImportSong();
    doc.Tracks[0].Header.StringCount = 6;
    for (int note : r.notes) {
      bool placed = false;
      for (std::int16_t s = 0; s < 7 && !placed; ++s) {
        if (FretOf(doc, 0, 0, 0, s).empty()) placed = PlaceNoteOnString(doc, s, 0, 0, 0, note, 100);
      }
      EXPECT_EQ(placed, note != 94) << r.what;
    }
    for (int s = 0; s < 7; ++s) EXPECT_EQ(FretOf(doc, 0, 0, 0, s), r.frets[static_cast<std::size_t>(s)]) << r.what;
    EXPECT_EQ(doc.Tracks[0].Header.StringCount, r.stringCount) << r.what;
  }

  Document doc = NewImportSong();
  doc.Tracks[0].Header.TuningOffset[5] = -2;
  EXPECT_FALSE(PlaceNoteOnString(doc, 4, 0, 0, 0, 38, 100));
  EXPECT_TRUE(PlaceNoteOnString(doc, 5, 0, 0, 0, 38, 100));
  EXPECT_EQ(FretOf(doc, 0, 0, 0, 5), "0");
  EXPECT_EQ(doc.Tracks[0].Header.StringCount, 6);
}

TEST(MidiImportPlacement, TheVelocityGivesTheDynamicAndTheTieBeforeEnds) {
  const struct {
    int velocity;
    std::int32_t code;
  } rows[] = {{127, 3}, {115, 3}, {112, 2}, {100, 1}, {64, 4}, {72, 0}, {1, 7}, {20, 6}, {36, 5}};
  for (const auto& r : rows) {
    Document doc = NewImportSong();
    ASSERT_TRUE(PlaceNoteOnString(doc, 0, 0, 0, 0, 64, r.velocity));
    EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Volume, r.code) << r.velocity;
  }
  Document doc = NewImportSong();
  doc.Tracks[0].Bars.resize(4);
  for (Bar& bar : doc.Tracks[0].Bars) bar.Beats().resize(2);
  for (Bar& bar : doc.Tracks[0].Bars) {
    for (Beat& beat : bar.Beats()) beat.Notes[5].Tie = beat.Notes[2].Tie = kTrue;
  }
  ASSERT_TRUE(PlaceNoteOnString(doc, 2, 0, 3, 0, 55, 100));
  EXPECT_FALSE(IsTrue(doc.Tracks[0].Bars[2].Beats()[1].Notes[5].Tie)) << "the last beat of the bar before";
  EXPECT_TRUE(IsTrue(doc.Tracks[0].Bars[2].Beats()[1].Notes[2].Tie));
  EXPECT_TRUE(IsTrue(doc.Tracks[0].Bars[3].Beats()[0].Notes[2].Tie)) << "the note's own marks stay";
  ASSERT_TRUE(PlaceNoteOnString(doc, 0, 0, 0, 0, 64, 100));
  EXPECT_FALSE(IsTrue(doc.Tracks[0].Bars[0].Beats()[1].Notes[5].Tie)) << "bar 0's first beat: bar 0's last";
}

TEST(MidiImportPlacement, ADrumTakesTheSymbolItsLineKnowsOrTheFirstFreeOne) {
  Document doc = NewImportSong();
  doc.Tracks[0].Bars[0].Beats().resize(4);
  auto& line0 = doc.Tracks[0].Header.PercussionLines[0].DrumNote;
  EXPECT_TRUE(PlaceDrumHit(doc, 0, 0, 0, 0, 36));
  EXPECT_EQ(FretOf(doc, 0, 0, 0, 0), "x");
  EXPECT_EQ(line0[2], 2);
  EXPECT_TRUE(PlaceDrumHit(doc, 0, 0, 0, 1, 38));
  EXPECT_EQ(FretOf(doc, 0, 0, 1, 0), "o");
  EXPECT_EQ(line0[1], 4);
  EXPECT_TRUE(PlaceDrumHit(doc, 0, 0, 0, 2, 36));
  EXPECT_EQ(FretOf(doc, 0, 0, 2, 0), "x") << "a drum it knows";
  // The allocation order after x and o: X O c f r s F S t ~.
  const Strings next = {"X", "O", "c", "f", "r", "s", "F", "S", "t", "~"};
  for (std::size_t k = 0; k < next.size(); ++k) {
    ASSERT_TRUE(PlaceDrumHit(doc, 0, 0, 0, 3, 40 + static_cast<int>(k)));
    EXPECT_EQ(FretOf(doc, 0, 0, 3, 0), next[k]);
  }
  EXPECT_FALSE(PlaceDrumHit(doc, 0, 0, 0, 3, 70)) << "a thirteenth drum finds no free symbol";
  EXPECT_FALSE(PlaceDrumHit(doc, 1, 0, 0, 3, 20)) << "below the percussion codes";

  // Two symbols of one line for one drum: the lookup order decides; code 0 takes the first free one.
  Document two = NewImportSong();
  auto& line = two.Tracks[0].Header.PercussionLines[0].DrumNote;
  line[2] = 8;
  line[8] = 8;
  EXPECT_TRUE(PlaceDrumHit(two, 0, 0, 0, 0, 42));
  EXPECT_EQ(FretOf(two, 0, 0, 0, 0), "x");
  EXPECT_TRUE(PlaceDrumHit(two, 1, 0, 0, 0, 34));
  EXPECT_EQ(FretOf(two, 0, 0, 0, 1), "x");
  EXPECT_EQ(two.Tracks[0].Header.PercussionLines[1].DrumNote[2], 0) << "nothing assigned";
}

TEST(MidiImportCutting, TheTimeBetweenNotesBecomesTheValuesThatFitTheBar) {
  const struct {
    const char* what;
    std::uint32_t ticks;  // from the first note-on to the second
    bool quantize;
    Strings bar0, bar1;
  } rows[] = {
      {"an eighth", 240, false, {"3", "0"}, {}},
      {"a dotted quarter", 720, false, {"2.", "0"}, {}},
      {"an eighth triplet", 160, false, {"3t0", "0"}, {}},
      {"an eighth and a thirty-second", 300, false, {"3", "5", "0"}, {}},
      {"10.7: a quarter triplet, the rest dropped", 321, false, {"2t0", "0"}, {}},
      {"10.7 quantized: 10", 321, true, {"3", "5", "0"}, {}},
      {"15.9 quantized: 15", 477, true, {"3.", "5.", "0"}, {}},
      {"15.9", 477, false, {"3.", "5.", "6t0", "6t4", "0"}, {}},
      {"100: a whole note, then a half and a sixteenth", 3000, false, {"0"}, {"1", "4", "0"}},
  };
  for (const auto& r : rows) {
    MidiImportOptions options;
    options.Quantize = r.quantize;
    const Document doc = Imported(FileOf({{On(0, 64), On(r.ticks, 66)}}), options);
    EXPECT_EQ(Values(doc, 0, 0), r.bar0) << r.what;
    if (!r.bar1.empty()) EXPECT_EQ(Values(doc, 0, 1), r.bar1) << r.what;
    EXPECT_EQ(doc.Tracks[0].Bars.size(), r.bar1.empty() ? 1u : 2u) << r.what;
  }
  // A length that crosses the bar line ends at it and goes on in the next bar.
  Document doc = Imported(FileOf({{On(0, 64), On(1440, 65), On(960, 66)}}));
  EXPECT_EQ(Values(doc, 0, 0), (Strings{"1.", "2"}));
  EXPECT_EQ(Values(doc, 0, 1), (Strings{"2", "0"}));
  EXPECT_EQ(FretOf(doc, 0, 1, 1, 0), "2");
  // In 6/8 a bar holds 48 sixty-fourths.
  doc = Imported(FileOf({{Signature(6, 8), On(0, 64), On(1440, 65)}}));
  EXPECT_EQ(Values(doc, 0, 0), (Strings{"1."}));
  EXPECT_EQ(Values(doc, 0, 1), (Strings{"2"}));
  EXPECT_EQ(doc.BarInfos[1].TimeSigDenominator, 8);
}

TEST(MidiImportFull, NotesBeatsChordsAndWhatOnlyLetsTimePass) {
  // A first note a quarter in: a rest first; a chord; note-ons of velocity 0 or note 0 and
  // note-offs only move time; note-offs do not shorten a note.
  const Document doc = Imported(FileOf({{On(480, 64), On(0, 67), On(240, 60), Off(0, 60), On(0, 61, 0),
                                         On(720, 0), On(0, 62)}}));
  EXPECT_EQ(Values(doc, 0, 0), (Strings{"2", "3", "2.", "0"}));
  EXPECT_EQ(FretOf(doc, 0, 0, 0, 0), "");
  EXPECT_EQ(FretOf(doc, 0, 0, 1, 0), "0");
  EXPECT_EQ(FretOf(doc, 0, 0, 1, 1), "8");
  EXPECT_EQ(FretOf(doc, 0, 0, 2, 1), "1") << "note 60";
  EXPECT_EQ(FretOf(doc, 0, 0, 3, 1), "3") << "note 62";
  EXPECT_EQ(doc.Info.Title, "Blues");
  EXPECT_EQ(doc.Tracks[0].Header.Channel, 0);
  EXPECT_EQ(doc.Tracks[0].Header.Volume, 50);
}

TEST(MidiImportFull, TiesMarkTheBeatsOfOneNotesLengthUntilTheNextNote) {
  MidiImportOptions ties;
  const Document doc = Imported(FileOf({{On(0, 64), On(3000, 66)}}), ties);
  const auto tie = [&](int bar, int beat) {
    return IsTrue(doc.Tracks[0].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)].Notes[5].Tie);
  };
  EXPECT_TRUE(tie(0, 0));
  EXPECT_TRUE(tie(1, 0));
  EXPECT_FALSE(tie(1, 1)) << "the next note's placement ends the tie before it";
  MidiImportOptions none;
  none.AddTies = false;
  EXPECT_FALSE(IsTrue(Imported(FileOf({{On(0, 64), On(3000, 66)}}), none).Tracks[0].Bars[0].Beats()[0].Notes[5].Tie));
}

TEST(MidiImportFull, DrumsOnChannel10MakeAPercussionTrack) {
  const Document doc = Imported(FileOf({{On(480, 60), On(480, 36, 100, 9), On(0, 38, 100, 9), On(0, 42, 100, 9),
                                         On(480, 36, 100, 9)}}));
  const Track& track = doc.Tracks[0];
  EXPECT_TRUE(IsTrue(track.IsPercussion));
  EXPECT_EQ(FretOf(doc, 0, 0, 2, 0), "x");
  EXPECT_EQ(FretOf(doc, 0, 0, 2, 1), "x") << "line 1 learns the snare as its first symbol";
  EXPECT_EQ(FretOf(doc, 0, 0, 2, 2), "x");
  EXPECT_EQ(track.Header.PercussionLines[1].DrumNote[2], 4);
  EXPECT_EQ(track.Header.PercussionLines[2].DrumNote[2], 8);
  EXPECT_EQ(FretOf(doc, 0, 0, 3, 0), "x");
  EXPECT_TRUE(IsTrue(track.Bars[0].Beats()[1].Notes[5].Tie)) << "written before the first drum";
  EXPECT_FALSE(IsTrue(track.Bars[0].Beats()[2].Notes[5].Tie));
}

TEST(MidiImportFull, BassTracksGetSevenStringsAnOctaveDown) {
  const struct {
    Events events;
    int strings;
    std::int16_t offset;
  } rows[] = {
      {{Name("Slap Bass"), On(0, 40)}, 7, -12},
      {{Name("Lead Guitar"), Program(0, 33), On(0, 40)}, 7, -12},  // Fingered Bass
      {{Name("Lead Guitar"), Program(0, 26), On(0, 40)}, 6, 0},
      {{On(0, 40), Name("a bass")}, 7, -12},  // a name after the first event
  };
  for (const auto& r : rows) {
    const Document doc = Imported(FileOf({r.events}));
    EXPECT_EQ(doc.Tracks[0].Header.StringCount, r.strings) << doc.Tracks[0].Header.Name;
    EXPECT_EQ(doc.Tracks[0].Header.TuningOffset[3], r.offset);
  }
}

TEST(MidiImportFull, TheTracksMadeAndTheConductorTrackLeftOut) {
  Events quarters;
  for (int k = 0; k < 16; ++k) quarters.push_back(On(k == 0 ? 0 : 480, 60 + k % 5));
  Events conductor = {Name("Tempo"), TempoOf(600000), Signature(4, 4)};
  const MidiFile file = FileOf({conductor, quarters, quarters});
  const struct {
    std::vector<bool> selected;
    std::size_t tracks;
  } rows[] = {
      {{true, true, true}, 2},   // the track made from the conductor track goes
      {{false, true, true}, 2},  // both chosen tracks stay
      {{true, false, false}, 1},
      {{false, false, true}, 1},
  };
  for (const auto& r : rows) {
    Document doc = NewImportSong();
    EditState edit;
    edit.CursorTrack = 3;
    ASSERT_TRUE(FullImport(doc, edit, file, "Song.mid", r.selected, {}));
    EXPECT_EQ(doc.Tracks.size(), r.tracks);
    EXPECT_EQ(edit.CursorTrack, 0);
    EXPECT_EQ(doc.Info.Title, "Song");
    EXPECT_EQ(doc.Info.Tempo, 100);
    for (const Track& t : doc.Tracks) EXPECT_EQ(t.Bars.size(), doc.BarInfos.size());
  }
  Document doc = NewImportSong();
  EditState edit;
  ASSERT_TRUE(FullImport(doc, edit, file, "Song.mid", {true, true, true}, {}));
  // Track 2 makes the song four bars long, track 3 adds one at its first bar change.
  ASSERT_EQ(doc.BarInfos.size(), 5u);
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(Values(doc, t, 4), Strings{"2"});
    EXPECT_EQ(FretOf(doc, t, 4, 0, 0), "");
    EXPECT_EQ(FretOf(doc, t, 3, 3, 1), "1") << "the last note, 60";
  }
}

TEST(MidiImportFull, NothingChosenOrAFileTooLongLeavesTheSongAsItWas) {
  Document doc = NewImportSong();
  doc.Info.Title = "Mine";
  const Document before = doc;
  EditState edit;
  const MidiFile file = FileOf({{TempoOf(250000), On(0, 64)}});
  EXPECT_FALSE(FullImport(doc, edit, file, "x.mid", {false}, {}));
  EXPECT_EQ(doc, before);

  // Some 2^28 ticks at one tick per quarter: more bars than a song holds.
  const MidiFile endless = FileOf({{On(0, 64), On(0x0FFFFFFF, 65)}}, 1);
  EXPECT_THROW(FullImport(doc, edit, endless, "x.mid", {true}, {}), MidiImportError);
  EXPECT_EQ(doc, before);
  EXPECT_THROW(SingleTrackImport(doc, edit, endless, 0, {}), MidiImportError);
  EXPECT_EQ(doc, before);
}

TEST(MidiImportFull, ReverbAndProgress) {
  MidiImportOptions reverb;
  reverb.Reverb = true;
  std::vector<double> shares;
  Document doc = NewImportSong();
  EditState edit;
  ASSERT_TRUE(FullImport(doc, edit, FileOf({{On(0, 64), On(480, 65)}, {On(0, 64)}}), "a.mid", {true, true}, reverb,
                         [&](double r) { shares.push_back(r); }));
  EXPECT_TRUE(IsTrue(doc.Tracks[0].Header.Reverb));
  // Five events in all (the end-of-track events too): 1/6 to 5/6.
  ASSERT_EQ(shares.size(), 5u);
  EXPECT_DOUBLE_EQ(shares.front(), 1.0 / 6);
  EXPECT_DOUBLE_EQ(shares.back(), 5.0 / 6);
}

TEST(MidiImportSingleTrack, AppendsOneTrackAndKeepsTheSongAroundIt) {
  Document song = NewImportSong();
  song.Info.Title = "Mine";
  song.Info.Tempo = 90;
  EditState setup;
  for (int k = 0; k < 2; ++k) AppendBar(song, setup);  // three bars
  song.Tracks.push_back(song.Tracks[0]);
  song.Tracks[0].Header.Channel = 7;
  song.Tracks[1].Header.Name = "";
  song.Tracks[1].Header.InstrumentName = "Organ";
  song.BarInfos[0].TimeSigNumerator = 3;  // 3/4: 48 sixty-fourths
  for (BarInfo& info : song.BarInfos) info.TimeSigNumerator = 3;
  song.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret = "5";
  const Document before = song;

  Document doc = song;
  EditState edit;
  EXPECT_FALSE(SingleTrackImport(doc, edit, FileOf({{On(0, 64)}}), -1, {}));
  EXPECT_EQ(doc, before);

  const struct {
    const char* what;
    Events events;
    std::size_t bars;
  } rows[] = {
      {"never past the first bar", {On(0, 64), On(480, 65)}, 3},
      {"into its third bar", {On(0, 64), On(1440, 65), On(1440, 66)}, 4},
      {"past the song's end", {On(0, 64), On(4 * 1440, 65)}, 5},
      {"no notes", {TempoOf(500000)}, 3},
  };
  for (const auto& r : rows) {
    doc = song;
    edit = EditState{};
    edit.CursorBar = 2;
    const MidiFile file = FileOf({{TempoOf(400000), Signature(4, 4)}, r.events});
    ASSERT_TRUE(SingleTrackImport(doc, edit, file, 1, {})) << r.what;
    ASSERT_EQ(doc.Tracks.size(), 3u) << r.what;
    EXPECT_EQ(doc.BarInfos.size(), r.bars) << r.what;
    EXPECT_EQ(doc.Info.Title, "Mine");
    EXPECT_EQ(doc.Info.Tempo, 150) << "the file's first tempo";
    EXPECT_EQ(doc.BarInfos[0].TimeSigNumerator, 3) << "the song's signature stays";
    EXPECT_EQ(edit.CursorTrack, 2);
    EXPECT_EQ(edit.CursorBar, 0);
    for (std::size_t t = 0; t < 2; ++t) {
      for (std::size_t b = 0; b < 3; ++b) {
        EXPECT_EQ(doc.Tracks[t].Bars[b].Content(), before.Tracks[t].Bars[b].Content()) << r.what;
      }
    }
    for (const Track& t : doc.Tracks) {
      ASSERT_EQ(t.Bars.size(), r.bars);
      for (const Bar& b : t.Bars) EXPECT_FALSE(b.Beats().empty());
    }
    // The channels by position, the empty name filled.
    EXPECT_EQ(doc.Tracks[0].Header.Channel, 0);
    EXPECT_EQ(doc.Tracks[2].Header.Channel, 4);
    EXPECT_EQ(doc.Tracks[2].Header.EffectChannel, 5);
    EXPECT_EQ(doc.Tracks[1].Header.Name, "Organ");
    EXPECT_EQ(doc.Tracks[2].Header.Name, "Untitled Track");
    EXPECT_EQ(doc.Tracks[2].Header.Instrument, 0);
  }
  // Note values are kept to the song's own bars: a dotted half fills a bar of 3/4.
  EXPECT_EQ(Values(doc, 2, 0), Strings{"0"}) << "the no-notes row: one empty beat";
  doc = song;
  ASSERT_TRUE(SingleTrackImport(doc, edit, FileOf({{On(0, 64), On(1920, 65)}}), 0, {}));
  EXPECT_EQ(Values(doc, 2, 0), Strings{"1."});
  EXPECT_EQ(Values(doc, 2, 1), (Strings{"2", "0"}));

  // Drum notes make the new track a percussion track on channel 9.
  doc = song;
  ASSERT_TRUE(SingleTrackImport(doc, edit, FileOf({{On(0, 36, 100, 9)}}), 0, {}));
  EXPECT_TRUE(IsTrue(doc.Tracks[2].IsPercussion));
  EXPECT_EQ(doc.Tracks[2].Header.Channel, 9);
}

TEST(MidiImportFull, ASongTheProgramExportedComesBackWithItsTracksNotesAndLengths) {
  Document song = test::ExportSong(2, 2);
  for (int t = 0; t < 2; ++t) {
    test::BeatsOf(song, t, 0) = {test::Frets(2, {{0, "3"}}), test::Frets(3, {{0, "0"}, {1, "1"}}),
                                 test::Frets(3, {{2, "3"}}), test::Frets(1, {{3, "2"}})};
    // Each note stands on the highest string that reaches it, where the import puts it.
    Beat triplet = test::Frets(3, {{1, "4"}});
    triplet.IsTuplet = kTrue;
    test::BeatsOf(song, t, 1) = {triplet, triplet, triplet, test::Frets(2, {{0, "7"}}), test::Frets(1, {{4, "3"}})};
  }
  song.Tracks[1].Header.Name = "Second";
  song.Info.Tempo = 96;
  const MidiFile file = ParseMidiFile(EncodeMidiFile(BuildMidiExport(song, MidiExportSettings{})));
  const Document doc = Imported(file);
  EXPECT_EQ(doc.Info.Tempo, 96);
  ASSERT_EQ(doc.Tracks.size(), 2u) << "the tempo track is left out";
  EXPECT_EQ(doc.Tracks[0].Header.Name, "T0");
  EXPECT_EQ(doc.Tracks[1].Header.Name, "Second");
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(Values(doc, t, 0), Values(song, t, 0));
    Strings last = Values(song, t, 1);
    last.back() = "0";  // no note follows: its beat keeps the whole note a new beat starts with
    EXPECT_EQ(Values(doc, t, 1), last);
    for (int bar = 0; bar < 2; ++bar) {
      const auto& beats = song.Tracks[static_cast<std::size_t>(t)].Bars[static_cast<std::size_t>(bar)].Beats();
      for (std::size_t b = 0; b < beats.size(); ++b) {
        for (int s = 0; s < 7; ++s) {
          EXPECT_EQ(FretOf(doc, t, bar, static_cast<int>(b), s), beats[b].Notes[static_cast<std::size_t>(s)].Fret)
              << t << " " << bar << " " << b << " " << s;
        }
      }
    }
  }
}

}  // namespace fl::midiimport_tests
