// The MIDI export's driver: the file's tracks and their opening events, the beats in play order,
// rests, note-offs and channels, and the note queries it decides by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "exchange/midiexport.h"
#include "midiexporttest.h"

namespace fl::midiexport_tests {

using test::BeatLines;
using test::BeatsOf;
using test::ExportSong;
using test::Frets;
using test::Lines;
using test::Ticks96;
using Strings = std::vector<std::string>;

// ExportSong takes the track count, then the bar count. One bar of 6/8 is six eighths of 48 ticks,
// so every track ends at tick 288.
TEST(MidiExport, ATempoTrackThenOneTrackPerSongTrackWithItsOpeningEvents) {
  Document doc = ExportSong(2, 1);
  doc.Tracks[1].IsPercussion = kTrue;
  doc.Tracks[1].Header.Channel = 9;
  doc.BarInfos[0].TimeSigNumerator = 6;
  doc.BarInfos[0].TimeSigDenominator = 8;
  const MidiFile file = BuildMidiExport(doc, Ticks96());
  EXPECT_EQ(file.Format, 1);
  EXPECT_EQ(file.TicksPerQuarter, 96);
  ASSERT_EQ(file.Tracks.size(), 3u);
  // The conductor track holds the signature, key and tempo, and ends where the song does.
  EXPECT_EQ(Lines(file.Tracks[0]), (Strings{"0 time 6/8", "0 key 0 major", "0 tempo 500000", "288 end"}));
  const Strings melodic = Lines(file.Tracks[1]);
  ASSERT_GE(melodic.size(), 3u);
  // A melodic track opens with program 25 on channel 1, then on channel 0 (a song track's effect
  // channel and its plain channel), and then its name.
  EXPECT_EQ(Strings(melodic.begin(), melodic.begin() + 3), (Strings{"0 program 1 25", "0 program 0 25", "0 name T0"}));
  EXPECT_EQ(melodic.back(), "288 end");
  const Strings drums = Lines(file.Tracks[2]);
  ASSERT_GE(drums.size(), 1u);
  // The percussion track on channel 9 opens with its name only.
  EXPECT_EQ(drums.front(), "0 name T1") << "no program change";
  // The time signature is written only to the conductor track, never to a song track.
  for (const Strings& track : {melodic, drums}) {
    for (const std::string& line : track) EXPECT_EQ(line.find("time"), std::string::npos) << line;
  }
}

// The microseconds per quarter are 60,000,000 divided by the tempo. For 120 that gives 500000, and
// for 90 it gives 666666.7, which rounds to 666667. A tempo of 0 or below falls back to 500000. A
// tempo of 1 would give 60,000,000, so it is clamped to 16777215, the largest value a 24-bit tempo
// field holds.
TEST(MidiExport, TheTempoAndTimeSignatureAsTheFileCanHoldThem) {
  const struct {
    float tempo;
    std::uint32_t microseconds;
  } tempos[] = {{120, 500000}, {90, 666667}, {0, 500000}, {-5, 500000}, {1, 16777215}};
  for (const auto& r : tempos) {
    Document doc = ExportSong(1, 1);
    doc.Info.Tempo = r.tempo;
    const MidiFile file = BuildMidiExport(doc, Ticks96());
    const auto tempo = std::find_if(file.Tracks[0].Events.begin(), file.Tracks[0].Events.end(),
                                    [](const MidiEvent& e) { return e.Data1 == kMetaTempo; });
    ASSERT_NE(tempo, file.Tracks[0].Events.end());
    EXPECT_EQ(tempo->Tempo, r.microseconds) << r.tempo;
  }
  const struct {
    int numerator, denominator;
    int exportedNumerator, exportedDenominator;
  } signatures[] = {{6, 8, 6, 8}, {5, 12, 5, 0}, {33, 4, 0, 4}, {32, 32, 32, 32}, {0, 1, 0, 1}};
  for (const auto& r : signatures) {
    Document doc = ExportSong(1, 1);
    doc.BarInfos[0].TimeSigNumerator = r.numerator;
    doc.BarInfos[0].TimeSigDenominator = r.denominator;
    EXPECT_EQ(GetTimeSigNumerator(doc), r.exportedNumerator);
    EXPECT_EQ(GetTimeSigDenominator(doc), r.exportedDenominator);
  }
  // A signature the file cannot hold is left out of it.
  Document doc = ExportSong(1, 1);
  doc.BarInfos[0].TimeSigDenominator = 12;
  // The file is encoded and parsed back, so this checks what was actually written, not just the
  // in-memory track.
  const MidiFile back = ParseMidiFile(EncodeMidiFile(BuildMidiExport(doc, Ticks96())));
  for (const std::string& line : Lines(back.Tracks[0])) EXPECT_EQ(line.find("time"), std::string::npos) << line;
}

// Frets(2) is a quarter of 96 ticks and Frets(3) an eighth of 48. Fret 0 on string 0 sounds 64,
// fret 1 on string 1 sounds 60 and fret 2 on string 0 sounds 66. All go on channel 0 at velocity
// 100.
TEST(MidiExport, NotesSoundFromTheirBeatUntilTheNextBeatAndTheTrackEndsWithNothingSounding) {
  Document doc = ExportSong(1, 1);
  BeatsOf(doc, 0, 0) = {Frets(2, {{0, "0"}, {1, "1"}}), Frets(3, {{0, "2"}})};
  EXPECT_EQ(BeatLines(BuildMidiExport(doc, Ticks96()), 0),
            (Strings{"0 on 0 64 100", "0 on 0 60 100",             // the quarter
                     "96 off 0 64", "96 off 0 60", "96 on 0 66 100",  // the eighth
                     "144 off 0 66"}));
}

TEST(MidiExport, RestsTiesLetRingAndReverb) {
  const struct {
    const char* what;
    std::function<void(Document&)> song;
    Strings lines;
  } rows[] = {
      {"a rest after a note",
       [](Document& d) { BeatsOf(d, 0, 0) = {Frets(2, {{0, "0"}}), Frets(3), Frets(2, {{0, "2"}})}; },
       {"0 on 0 64 100", "96 off 0 64", "144 on 0 66 100", "240 off 0 66"}},
      {"a rest after a tied note writes nothing and the note sounds on",
       [](Document& d) {
         // A rest eighth sits between two quarters, so the third beat starts at 96 + 48 = 144 and
         // ends at 240.
         BeatsOf(d, 0, 0) = {Frets(2, {{0, "0"}}), Frets(3), Frets(2, {{0, "2"}})};
         // With the tie, the rest adds no note-off, and the first note keeps sounding until the
         // next note at 144.
         BeatsOf(d, 0, 0)[0].Notes[0].Tie = kTrue;
       },
       {"0 on 0 64 100", "144 off 0 64", "144 on 0 66 100", "240 off 0 66"}},
      {"a let-ring beat keeps its notes through the next beat",
       [](Document& d) {
         BeatsOf(d, 0, 0) = {Frets(2, {{0, "0"}}), Frets(2, {{1, "0"}}), Frets(2, {{2, "0"}})};
         // Let-ring is set on string 3, which is empty in this beat, yet the beat's note 64 still
         // sounds to 384, the end of the 4/4 bar. The other strings' notes, 59 and 55, end at
         // their own beats' ends.
         BeatsOf(d, 0, 0)[0].Notes[3].LetRing = kTrue;
       },
       {"0 on 0 64 100", "96 on 0 59 100", "192 off 0 59", "192 on 0 55 100",
        "288 off 0 55", "384 off 0 64"}},
      {"reverb: no note-offs between notes; at rests the last notes end, at the end every note",
       [](Document& d) {
         // With reverb, the first note 64 gets no note-off at 96. The rest at 192 ends only the
         // last note, 66, and 64 ends at the bar's end, 384.
         d.Tracks[0].Header.Reverb = kTrue;
         BeatsOf(d, 0, 0) = {Frets(2, {{0, "0"}}), Frets(2, {{0, "2"}}), Frets(3)};
       },
       {"0 on 0 64 100", "96 on 0 66 100", "192 off 0 66", "384 off 0 64"}},
      {"a dead note is a click of its open string; X and other letters sound nothing and lose no time",
       [](Document& d) {
         // The capo adds two semitones. Fret 0 sounds 66, and the dead "x" on string 1 sounds its
         // open string, 59 + 2 = 61, with on and off at the same tick. "X" and "h" write nothing,
         // and the next beats still start at 96 and 192: fret 1 gives 67 and fret 3 gives 69.
         d.Tracks[0].Header.Capo = 2;
         BeatsOf(d, 0, 0) = {Frets(2, {{0, "0"}, {1, "x"}, {2, "X"}}), Frets(2, {{0, "1"}, {1, "h"}}),
                             Frets(2, {{0, "3"}})};
       },
       {"0 on 0 66 100", "0 on 0 61 100", "0 off 0 61", "96 off 0 66", "96 on 0 67 100",
        "192 off 0 67", "192 on 0 69 100", "288 off 0 69"}},
      {"an octave shift and a triplet",
       [](Document& d) {
         // The octave shift lowers 64 to 52. Each triplet eighth lasts 48 × 2 / 3 = 32 ticks.
         d.Tracks[0].Header.OctaveDown = kTrue;
         Beat triplet = Frets(3, {{0, "0"}});
         triplet.IsTuplet = kTrue;
         BeatsOf(d, 0, 0) = {triplet, triplet, triplet};
       },
       {"0 on 0 52 100", "32 off 0 52", "32 on 0 52 100", "64 off 0 52",
        "64 on 0 52 100", "96 off 0 52"}},
  };
  for (const auto& r : rows) {
    Document doc = ExportSong(1, 1);
    r.song(doc);
    EXPECT_EQ(BeatLines(BuildMidiExport(doc, Ticks96()), 0), r.lines) << r.what;
  }
}

TEST(MidiExport, PercussionHitsPlayTheirLinesDrumOnChannel9UntilTheirBeatEnds) {
  Document doc = ExportSong(1, 1);
  Track& drums = doc.Tracks[0];
  drums.IsPercussion = kTrue;
  drums.Header.Channel = 9;
  drums.Header.PercussionLines[0].DrumNote[2] = 2;  // x: bass drum, note 36
  drums.Header.PercussionLines[1].DrumNote[0] = 4;  // X: snare, note 38
  BeatsOf(doc, 0, 0) = {Frets(3, {{0, "x"}, {1, "X"}}), Frets(3, {{1, "x"}}), Frets(3, {{0, "X"}}),
                        Frets(3, {{0, "x"}})};
  // Line 1 has no drum for x, line 0 none for X: those hits sound nothing.
  EXPECT_EQ(BeatLines(BuildMidiExport(doc, Ticks96()), 0, 1),
            (Strings{"0 on 9 36 100", "0 on 9 38 100", "48 off 9 36", "48 off 9 38", "144 on 9 36 100",
                     "192 off 9 36"}));
}

// The bars of a song of whole notes whose fret is the bar's index, in the order the export plays
// them.
std::vector<int> BarsExported(const Document& doc) {
  std::vector<int> bars;
  const MidiFile file = BuildMidiExport(doc, Ticks96());
  for (const MidiEvent& e : file.Tracks[1].Events) {
    // The note-on status on any channel with a velocity above 0 marks a struck note. Each bar
    // holds fret b on string 0, whose open note is 64, so subtracting 64 gives the bar index.
    if ((e.Status & 0xF0) == 0x90 && e.Data2 > 0) bars.push_back(e.Data1 - 64);
  }
  return bars;
}

TEST(MidiExport, BarsFollowThePlayOrderOfPlayback) {
  const struct {
    const char* what;
    int bars;
    std::function<void(Document&)> marks;
    std::vector<int> exported;
  } rows[] = {
      {"repeat count 1 on bar 3, opening on bar 1", 5,
       [](Document& d) {
         // The opening mark on bar 1 and the count of 1 on bar 3 play bars 1 to 3 twice, then go
         // on to bar 4.
         d.BarInfos[1].RepeatOpen = kTrue;
         d.BarInfos[3].RepeatCount = 1;
       },
       {0, 1, 2, 3, 1, 2, 3, 4}},
      {"a closing repeat without an opening one goes back to bar 0", 4,
       [](Document& d) { d.BarInfos[2].RepeatCount = 2; }, {0, 1, 2, 0, 1, 2, 0, 1, 2, 3}},
      {"a second closing repeat without an opening one goes back to the bar after the first", 5,
       [](Document& d) {
         // The first repeat goes back to bar 0. The second goes back to bar 2, the bar after the
         // first closing repeat.
         d.BarInfos[1].RepeatCount = 1;
         d.BarInfos[3].RepeatCount = 1;
       },
       {0, 1, 0, 1, 2, 3, 2, 3, 4}},
      {"two closing repeats in a row, the first after an opening one", 4,
       [](Document& d) {
         d.BarInfos[0].RepeatOpen = kTrue;
         d.BarInfos[1].RepeatCount = 2;
         d.BarInfos[2].RepeatCount = 1;
       },
       {0, 1, 0, 1, 0, 1, 2, 2, 3}},
      {"a closing repeat after a D.S. al Coda jump back over it", 4,
       [](Document& d) {
         // After the D.S. al Coda on bar 3 jumps back, the repeats on bars 0 and 2 are played
         // again, as the expected list shows: bars 0, 0, 1, 2, 1, 2, 3 twice.
         d.BarInfos[0].RepeatCount = 1;
         d.BarInfos[2].RepeatCount = 1;
         d.BarInfos[3].DSAlCoda = kTrue;
       },
       {0, 0, 1, 2, 1, 2, 3, 0, 0, 1, 2, 1, 2, 3}},
      {"D.S. al Coda on 5, sign on 2, To Coda on 3, coda on 7", 9,
       [](Document& d) {
         // The jump on bar 5 returns to the sign on bar 2. On that second pass the To Coda on bar
         // 3 skips to the coda on bar 7, leaving out bars 4 to 6.
         d.BarInfos[5].DSAlCoda = kTrue;
         d.BarInfos[2].Segno = kTrue;
         d.BarInfos[3].ToCoda = kTrue;
         d.BarInfos[7].Coda = kTrue;
       },
       {0, 1, 2, 3, 4, 5, 2, 3, 7, 8}},
      {"D.S. al Coda without a sign goes back to bar 0, once", 4,
       [](Document& d) { d.BarInfos[2].DSAlCoda = kTrue; }, {0, 1, 2, 0, 1, 2, 3}},
      {"a To Coda whose coda mark is not after it is passed", 6,
       [](Document& d) {
         // The coda mark on bar 1 lies before the To Coda on bar 3, so the To Coda is ignored and
         // the second pass plays on to bar 5.
         d.BarInfos[4].DSAlCoda = kTrue;
         d.BarInfos[3].ToCoda = kTrue;
         d.BarInfos[1].Coda = kTrue;
       },
       {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5}},
      {"To Coda without any coda mark", 4,
       [](Document& d) {
         d.BarInfos[2].DSAlCoda = kTrue;
         d.BarInfos[1].ToCoda = kTrue;
       },
       {0, 1, 2, 0, 1, 2, 3}},
  };
  for (const auto& r : rows) {
    Document doc = ExportSong(1, r.bars);
    // Frets(0) is one whole note per bar, whose fret text is the bar index that BarsExported reads
    // back.
    for (int b = 0; b < r.bars; ++b) BeatsOf(doc, 0, b) = {Frets(0, {{0, std::to_string(b).c_str()}})};
    r.marks(doc);
    EXPECT_EQ(BarsExported(doc), r.exported) << r.what;
  }
  // A track longer than the bar list plays its last bars without marks.
  Document doc = ExportSong(1, 3);
  for (int b = 0; b < 3; ++b) BeatsOf(doc, 0, b) = {Frets(0, {{0, std::to_string(b).c_str()}})};
  // Only bar 0 keeps its bar info, so bars 1 and 2 are played once each, in order, with no repeat
  // or jump marks.
  doc.BarInfos.resize(1);
  EXPECT_EQ(BarsExported(doc), (std::vector<int>{0, 1, 2}));
}

TEST(MidiExport, ABeatWithAnEffectNoteSendsAllItsNotesToTheEffectChannel) {
  Document doc = ExportSong(1, 1);
  BeatsOf(doc, 0, 0) = {Frets(2, {{0, "0"}, {1, "1"}}), Frets(2, {{0, "2"}, {1, "3"}}), Frets(2, {{0, "5"}})};
  // The grace note on string 1 makes beat 1 an effect beat, so both of that beat's notes go to
  // channel 1. The first and last beats stay on channel 0.
  BeatsOf(doc, 0, 0)[1].Notes[1].HasGrace = kTrue;  // an effect note the export sounds as a plain note
  const Strings lines = BeatLines(BuildMidiExport(doc, Ticks96()), 0);
  EXPECT_EQ(lines, (Strings{"0 on 0 64 100", "0 on 0 60 100",
                            // beat 1: the plain string goes to the effect channel; the grace-note
                            // string is its first effect note, which no generator writes...
                            "96 off 0 64", "96 off 0 60", "96 on 1 66 100",
                            // ...so it is struck when the beat after begins, at its own beat's
                            // start; then that beat's time passes, and its notes end on the
                            // channel they were struck on
                            "96 on 1 62 100", "192 off 1 66", "192 off 1 62",
                            "192 on 0 69 100", "288 off 0 69"}));
}

// Every note-on is ended by a note-off (or a note-on of velocity 0) of its channel and note later in
// the track.
void ExpectNothingLeftSounding(const MidiTrack& track, const std::string& what) {
  // Strikes are counted per (channel, note) pair. One note-off or velocity-0 note-on sets the
  // count back to zero, so two stacked strikes ended by a single off still pass.
  std::map<std::pair<int, int>, int> sounding;
  for (const MidiEvent& e : track.Events) {
    const int kind = e.Status & 0xF0;
    const std::pair<int, int> key{e.Status & 0x0F, e.Data1};
    if (kind == 0x90 && e.Data2 > 0) ++sounding[key];
    if (kind == 0x80 || (kind == 0x90 && e.Data2 == 0)) sounding[key] = 0;
  }
  for (const auto& [key, count] : sounding) {
    EXPECT_EQ(count, 0) << what << ": channel " << key.first << " note " << key.second << " left sounding";
  }
}

// The tick at which every beat's rest event or first note lies: the beat's start on the song's
// time line, whatever the effects before it took.
TEST(MidiExport, EveryBeatStartsOnTheSongsTimeLineAndNothingIsLeftSounding) {
  Document doc = ExportSong(1, 2);
  // The beats below carry a bend, a wide vibrato, technique 8, a harmonic and a tremolo bar with
  // its whole curve set to -1. Together they fill less than bar 0's 4/4, so the test shows that
  // whatever time the effects take, bar 1 still starts on the song's time line.
  Beat bend = Frets(2, {{0, "5"}, {1, "5"}});
  bend.Notes[0].HasBend = kTrue;
  Beat vibrato = Frets(3, {{0, "7"}, {2, "7"}});
  vibrato.ChordTechnique = kChordWideVibrato;
  Beat slide = Frets(4, {{1, "3"}});
  slide.Notes[1].Technique = 8;
  Beat harmonic = Frets(4, {{1, "12"}});
  harmonic.Notes[1].Harmonic = 7;
  Beat bar = Frets(3, {{2, "2"}, {3, "2"}});
  bar.HasTremoloBar = kTrue;
  bar.TremoloBar.mut().Curve.fill(-1);
  BeatsOf(doc, 0, 0) = {bend, Frets(5, {{0, "1"}}), vibrato, slide, harmonic, bar, Frets(5)};
  BeatsOf(doc, 0, 1) = {Frets(4, {{0, "0"}}), Frets(1, {{4, "2"}})};
  const MidiFile file = BuildMidiExport(doc, Ticks96());
  ExpectNothingLeftSounding(file.Tracks[1], "effects");
  // The track's last event: the end of the song's time line, two bars of 4/4.
  const Strings lines = Lines(file.Tracks[1]);
  // One 4/4 bar is 64 sixty-fourths of 6 ticks each at 96 per quarter, which is 384 ticks. Two
  // bars end at 768.
  EXPECT_EQ(lines.back(), std::to_string(2 * 64 * 6) + " end");
  // Bar 1's first beat starts where bar 0's 4/4 ends, though bar 0's beats end sooner.
  const double bar1 = 64 * 6;
  // Bar 1's first beat is fret 0 on string 0, so it must be struck as note 64 at tick 384.
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::to_string(static_cast<int>(bar1)) + " on 0 64 100"),
            lines.end());
}

TEST(MidiExport, BarKOfEveryTrackStartsAtOneTickWhateverTheTracksBarsHold) {
  // Bar 0: track 0 holds two quarters (under-full), track 1 six (over-full), track 2 four. Bar 1
  // of every track starts when the six quarters are over, as in playback.
  Document doc = ExportSong(3, 2);
  // The helper builds n quarters on string 0, with frets fret, fret + 1 and so on.
  const auto quarters = [](int n, int fret) {
    std::vector<Beat> beats;
    for (int i = 0; i < n; ++i) beats.push_back(Frets(2, {{0, std::to_string(fret + i).c_str()}}));
    return beats;
  };
  BeatsOf(doc, 0, 0) = quarters(2, 0);
  BeatsOf(doc, 1, 0) = quarters(6, 10);
  BeatsOf(doc, 2, 0) = quarters(4, 20);
  for (int t = 0; t < 3; ++t) BeatsOf(doc, t, 1) = quarters(1, 5);
  const MidiFile file = BuildMidiExport(doc, Ticks96());
  for (int t = 0; t < 3; ++t) {
    const Strings lines = test::BeatLines(file, t);
    // Bar 1 starts after bar 0's six quarters: 6 × 96 = 576. Fret 5 on string 0 sounds 69. Song
    // track t uses channel 2t, so the tracks sit on channels 0, 2 and 4.
    const std::string bar1 = "576 on " + std::to_string(2 * t) + " 69 100";
    EXPECT_NE(std::find(lines.begin(), lines.end(), bar1), lines.end()) << "track " << t;
    // Each track ends one 4/4 bar of 384 ticks after bar 1 starts, at 960.
    EXPECT_EQ(Lines(file.Tracks[static_cast<std::size_t>(t) + 1]).back(), std::to_string(576 + 384) + " end");
  }
  // Track 0 falls silent when its two quarters are over.
  const Strings first = test::BeatLines(file, 0);
  // Track 0's second quarter has fret 1 (note 65), which ends at 2 × 96 = 192, and nothing sounds
  // until 576.
  EXPECT_NE(std::find(first.begin(), first.end(), "192 off 0 65"), first.end());
  // The conductor track has the bar's 4/4 once, at the start.
  EXPECT_EQ(Lines(file.Tracks[0]), (Strings{"0 time 4/4", "0 key 0 major", "0 tempo 500000", "960 end"}));
}

TEST(MidiExport, TempoMarksTimeSignaturesAndKeysOfEveryBarGoToTheConductorTrackAsTheyPlay) {
  Document doc = ExportSong(2, 3);
  // A 4/4 bar lasts 384 ticks and a 3/4 bar 288, which gives the bar starts 0, 384, 672, 960 and
  // 1248 listed below.
  doc.BarInfos[1].TimeSigNumerator = 3;  // 4/4, then 3/4 and 3/4 played twice (a repeat)
  doc.BarInfos[2].TimeSigNumerator = 3;
  doc.BarInfos[2].RepeatCount = 1;
  doc.BarInfos[1].RepeatOpen = kTrue;
  doc.Tracks[0].Bars[2].Key() = 17;  // B minor in track 0
  doc.Tracks[1].Bars[2].Key() = -1;  // F major in track 1: it carries its own keys
  BeatsOf(doc, 0, 0) = {Frets(2, {{0, "0"}})};
  // "t=90" on the first beat gives 60,000,000 / 90, which rounds to 666667 at tick 0.
  BeatsOf(doc, 0, 0)[0].Text = "t=90";
  BeatsOf(doc, 1, 1) = {Frets(3), Frets(3, {{0, "0"}})};
  // An eighth rest opens bar 1 of track 1, so "t = 100" lands at 384 + 48 = 432 and gives 600000.
  // The spaces around "=" are accepted.
  BeatsOf(doc, 1, 1)[1].Text = "t = 100";
  const MidiFile file = BuildMidiExport(doc, Ticks96());
  // Bars start at 0, 384, 672, 960 (bar 1 again), 1248 (bar 2 again); the song ends at 1536.
  EXPECT_EQ(Lines(file.Tracks[0]),
            (Strings{"0 time 4/4", "0 key 0 major", "0 tempo 666667", "384 time 3/4", "432 tempo 600000",
                     "672 key 2 minor", "960 key 0 major", "1248 key 2 minor", "1536 end"}))
      << "the second pass of the mark plays the tempo already playing";
  // Track 1's keys differ from track 0's: it carries its own.
  Strings keys;
  // The song's second track is file track 2. Its key events come back to 0 major at 960, when bar
  // 1 plays again, and return to -1 major when bar 2 repeats.
  for (const std::string& line : Lines(file.Tracks[2])) {
    if (line.find(" key ") != std::string::npos) keys.push_back(line);
  }
  EXPECT_EQ(keys, (Strings{"0 key 0 major", "672 key -1 major", "960 key 0 major", "1248 key -1 major"}));
  // Song track 0's keys go to the conductor track, so its own file track carries no key events.
  for (const std::string& line : Lines(file.Tracks[1])) EXPECT_EQ(line.find(" key "), std::string::npos) << line;
}

TEST(MidiExport, WritesAFileThatMidicsvReadsAndReportsAFileItCannotWrite) {
  Document doc = ExportSong(2, 2);
  BeatsOf(doc, 0, 0) = {Frets(2, {{0, "0"}}), Frets(2, {{1, "3"}})};
  BeatsOf(doc, 1, 1) = {Frets(1, {{5, "3"}})};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fl-midiexport-test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "song.mid").string();
  // An empty string means the write succeeded. Default settings use 480 ticks per quarter, as
  // checked below.
  ASSERT_EQ(MakeMIDIFile(doc, MidiExportSettings{}, path), "");
  const MidiFile back = ReadMidiFile(path);
  EXPECT_EQ(back.Tracks.size(), 3u);
  EXPECT_EQ(back.TicksPerQuarter, 480);

  // The midicsv checks run only when the tool is on the PATH, and are skipped otherwise.
  if (std::system("command -v midicsv > /dev/null 2>&1") == 0) {
    const std::string csv = (dir / "song.csv").string();
    ASSERT_EQ(std::system(("midicsv '" + path + "' '" + csv + "' 2> /dev/null").c_str()), 0);
    std::ifstream in(csv);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("0, 0, Header, 1, 3, 480"), std::string::npos) << text;
    EXPECT_NE(text.find("1, 0, Tempo, 500000"), std::string::npos) << text;
    EXPECT_NE(text.find("2, 0, Note_on_c, 0, 64, 100"), std::string::npos) << text;
    // Midicsv writes the denominator as a power of two, so the 2 stands for a quarter note in 4/4.
    EXPECT_NE(text.find("1, 0, Time_signature, 4, 2, 24, 8"), std::string::npos) << text;
    // Bar 1 of every track starts where bar 0's 4/4 ends, and every track ends with the song.
    EXPECT_NE(text.find("3, 1920, Note_on_c, 2, 43, 100"), std::string::npos) << text;
    EXPECT_NE(text.find("3, 3840, End_track"), std::string::npos) << text;
    EXPECT_NE(text.find("2, 3840, End_track"), std::string::npos) << text;
    EXPECT_EQ(text.find("Note_on_c, 0, 0, 0"), std::string::npos) << "no note-0 events";
  }
  // A path inside a missing folder makes MakeMIDIFile return a non-empty error text.
  EXPECT_NE(MakeMIDIFile(doc, MidiExportSettings{}, (dir / "no such folder" / "x.mid").string()), "");
  std::filesystem::remove_all(dir);
}

TEST(MidiExportQueries, PercussionCodesOfHitSymbols) {
  Document doc = ExportSong(1, 1);
  PercussionLine& line = doc.Tracks[0].Header.PercussionLines[3];
  line.DrumNote[2] = 5;  // x
  line.DrumNote[0] = 9;  // X
  const struct {
    const char* fret;
    std::int16_t code;
  } rows[] = {{"x", 5}, {"X", 9}, {"o", 0}, {"", -1}, {"12", -1}, {"xx", -1}, {" x", -1}, {"q", -1}};
  for (const auto& r : rows) {
    BeatsOf(doc, 0, 0)[0].Notes[3].Fret = r.fret;
    EXPECT_EQ(GetNotePercussionCode(doc, 0, 0, 0, 3), r.code) << '"' << r.fret << '"';
  }
  // Beat 5 does not exist in the bar, so the query returns -1.
  EXPECT_EQ(GetNotePercussionCode(doc, 0, 0, 5, 3), -1) << "no such beat";
}

TEST(MidiExportQueries, EffectNotesAndTheChannelTheyGoTo) {
  const struct {
    const char* what;
    std::function<void(Beat&)> set;
    bool effect;
  } rows[] = {
      {"nothing", [](Beat&) {}, false},
      {"slide up", [](Beat& b) { b.Notes[1].Technique = 6; }, false},
      {"hammer-on", [](Beat& b) { b.Notes[1].Technique = 11; }, false},
      {"staccato", [](Beat& b) { b.Notes[1].Technique = 1; }, false},
      {"palm mute", [](Beat& b) { b.ChordTechnique = kChordPalmMute; }, false},
      {"let ring, accent, ghost", [](Beat& b) {
         b.Notes[1].LetRing = b.Notes[1].Accent = b.Notes[1].Ghost = kTrue;
       }, false},
      {"harmonic", [](Beat& b) { b.Notes[1].Harmonic = 6; }, true},
      {"bend", [](Beat& b) { b.Notes[1].HasBend = kTrue; }, true},
      {"trill", [](Beat& b) { b.Notes[1].HasTrill = kTrue; }, true},
      {"grace note", [](Beat& b) { b.Notes[1].HasGrace = kTrue; }, true},
      {"legato slide", [](Beat& b) { b.Notes[1].Technique = 8; }, true},
      {"tremolo picking", [](Beat& b) { b.Notes[1].Technique = 3; }, true},
  };
  for (const auto& r : rows) {
    Document doc = ExportSong(1, 1);
    r.set(BeatsOf(doc, 0, 0)[0]);
    EXPECT_EQ(IsEffectNote(doc, 0, 0, 0, 1), r.effect) << r.what;
    EXPECT_FALSE(IsEffectNote(doc, 0, 0, 0, 2)) << r.what;
    EXPECT_EQ(BeatHasEffectNote(doc, 0, 0, 0), r.effect) << r.what;
    EXPECT_EQ(GetFirstEffectNoteString(doc, 0, 0, 0), r.effect ? 1 : -1) << r.what;
    // String 2 is empty in every row. Its channel still turns to 1 whenever any note of the beat
    // is an effect note, and stays 0 otherwise.
    EXPECT_EQ(GetNoteChannel(doc, 0, 0, 0, 2), r.effect ? 1 : 0) << r.what << ": the beat decides";
  }

  Document doc = ExportSong(1, 1);
  Beat& beat = BeatsOf(doc, 0, 0)[0];
  // Chord techniques 1 and 2 make every string an effect string, so the first effect string is 0.
  for (std::int32_t technique : {1, 2}) {
    beat.ChordTechnique = static_cast<ChordTechniqueCode>(technique);
    EXPECT_TRUE(IsEffectNote(doc, 0, 0, 0, 6)) << "every string of a vibrato beat, empty or not";
    EXPECT_EQ(GetFirstEffectNoteString(doc, 0, 0, 0), 0);
  }
  beat.ChordTechnique = kNoChordTechnique;
  beat.HasTremoloBar = kTrue;
  EXPECT_TRUE(IsEffectNote(doc, 0, 0, 0, 4));
  beat.HasTremoloBar = kFalse;
  // With four strings, a bend on string 5 still counts for IsEffectNote. The beat-wide queries
  // only scan strings below the string count, so they find nothing.
  doc.Tracks[0].Header.StringCount = 4;
  beat.Notes[5].HasBend = kTrue;
  EXPECT_TRUE(IsEffectNote(doc, 0, 0, 0, 5));
  EXPECT_FALSE(BeatHasEffectNote(doc, 0, 0, 0)) << "string 5 is not one of four";
  EXPECT_EQ(GetFirstEffectNoteString(doc, 0, 0, 0), -1);
  // A bar or beat index of -1 makes all three queries report no effect note.
  for (auto [bar, b] : {std::pair{-1, 0}, std::pair{0, -1}}) {
    EXPECT_FALSE(IsEffectNote(doc, 0, static_cast<std::int16_t>(bar), static_cast<std::int16_t>(b), 5));
    EXPECT_FALSE(BeatHasEffectNote(doc, 0, static_cast<std::int16_t>(bar), static_cast<std::int16_t>(b)));
    EXPECT_EQ(GetFirstEffectNoteString(doc, 0, static_cast<std::int16_t>(bar), static_cast<std::int16_t>(b)), -1);
  }
  doc.Tracks[0].IsPercussion = kTrue;
  // A percussion track sends every note to channel 9.
  EXPECT_EQ(GetNoteChannel(doc, 0, 0, 0, 0), 9);
}

TEST(MidiExportQueries, NoteStringsAndTheBeatAfterAPosition) {
  Document doc = ExportSong(1, 3);
  BeatsOf(doc, 0, 0) = {Frets(2, {{2, "3"}, {4, "x"}}), Frets(2)};
  BeatsOf(doc, 0, 1) = {Frets(2), Frets(2), Frets(2)};
  EXPECT_EQ(GetFirstNoteString(doc, 0, 0, 0), 2);
  EXPECT_EQ(GetLastNoteString(doc, 0, 0, 0), 4);
  // An empty beat returns the string count, 6, as its first note string and -1 as its last.
  EXPECT_EQ(GetFirstNoteString(doc, 0, 0, 1), 6) << "the string count";
  EXPECT_EQ(GetLastNoteString(doc, 0, 0, 1), -1);

  const struct {
    std::int16_t bar, beat;
    std::int16_t nextBar, nextBeat;
  } rows[] = {
      {0, 0, 0, 1}, {0, 1, 1, 0}, {1, 0, 1, 1},
      {1, 2, 2, 0}, {2, 0, 2, 0},  // the last beat of the track is its own next beat
  };
  for (const auto& r : rows) {
    EXPECT_EQ(GetNextBeatBar(doc, 0, r.bar, r.beat), r.nextBar) << r.bar << "," << r.beat;
    EXPECT_EQ(GetNextBeatIndex(doc, 0, r.bar, r.beat), r.nextBeat) << r.bar << "," << r.beat;
  }
}

TEST(MidiExportQueries, TicksAndStatusBytes) {
  // Ticks are sixty-fourths × ticks per quarter / 16. So 16 gives 96 and 64 gives 384, a triplet
  // eighth of 16/3 gives 32, and 1 at 100 per quarter gives 6.25.
  EXPECT_DOUBLE_EQ(SixtyFourthsToTicks(16, 96), 96);
  EXPECT_DOUBLE_EQ(SixtyFourthsToTicks(64, 96), 384);
  EXPECT_DOUBLE_EQ(SixtyFourthsToTicks(8.0 * 2 / 3, 96), 32);
  EXPECT_DOUBLE_EQ(SixtyFourthsToTicks(1, 100), 6.25);
  const struct {
    const char* text;
    double value;
  } rows[] = {{"9A", 154}, {"E0", 224}, {"c9", 201}, {"FFFF", -1}, {"7FFF", 32767}, {"10000", 65536},
              {"FFFFFFFF", -1}, {"", 0}, {"G1", 0}, {"123456789", 0}};
  for (const auto& r : rows) EXPECT_EQ(HexTextToNumber(r.text), r.value) << r.text;
}

}  // namespace fl::midiexport_tests
