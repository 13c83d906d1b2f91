// The MIDI import: the dialog's reading procedures, the placement of notes and drum hits, and the
// two conversions with their cutting of time into note values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "document/barlength.h"
#include "document/stringnotes.h"
#include "playback/playqueries.h"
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
  // Builds the codes in beat order: the duration number, then "." if dotted, then "t" and the
  // tuplet kind, so a dotted tuplet would read as "2.t0".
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
  // Every step uses at(), so a missing track, bar, beat or string throws and fails the test
  // instead of reading outside the vectors.
  return doc.Tracks.at(static_cast<std::size_t>(track))
      .Bars.at(static_cast<std::size_t>(bar))
      .Beats()
      .at(static_cast<std::size_t>(beat))
      .Notes.at(static_cast<std::size_t>(string))
      .Fret;
}

Document Imported(const MidiFile& file, const MidiImportOptions& options = {}, std::vector<bool> selected = {},
                  MidiImportReport* report = nullptr) {
  // An empty selection means every track of the file is chosen.
  if (selected.empty()) selected.assign(file.Tracks.size(), true);
  Document doc = NewImportSong();
  EditState edit;
  // Imports into a fresh song with an unused edit state and no progress callback; the path gives
  // the song its title.
  EXPECT_TRUE(FullImport(doc, edit, file, "/tabs/Blues.mid", selected, options, {}, report));
  return doc;
}

// The pitches a beat sounds, lowest first.
std::vector<int> PitchesOf(const Document& doc, int track, int bar, int beat) {
  // Each fretted string gives fret + the string's base note + the track's tuning offset; in
  // TiesSitOnTheNotesOwnStrings pitch 60 sits at fret 1 on string 1, whose open pitch is 59 there.
  std::vector<int> pitches;
  const Track& t = doc.Tracks.at(static_cast<std::size_t>(track));
  const Beat& b = t.Bars.at(static_cast<std::size_t>(bar)).Beats().at(static_cast<std::size_t>(beat));
  // Seven strings are read whatever the track's string count; a string with no fret adds no pitch.
  for (int s = 0; s < 7; ++s) {
    const std::string& fret = b.Notes[static_cast<std::size_t>(s)].Fret;
    if (!fret.empty()) pitches.push_back(std::stoi(fret) + kStringBaseNotes[s] + t.Header.TuningOffset[static_cast<std::size_t>(s)]);
  }
  std::sort(pitches.begin(), pitches.end());
  return pitches;
}

// Every bar of every track holds exactly its time signature's length.
void ExpectEveryBarFull(const Document& doc, const std::string& what) {
  // ASSERT here only ends this helper; each track must have exactly one bar per BarInfo before the
  // bars' fill is checked.
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    ASSERT_EQ(doc.Tracks[t].Bars.size(), doc.BarInfos.size()) << what;
    for (std::size_t b = 0; b < doc.BarInfos.size(); ++b) {
      EXPECT_EQ(BarFillStatus(doc, static_cast<std::int16_t>(t), static_cast<std::int16_t>(b)), kBarExact)
          << what << ": track " << t << " bar " << b;
    }
  }
}

// A note of a quarter (480 ticks) or another length: its note-on and note-off.
Events Played(std::uint32_t delta, int note, std::uint32_t length = 480, int channel = 0) {
  // The delta comes before the note-on and the length after it, so Played(0, 64) then Played(0,
  // 65) makes the second note start the tick the first one ends.
  return {On(delta, note, 100, channel), Off(length, note, channel)};
}

Events Join(std::initializer_list<Events> parts) {
  // Concatenates the parts in order; deltas stay relative, so the parts play one after another.
  Events all;
  for (const Events& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

MidiEvent KeyOf(int sharps, bool minor, std::uint32_t delta = 0) {
  // A key signature meta event: sharps counted positive and flats negative, plus the minor flag.
  MidiEvent e = test::MetaOf(kMetaKeySignature, delta);
  e.KeySharps = static_cast<std::int8_t>(sharps);
  e.KeyIsMinor = minor;
  return e;
}


TEST(MidiImportReading, TimeSignatureAndTempoComeFromWhicheverTrackHoldsThem) {
  // Each row gives the two tracks' events and the expected signature: the last signature at the
  // start wins (3/8 then 5/4 gives 5/4), a 0 numerator is skipped, and 2/64 is refused, leaving
  // the 4/4 default.
  const struct {
    std::vector<Events> tracks;
    int numerator, denominator;
  } signatures[] = {
      {{{}, {}}, 4, 4},
      {{{Signature(3, 8)}, {}}, 3, 8},
      {{{}, {Signature(3, 8)}}, 3, 8},  // a song track's, with no conductor track
      {{{Signature(3, 8), Signature(5, 4)}, {}}, 5, 4},
      {{{Signature(0, 2)}, {Signature(7, 8)}}, 7, 8},  // a numerator of 0 is no signature
      {{{Signature(2, 64)}, {}}, 4, 4},
  };
  for (const auto& r : signatures) {
    MidiFile file = FileOf({r.tracks[0], r.tracks[1]});
    const MidiTimeSignature sig = ReadTimeSignature(file);
    EXPECT_EQ(sig.Numerator, r.numerator);
    EXPECT_EQ(sig.Denominator, r.denominator);
  }
  // Tempo is 60,000,000 divided by microseconds per quarter: 500000 gives 120, 250000 gives 240,
  // 700000 gives 85.7, rounded to 86; a tempo of 0 is skipped; without any tempo the song keeps
  // the 77 set below.
  const struct {
    std::vector<Events> tracks;
    float tempo;
  } tempos[] = {
      {{{TempoOf(500000), TempoOf(250000)}, {}}, 240},  // the later of two at the start
      {{{TempoOf(666667)}, {}}, 90},  // rounded, not cut: 89.99995
      {{{TempoOf(700000)}, {}}, 86},
      {{{}, {TempoOf(400000)}}, 150},
      {{{}, {}}, 77},
      {{{TempoOf(0), TempoOf(500000)}, {}}, 120},
  };
  for (const auto& r : tempos) {
    SongInfo info;
    info.Tempo = 77;
    ReadTempo(FileOf({r.tracks[0], r.tracks[1]}), info);
    EXPECT_EQ(info.Tempo, r.tempo);
  }
}

TEST(MidiImportReading, TracksAreListedByTheirNames) {
  const MidiFile file = FileOf({{Name("Lead")}, {Name("")}, {On(0, 60)}, {On(0, 60), Name("Late")}, {Name("Caf\xE9")}});
  const Strings expected = {"Lead", "Track 2 (null)", "Track 3", "Late", "Caf\xC3\xA9"};
  // Track numbers are 1-based; an empty name gives "Track 2 (null)", no name at all "Track 3", a
  // name after a note is still found, and the byte above 127 comes back as its two-byte UTF-8
  // form.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(GetMidiTrackName(file, k), expected[static_cast<std::size_t>(k - 1)]);
}

TEST(MidiImportReading, NamelessTracksTakeANameAndAnInstrument) {
  // The name and the instrument name fill each other when one is blank; blanks made only of spaces
  // count as empty, and when both are empty each takes a default.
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


TEST(MidiImportPlacement, StringsAreChosenAsAPlayerWould) {
  // The open pitches of strings 0 to 5, top string first.
  const std::vector<int> guitar = {64, 59, 55, 50, 45, 40};
  // ChooseStrings returns a string per note, -1 for one it cannot place, with 24 frets; the hand
  // position goes in and comes out through hand, -1 for none.
  const struct {
    const char* what;
    std::vector<int> notes;
    int handBefore;
    std::vector<int> strings;
    int handAfter;
  } rows[] = {
      {"an open top string", {64}, -1, {0}, -1},
      {"a C chord in the open position, each note on its own string", {48, 52, 55, 60, 64}, -1, {4, 3, 2, 1, 0}, 1},
      {"a high note from the open position: the top string", {74}, 0, {0}, 7},
      {"in the fifth position the hand stays", {62}, 5, {2}, 5},
      {"A and D in the seventh position stay there", {57, 62}, 7, {3, 2}, 7},
      {"two notes only the low string takes: one is left", {40, 41}, -1, {5, -1}, -1},
      {"below the lowest string", {39}, -1, {-1}, -1},
      {"past the last fret", {89}, -1, {-1}, -1},
  };
  // The C chord: 48 is fret 3 on string 4 (45), 52 fret 2 on string 3 (50), 55 open on string 2,
  // 60 fret 1 on string 1 (59), 64 open on string 0; 40 and 41 both fit only string 5, so 41 is
  // left out.
  for (const auto& r : rows) {
    int hand = r.handBefore;
    EXPECT_EQ(ChooseStrings(guitar, r.notes, 24, hand), r.strings) << r.what;
    EXPECT_EQ(hand, r.handAfter) << r.what;
  }
}

TEST(MidiImportPlacement, ADrumTakesTheSymbolItsLineKnowsOrTheFirstFreeOne) {
  // Four beats are made in bar 0 so each placement below can use a beat of its own.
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
  // Each new drum takes the next unused symbol of the line in this order, so all twelve symbols
  // end up taken.
  for (std::size_t k = 0; k < next.size(); ++k) {
    ASSERT_TRUE(PlaceDrumHit(doc, 0, 0, 0, 3, 40 + static_cast<int>(k)));
    EXPECT_EQ(FretOf(doc, 0, 0, 3, 0), next[k]);
  }
  EXPECT_FALSE(PlaceDrumHit(doc, 0, 0, 0, 3, 70)) << "a thirteenth drum finds no free symbol";
  EXPECT_FALSE(PlaceDrumHit(doc, 1, 0, 0, 3, 20)) << "below the percussion codes";

  // Two symbols of one line for one drum: the lookup order decides; note 34 (code 0, no drum) is
  // refused rather than written as a hit of no sound.
  Document two = NewImportSong();
  // Slots 2 and 8 of one line both hold code 8; note 42 finds slot 2 first and writes "x".
  auto& line = two.Tracks[0].Header.PercussionLines[0].DrumNote;
  line[2] = 8;
  line[8] = 8;
  EXPECT_TRUE(PlaceDrumHit(two, 0, 0, 0, 0, 42));
  EXPECT_EQ(FretOf(two, 0, 0, 0, 0), "x");
  EXPECT_FALSE(PlaceDrumHit(two, 1, 0, 0, 0, 34));
  EXPECT_EQ(FretOf(two, 0, 0, 0, 1), "");
  EXPECT_EQ(two.Tracks[0].Header.PercussionLines[1].DrumNote[2], 0) << "nothing assigned";
}


TEST(MidiImportCutting, NotesAndRestsKeepTheirLengthsAndTheLastBarIsFull) {
  const struct {
    const char* what;
    Events events;
    bool quantize;
    std::vector<Strings> bars;
  } rows[] = {
      {"two quarters: a half rest completes the bar", Join({Played(0, 64), Played(0, 65)}), false, {{"2", "2", "1"}}},
      {"a rest stays a rest", Join({Played(0, 64, 240), Played(240, 65)}), false, {{"3", "3", "2", "1"}}},
      {"legato: a silence of 10 ticks is how the note was played", Join({Played(0, 64, 470), Played(10, 65)}), false,
       {{"2", "2", "1"}}},
      {"the last note keeps its note-off length", Join({Played(0, 64), Played(0, 65, 240)}), false,
       {{"2", "3", "1", "3"}}},
      {"a rest before the first note", Played(480, 64), false, {{"2", "2", "1"}}},
      {"eighth triplets", Join({Played(0, 64, 160), Played(0, 65, 160), Played(0, 66, 160)}), false,
       {{"3t0", "3t0", "3t0", "1."}}},
      {"a dotted half", Played(0, 64, 1440), false, {{"1.", "2"}}},
      {"a whole note fills the bar and adds none", Played(0, 64, 1920), false, {{"0"}}},
      {"across the bar line: the rest of the note in the next bar", Played(0, 64, 2400), false, {{"0"}, {"2", "1."}}},
      {"10.7 sixty-fourths quantized: 11", Join({Played(0, 64, 321), Played(0, 65, 1599)}), true,
       {{"3", "5.", "1.", "4", "6"}}},
  };
  // Quantize row: 321 ticks is 10.7 sixty-fourths, rounded to 11, an eighth and a dotted
  // thirty-second (8 + 3); the rest, 53, is a dotted half, a sixteenth and a sixty-fourth (48 + 4
  // + 1), filling 64.
  for (const auto& r : rows) {
    MidiImportOptions options;
    options.Quantize = r.quantize;
    const Document doc = Imported(FileOf({r.events}), options);
    ASSERT_EQ(doc.BarInfos.size(), r.bars.size()) << r.what;
    for (std::size_t b = 0; b < r.bars.size(); ++b) EXPECT_EQ(Values(doc, 0, static_cast<int>(b)), r.bars[b]) << r.what;
    ExpectEveryBarFull(doc, r.what);
  }
  // Rests are empty beats, the notes' beats hold the notes.
  const Document doc = Imported(FileOf({Join({Played(0, 64, 240), Played(240, 60)})}));
  // An eighth of 64 (open top string), an eighth rest whose beat has no fret on any string, then
  // 60 at fret 1 on string 1.
  EXPECT_EQ(FretOf(doc, 0, 0, 0, 0), "0");
  for (int s = 0; s < 7; ++s) EXPECT_EQ(FretOf(doc, 0, 0, 1, s), "") << s;
  EXPECT_EQ(FretOf(doc, 0, 0, 2, 1), "1");
}

TEST(MidiImportFull, MetreChangesFromTheConductorTrackGoOnTheirBars) {
  // 6/8, then 4/4, then 3/4, in the conductor track; a track of quarters and eighths over them.
  const Events conductor = {Signature(6, 8), TempoOf(666667), test::MetaOf(kMetaTimeSignature, 1440),
                            test::MetaOf(kMetaTimeSignature, 1920), KeyOf(-3, true), KeyOf(2, false, 1440)};
  // Ticks of the changes: 6/8 fills 1440 ticks, so 4/4 starts bar 1 at tick 1440; 3/4 comes 1920
  // later at 3360, starting bar 2, with the minor key; the major key 1440 later at 4800 starts bar
  // 3.
  Events c = conductor;
  c[2].TimeSigNumerator = 4;
  c[2].TimeSigDenominator = 4;
  c[3].TimeSigNumerator = 3;
  c[3].TimeSigDenominator = 4;
  // The key events: C minor from bar 2, D major from bar 3.
  Events notes;
  // Bar lengths match each metre: six eighths make 1440 ticks, four quarters 1920, three quarters
  // 1440, and bar 3 one dotted half of 1440.
  for (int k = 0; k < 6; ++k) notes = Join({notes, Played(0, 60 + k, 240)});  // bar 0: six eighths
  for (int k = 0; k < 4; ++k) notes = Join({notes, Played(0, 62, 480)});      // bar 1: four quarters
  for (int k = 0; k < 3; ++k) notes = Join({notes, Played(0, 64, 480)});      // bar 2
  notes = Join({notes, Played(0, 65, 1440)});                                 // bar 3: a dotted half
  const Document doc = Imported(FileOf({c, notes}));
  // The conductor track holds only meta events, so no song track comes from it.
  ASSERT_EQ(doc.Tracks.size(), 1u) << "the conductor track makes no song track";
  ASSERT_EQ(doc.BarInfos.size(), 4u);
  // Bar 3 has no change of its own and keeps the 3/4 of bar 2.
  const std::pair<int, int> expected[] = {{6, 8}, {4, 4}, {3, 4}, {3, 4}};
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_EQ(doc.BarInfos[b].TimeSigNumerator, expected[b].first) << b;
    EXPECT_EQ(doc.BarInfos[b].TimeSigDenominator, expected[b].second) << b;
  }
  EXPECT_EQ(Values(doc, 0, 0), (Strings{"3", "3", "3", "3", "3", "3"}));
  EXPECT_EQ(Values(doc, 0, 3), Strings{"1."});
  // 666667 microseconds per quarter rounds to 90.
  EXPECT_EQ(doc.Info.Tempo, 90);
  ExpectEveryBarFull(doc, "metre changes");
  const Track& track = doc.Tracks[0];
  EXPECT_EQ(track.Bars[1].Key(), 0) << "no key yet";
  EXPECT_EQ(track.Bars[2].Key(), 12) << "C minor: three flats + 15";
  EXPECT_TRUE(IsTrue(track.Bars[2].KeyIsMinor()));
  EXPECT_EQ(track.Bars[3].Key(), 2);
  EXPECT_FALSE(IsTrue(track.Bars[3].KeyIsMinor()));
}

TEST(MidiImportFull, ALaterTempoBecomesATempoMarkWhereItFalls) {
  Events conductor = {TempoOf(500000), TempoOf(400000)};
  // The notes are two whole notes from tick 0 and 1920; the tempo change falls inside the second
  // one and splits it into a quarter tied on to a dotted half, the mark sitting on the split
  // point.
  conductor[1].Delta = 2400;  // bar 1, beat 1: inside the note that starts the bar
  const Document doc = Imported(FileOf({conductor, Join({Played(0, 64, 1920), Played(0, 65, 1920)})}));
  EXPECT_EQ(doc.Info.Tempo, 120);
  EXPECT_EQ(Values(doc, 0, 1), (Strings{"2", "1."}));
  // 400000 microseconds per quarter is 150, written as the beat's text.
  EXPECT_EQ(doc.Tracks[0].Bars[1].Beats()[1].Text, "t=150");
  EXPECT_EQ(GetBeatTempo(doc, 0, 1, 1), 150);
  EXPECT_TRUE(IsTrue(doc.Tracks[0].Bars[1].Beats()[0].Notes[0].Tie)) << "the note goes on";
}

TEST(MidiImportFull, TiesSitOnTheNotesOwnStrings) {
  // A chord of a whole note and a quarter: the whole note's further beats are tied on its strings.
  const Document doc = Imported(FileOf({Join({{On(0, 60), On(0, 64)}, {Off(2400, 60), Off(0, 64)}})}));
  EXPECT_EQ(Values(doc, 0, 0), Strings{"0"});
  EXPECT_EQ(Values(doc, 0, 1), (Strings{"2", "1."}));
  const auto& first = doc.Tracks[0].Bars[0].Beats()[0];
  EXPECT_EQ(first.Notes[0].Fret, "0");
  EXPECT_EQ(first.Notes[1].Fret, "1");
  EXPECT_TRUE(IsTrue(first.Notes[0].Tie));
  EXPECT_TRUE(IsTrue(first.Notes[1].Tie));
  for (int s = 2; s < 7; ++s) EXPECT_FALSE(IsTrue(first.Notes[static_cast<std::size_t>(s)].Tie)) << s;
  EXPECT_FALSE(IsTrue(doc.Tracks[0].Bars[1].Beats()[0].Notes[0].Tie)) << "the last beat of the note ends it";
  EXPECT_FALSE(IsTrue(doc.Tracks[0].Bars[1].Beats()[1].Notes[0].Tie)) << "a rest is not tied";

  MidiImportOptions none;
  // With AddTies off, a note carried over the bar line keeps no tie.
  none.AddTies = false;
  const Document untied = Imported(FileOf({Played(0, 64, 2400)}), none);
  EXPECT_FALSE(IsTrue(untied.Tracks[0].Bars[0].Beats()[0].Notes[0].Tie));
}

TEST(MidiImportFull, DrumsOnChannel10MakeAPercussionTrackAndLastUntilTheNextHit) {
  // Channel 9 is MIDI channel 10. Hits at ticks 480 (36), 960 (38 and 42) and 1440 (36, 60 ticks).
  const Document doc = Imported(FileOf({Join({Played(480, 36, 60, 9), {On(420, 38, 100, 9), On(0, 42, 100, 9)},
                                              {Off(60, 38, 9), Off(0, 42, 9)}, Played(420, 36, 60, 9)})}));
  const Track& track = doc.Tracks[0];
  EXPECT_TRUE(IsTrue(track.IsPercussion));
  EXPECT_EQ(track.Header.Channel, 9);
  // A rest before the first hit; a hit lasts until the next one, the last one its own length.
  EXPECT_EQ(Values(doc, 0, 0), (Strings{"2", "2", "2", "5", "3.", "5"}));
  // A quarter rest, two quarters to the next hit, then the last hit's own 60 ticks (a
  // thirty-second, 2 sixty-fourths) and a rest of 420 (a dotted eighth and a thirty-second): 16 +
  // 16 + 16 + 2 + 12 + 2 = 64.
  EXPECT_EQ(FretOf(doc, 0, 0, 1, 0), "x");
  EXPECT_EQ(FretOf(doc, 0, 0, 2, 0), "o") << "line 0 learns the snare";
  EXPECT_EQ(track.Header.PercussionLines[0].DrumNote[1], 4);
  EXPECT_EQ(FretOf(doc, 0, 0, 2, 1), "x") << "and line 1 the hi-hat";
  EXPECT_EQ(track.Header.PercussionLines[1].DrumNote[2], 8);
  EXPECT_EQ(FretOf(doc, 0, 0, 3, 0), "x");
  for (const Beat& b : track.Bars[0].Beats()) EXPECT_FALSE(IsTrue(b.Notes[0].Tie));
  ExpectEveryBarFull(doc, "drums");
}

TEST(MidiImportFull, ATrackThatPlaysOnSeveralChannelsMakesATrackPerChannel) {
  // A file of format 0: guitar on channel 1, bass on channel 2, drums on channel 10, all in one
  // track, each channel with its own program.
  Events band = {Name("Band"), Program(0, 25, 0), Program(0, 33, 1)};
  // Each round: three notes at once on channels 0, 1 and 9; the drum stops after 240 ticks, the
  // guitar and bass notes 240 later, so each round is a quarter.
  for (int k = 0; k < 4; ++k) {
    band = Join({band, {On(0, 60 + k, 100, 0), On(0, 28, 100, 1), On(0, 36, 100, 9)},
                 {Off(240, 36, 9)}, {Off(240, 60 + k, 0), Off(0, 28, 1)}});
  }
  MidiImportReport report;
  const Document doc = Imported(FileOf({band}), {}, {}, &report);
  EXPECT_EQ(report.Unplaced, 0) << "every note finds a track of its kind";
  ASSERT_EQ(doc.Tracks.size(), 3u);
  const struct {
    const char* name;
    std::int16_t channel, instrument, strings;
    bool percussion;
  } rows[] = {{"Band (channel 1)", 0, 25, 6, false}, {"Band (channel 2)", 1, 33, 4, false},
              {"Band (channel 10)", 9, 24, 6, true}};
  for (std::size_t t = 0; t < 3; ++t) {
    const Track& track = doc.Tracks[t];
    EXPECT_EQ(track.Header.Name, rows[t].name);
    EXPECT_EQ(track.Header.Channel, rows[t].channel) << rows[t].name;
    if (!rows[t].percussion) EXPECT_EQ(track.Header.Instrument, rows[t].instrument) << rows[t].name;
    EXPECT_EQ(track.Header.StringCount, rows[t].strings) << rows[t].name;
    EXPECT_EQ(IsTrue(track.IsPercussion), rows[t].percussion) << rows[t].name;
    // Quarters; the last drum hit keeps its own eighth, and an eighth rest ends the bar.
    const Strings values = rows[t].percussion ? Strings{"2", "2", "2", "3", "3"} : Strings{"2", "2", "2", "2"};
    // The first three hits last until the next one; the last keeps its 240 ticks, and an eighth
    // rest fills the bar.
    EXPECT_EQ(Values(doc, static_cast<int>(t), 0), values) << rows[t].name;
  }
  // Beat 3 of the guitar track is the fourth round's note, 60 + 3.
  EXPECT_EQ(PitchesOf(doc, 0, 0, 3), (std::vector<int>{63}));
  EXPECT_EQ(PitchesOf(doc, 1, 0, 0), (std::vector<int>{28}));
  EXPECT_EQ(FretOf(doc, 2, 0, 2, 0), "x");
  ExpectEveryBarFull(doc, "a band in one track");
}

TEST(MidiImportFull, BassProgramsGetFourStringsGuitarsSixAndALowStringWhenNeeded) {
  const struct {
    Events events;
    int strings;
    std::vector<std::int16_t> open;  // the open pitch of strings 0 up
  } rows[] = {
      {Join({{Program(0, 33)}, Played(0, 28)}), 4, {43, 38, 33, 28}},          // Fingered Bass: E A D G
      {Join({{Program(0, 38)}, Played(0, 26)}), 5, {43, 38, 33, 28, 23}},      // below E1: a low B
      {Join({{Name("Bass"), Program(0, 26)}, Played(0, 40)}), 6, {64, 59, 55, 50, 45, 40}},  // the program decides
      {Join({{Name("Slap Bass")}, Played(0, 40)}), 4, {43, 38, 33, 28}},        // no program: the name does
      {Join({{Program(0, 25)}, Played(0, 38)}), 7, {64, 59, 55, 50, 45, 40, 35}},  // below E2: a seventh string
  };
  for (const auto& r : rows) {
    // Strings are listed from string 0 up, each open pitch being the base note plus the track's
    // tuning offset.
    const Document doc = Imported(FileOf({r.events}));
    const Track& track = doc.Tracks[0];
    EXPECT_EQ(track.Header.StringCount, r.strings) << track.Header.Name;
    for (std::size_t s = 0; s < r.open.size(); ++s) {
      EXPECT_EQ(kStringBaseNotes[s] + track.Header.TuningOffset[s], r.open[s]) << track.Header.Name << " " << s;
    }
  }
}

TEST(MidiImportFull, NotesThatCannotBePlacedAreCounted) {
  // A chord of eight notes (on seven strings, as the lowest note of the track asks for), a note past
  // the last fret and one below the seventh string.
  Events chord;
  // The eight chord notes have no note-offs; with the low 20 asking for seven strings, one chord
  // note finds no string, 100 lies past the last fret and 20 below the seventh string: three
  // unplaced.
  for (int n : {40, 45, 50, 55, 59, 64, 67, 71}) chord.push_back(On(0, n));
  const Events far = Join({Played(480, 100), Played(0, 20)});
  MidiImportReport report;
  const Document doc = Imported(FileOf({Join({chord, far})}), {}, {}, &report);
  EXPECT_EQ(report.Unplaced, 3);
  int placed = 0;
  for (const Beat& b : doc.Tracks[0].Bars[0].Beats()) {
    for (const Note& n : b.Notes) placed += n.Fret.empty() ? 0 : 1;
  }
  EXPECT_EQ(placed, 7) << "seven strings, as the low note asks for";
}

TEST(MidiImportFull, RandomThreeNoteChordsAllFindStringsWithinAHand) {
  // 2400 chords of three different notes from D3 to E5, each a quarter: every note finds a string
  // of its own (below D3 two or three notes can need the same low strings: those are counted, see
  // NotesThatCannotBePlacedAreCounted), and no chord stretches the hand wider than it must.
  Events chords;
  // A linear congruential generator with a fixed seed, so every run makes the same 2400 chords.
  unsigned seed = 12345;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (int k = 0; k < 2400; ++k) {
    std::vector<int> notes;
    while (notes.size() < 3) {
      // Pitches 50 to 76, three different ones a chord.
      const int n = 50 + next(27);
      if (std::find(notes.begin(), notes.end(), n) == notes.end()) notes.push_back(n);
    }
    for (int n : notes) chords.push_back(On(0, n));
    // The first note-off comes 480 ticks later and the others at the same tick, so each chord is
    // one quarter.
    for (std::size_t i = 0; i < notes.size(); ++i) chords.push_back(Off(i == 0 ? 480 : 0, notes[i]));
  }
  MidiImportReport report;
  const Document doc = Imported(FileOf({chords}), {}, {}, &report);
  EXPECT_EQ(report.Unplaced, 0);
  const std::vector<int> open = {64, 59, 55, 50, 45, 40};
  // The span of fretted notes (open strings need no finger) of frets, 0 without any.
  const auto span = [](const std::vector<int>& frets) {
    int lo = 99;
    int hi = 0;
    for (int f : frets) {
      // Open strings (fret 0) are skipped, so a chord of open strings only has a span of 0.
      if (f > 0) lo = std::min(lo, f), hi = std::max(hi, f);
    }
    return hi > 0 ? hi - lo : 0;
  };
  int notes = 0;
  int highest = 0;
  int stretched = 0;  // chords wider than four frets
  for (const Bar& bar : doc.Tracks[0].Bars) {
    for (const Beat& b : bar.Beats()) {
      std::vector<int> frets;
      std::vector<int> pitches;
      for (std::size_t s = 0; s < 6; ++s) {
        if (b.Notes[s].Fret.empty()) continue;
        frets.push_back(std::stoi(b.Notes[s].Fret));
        pitches.push_back(frets.back() + open[s]);
      }
      if (frets.empty()) continue;
      notes += static_cast<int>(frets.size());
      for (int f : frets) highest = std::max(highest, f);
      // The narrowest any three strings give these notes.
      int narrowest = 99;
      // Tries every ordering of three different strings for the beat's pitches, keeping those with
      // all frets from 0 to 24.
      for (std::size_t x = 0; x < 6; ++x) {
        for (std::size_t y = 0; y < 6; ++y) {
          for (std::size_t z = 0; z < 6; ++z) {
            if (x == y || y == z || x == z) continue;
            const std::vector<int> f = {pitches[0] - open[x], pitches[1] - open[y], pitches[2] - open[z]};
            if (std::all_of(f.begin(), f.end(), [](int v) { return v >= 0 && v <= 24; })) {
              narrowest = std::min(narrowest, span(f));
            }
          }
        }
      }
      // Spans up to 3 frets count the same; beyond that the chosen strings must stretch no wider
      // than the narrowest choice found.
      EXPECT_EQ(std::max(span(frets) - 3, 0), std::max(narrowest - 3, 0));
      if (span(frets) > 4) ++stretched;
    }
  }
  EXPECT_EQ(notes, 3 * 2400);
  EXPECT_LE(highest, 24);
  EXPECT_LT(stretched, 2400 / 20) << "clusters of semitones high up are all that stretch";
}

TEST(MidiImportFull, TheTracksMadeAndTheConductorTrackLeftOut) {
  Events quarters;
  for (int k = 0; k < 16; ++k) quarters = Join({quarters, Played(0, 60 + k % 5)});
  // 600000 microseconds per quarter gives the tempo of 100 checked below.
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
    // Set past the end so the reset to 0 shows.
    edit.CursorTrack = 3;
    ASSERT_TRUE(FullImport(doc, edit, file, "Song.mid", r.selected, {}));
    EXPECT_EQ(doc.Tracks.size(), r.tracks);
    EXPECT_EQ(edit.CursorTrack, 0);
    // The title is the file name without .mid.
    EXPECT_EQ(doc.Info.Title, "Song");
    EXPECT_EQ(doc.Info.Tempo, 100);
    for (const Track& t : doc.Tracks) EXPECT_EQ(t.Bars.size(), doc.BarInfos.size());
  }
  Document doc = NewImportSong();
  EditState edit;
  ASSERT_TRUE(FullImport(doc, edit, file, "Song.mid", {true, true, true}, {}));
  // Sixteen quarters at 480 ticks fill four 4/4 bars exactly, so no extra bar is made.
  ASSERT_EQ(doc.BarInfos.size(), 4u) << "sixteen quarters: four bars, none added";
  ExpectEveryBarFull(doc, "two tracks");
}

TEST(MidiImportFull, NothingChosenOrAFileTooLongLeavesTheSongAsItWas) {
  Document doc = NewImportSong();
  doc.Info.Title = "Mine";
  const Document before = doc;
  EditState edit;
  const MidiFile file = FileOf({{TempoOf(250000), On(0, 64)}});
  // With no track chosen the import returns false before touching the song.
  EXPECT_FALSE(FullImport(doc, edit, file, "x.mid", {false}, {}));
  EXPECT_EQ(doc, before);

  // Some 2^28 ticks at one tick per quarter: more bars than a song holds.
  const MidiFile endless = FileOf({{On(0, 64), On(0x0FFFFFFF, 65)}}, 1);
  // Thrown before anything is written, so the song stays as it was, and the same holds for
  // SingleTrackImport.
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
  // With five events the shares go in steps of 1/6 and the last is 5/6, never 1.
  EXPECT_DOUBLE_EQ(shares.front(), 1.0 / 6);
  EXPECT_DOUBLE_EQ(shares.back(), 5.0 / 6);
}


TEST(MidiImportSingleTrack, AppendsOneTrackOverTheSongsBars) {
  Document song = NewImportSong();
  song.Info.Title = "Mine";
  song.Info.Tempo = 90;
  EditState setup;
  // The new song has one bar; two appended make three.
  for (int k = 0; k < 2; ++k) AppendBar(song, setup);  // three bars
  song.Tracks.push_back(song.Tracks[0]);
  song.Tracks[0].Header.Channel = 7;
  song.Tracks[1].Header.Name = "";
  song.Tracks[1].Header.InstrumentName = "Organ";
  // 3/4 makes each bar 48 sixty-fourths, 1440 ticks at 480 a quarter.
  for (BarInfo& info : song.BarInfos) info.TimeSigNumerator = 3;  // 3/4: 48 sixty-fourths
  song.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret = "5";
  const Document before = song;

  Document doc = song;
  EditState edit;
  // A track index of -1 is refused and the song left as it was.
  EXPECT_FALSE(SingleTrackImport(doc, edit, FileOf({{On(0, 64)}}), -1, {}));
  EXPECT_EQ(doc, before);

  const struct {
    const char* what;
    Events events;
    std::size_t bars;
  } rows[] = {
      {"never past the first bar", Join({Played(0, 64), Played(0, 65)}), 3},
      {"into its third bar", Join({Played(0, 64, 1440), Played(0, 65, 1440), Played(0, 66)}), 3},
      {"past the song's end", Join({Played(0, 64), Played(4 * 1440, 65)}), 5},
      {"no notes", {Name("")}, 3},
  };
  for (const auto& r : rows) {
    doc = song;
    edit = EditState{};
    edit.CursorBar = 2;
    const MidiFile file = FileOf({{TempoOf(400000), Signature(4, 4)}, r.events});
    // Index 1 is the file's second track, the one after the tempo track.
    ASSERT_TRUE(SingleTrackImport(doc, edit, file, 1, {})) << r.what;
    ASSERT_EQ(doc.Tracks.size(), 3u) << r.what;
    EXPECT_EQ(doc.BarInfos.size(), r.bars) << r.what;
    EXPECT_EQ(doc.Info.Title, "Mine");
    // The song takes the file's first tempo: 400000 microseconds per quarter gives 150.
    EXPECT_EQ(doc.Info.Tempo, 150) << "the file's first tempo";
    EXPECT_EQ(doc.BarInfos[0].TimeSigNumerator, 3) << "the song's signature stays";
    EXPECT_EQ(doc.BarInfos.back().TimeSigNumerator, 3) << "and goes on past its end";
    // The cursor moves to the new track and its first bar.
    EXPECT_EQ(edit.CursorTrack, 2);
    EXPECT_EQ(edit.CursorBar, 0);
    for (std::size_t t = 0; t < 2; ++t) {
      for (std::size_t b = 0; b < 3; ++b) {
        EXPECT_EQ(doc.Tracks[t].Bars[b].Content(), before.Tracks[t].Bars[b].Content()) << r.what;
      }
      for (std::size_t b = 3; b < r.bars; ++b) {
        EXPECT_EQ(BarFillStatus(doc, static_cast<std::int16_t>(t), static_cast<std::int16_t>(b)), kBarExact)
            << r.what << ": the other tracks rest in the bars added";
      }
    }
    for (std::size_t b = 0; b < r.bars; ++b) {
      EXPECT_EQ(BarFillStatus(doc, 2, static_cast<std::int16_t>(b)), kBarExact) << r.what << " " << b;
    }
    // The channels by position, the empty name filled.
    EXPECT_EQ(doc.Tracks[0].Header.Channel, 0);
    // The channels are given again by track position: track 0 goes from 7 to 0.
    EXPECT_EQ(doc.Tracks[2].Header.Channel, 4);
    EXPECT_EQ(doc.Tracks[2].Header.EffectChannel, 5);
    EXPECT_EQ(doc.Tracks[1].Header.Name, "Organ");
    EXPECT_EQ(doc.Tracks[2].Header.Name, "Untitled Track");
    EXPECT_EQ(doc.Tracks[2].Header.Instrument, 0);
  }
  // doc still holds the last row, whose track has no notes: one dotted half rest fills the 3/4
  // bar.
  EXPECT_EQ(Values(doc, 2, 0), Strings{"1."}) << "the no-notes row: a rest of the bar";

  // Drum notes make the new track a percussion track on channel 9.
  doc = song;
  // The file has only this track, so index 0; a note on channel 9 is a drum note.
  ASSERT_TRUE(SingleTrackImport(doc, edit, FileOf({Played(0, 36, 480, 9)}), 0, {}));
  EXPECT_TRUE(IsTrue(doc.Tracks[2].IsPercussion));
  EXPECT_EQ(doc.Tracks[2].Header.Channel, 9);
}

TEST(MidiImportFull, ASongTheProgramExportedComesBackWithItsTracksNotesMetreAndLengths) {
  Document song = test::ExportSong(2, 3);
  // Each bar is filled to its metre: 4/4 takes 16 + 8 + 8 + 32, 3/4 takes 3 triplet eighths (16) +
  // 16 + 8 + 8, and 6/8 takes 16 + 8 + 24 sixty-fourths.
  song.BarInfos[1].TimeSigNumerator = 3;  // 4/4, 3/4, 6/8
  song.BarInfos[2].TimeSigNumerator = 6;
  song.BarInfos[2].TimeSigDenominator = 8;
  for (int t = 0; t < 2; ++t) {
    test::BeatsOf(song, t, 0) = {test::Frets(2, {{0, "3"}}), test::Frets(3, {{0, "0"}, {1, "1"}}),
                                 test::Frets(3), test::Frets(1, {{3, "2"}})};
    Beat triplet = test::Frets(3, {{1, "4"}});
    triplet.IsTuplet = kTrue;
    test::BeatsOf(song, t, 1) = {triplet, triplet, triplet, test::Frets(2, {{0, "7"}}), test::Frets(3),
                                 test::Frets(3, {{4, "3"}})};
    Beat dotted = test::Frets(2, {{3, "2"}});
    dotted.Dotted = kTrue;
    test::BeatsOf(song, t, 2) = {test::Frets(2, {{0, "5"}, {2, "5"}}), test::Frets(3, {{2, "2"}}), dotted};
    for (int b = 0; b < 3; ++b) song.Tracks[static_cast<std::size_t>(t)].Bars[static_cast<std::size_t>(b)].Key() = 3;
  }
  song.Tracks[1].Header.Name = "Second";
  song.Info.Tempo = 96;
  // The song goes through export, encoding and parsing, so the import reads the same bytes a saved
  // file would hold.
  const MidiFile file = ParseMidiFile(EncodeMidiFile(BuildMidiExport(song, MidiExportSettings{})));
  const Document doc = Imported(file);
  EXPECT_EQ(doc.Info.Tempo, 96);
  ASSERT_EQ(doc.Tracks.size(), 2u) << "the conductor track is left out";
  ASSERT_EQ(doc.BarInfos.size(), 3u);
  for (std::size_t b = 0; b < 3; ++b) {
    EXPECT_EQ(doc.BarInfos[b].TimeSigNumerator, song.BarInfos[b].TimeSigNumerator) << b;
    EXPECT_EQ(doc.BarInfos[b].TimeSigDenominator, song.BarInfos[b].TimeSigDenominator) << b;
  }
  EXPECT_EQ(doc.Tracks[0].Header.Name, "T0");
  EXPECT_EQ(doc.Tracks[1].Header.Name, "Second");
  for (int t = 0; t < 2; ++t) {
    for (int bar = 0; bar < 3; ++bar) {
      // The note values and the sounding pitches must match beat for beat; the strings chosen may
      // differ.
      EXPECT_EQ(Values(doc, t, bar), Values(song, t, bar)) << t << " " << bar;
      EXPECT_EQ(doc.Tracks[static_cast<std::size_t>(t)].Bars[static_cast<std::size_t>(bar)].Key(), 3);
      const auto beats = song.Tracks[static_cast<std::size_t>(t)].Bars[static_cast<std::size_t>(bar)].Beats().size();
      for (std::size_t b = 0; b < beats; ++b) {
        EXPECT_EQ(PitchesOf(doc, t, bar, static_cast<int>(b)), PitchesOf(song, t, bar, static_cast<int>(b)))
            << t << " " << bar << " " << b;
      }
    }
  }
}

}  // namespace fl::midiimport_tests
