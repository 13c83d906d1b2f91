// The note effects as they play: grace notes, slides, trills and tremolo picking, on the virtual
// clock, as timed note events of one channel.
#include <gtest/gtest.h>

#include <functional>

#include "effecttest.h"
#include "playback/playqueries.h"

namespace fl {
namespace {

using test::BeatsOf;
using test::FretBeat;
using test::NoteEvents;
using test::OneBar;
using test::Rest;
using test::Rig;
using test::TickNs;

using Events = std::vector<std::string>;

// n note-ons every intervalMs from 0, alternately a and b.
Events Alternating(int n, int intervalMs, int a, int b) {
  // Even k gives a and odd k gives b. So Alternating(3, 125, 69, 71) is "0 on 69", "125 on 71",
  // "250 on 69".
  Events e;
  for (int k = 0; k < n; ++k) e.push_back(std::to_string(k * intervalMs) + " on " + std::to_string(k % 2 ? b : a));
  return e;
}

// ---- grace notes ----

// The beat that schedules the grace note holds fret 0 on string 2 (55); the note after it fret 3
// (58) with a grace note on fret 1 (56).
Beat GraceTarget(std::int32_t length, const char* fret = "1", int string = 2) {
  // String 2 is open 55, so the main note is fret 3 = 58 and fret 1's grace note is 56. Lengths 0,
  // 1 and 2 are the sixteenth, thirty-second and sixty-fourth rows of the next test.
  Beat b = FretBeat(2, {{string, "3"}});
  Note& n = b.Notes[static_cast<std::size_t>(string)];
  n.HasGrace = kTrue;
  n.Grace.mut().Fret = fret;
  n.Grace.mut().Length = static_cast<GraceLength>(length);
  return b;
}

Beat Triplet(std::int32_t duration, const char* fret) {
  Beat b = FretBeat(duration, {{2, fret}});
  // TupletKind 0 is the triplet the rows below name.
  b.IsTuplet = kTrue;
  b.TupletKind = 0;
  return b;
}

TEST(GraceNotes, TheyWaitThePlayIntervalTimesTheBeatsTicksLessTheGraceLength) {
  struct Row {
    const char* what;
    float tempo;
    std::function<std::vector<Beat>()> beats;
    int measured;  // the beat whose start the times count from
    Events mainChannel;
  };
  const auto beat = [](std::int32_t d, bool dotted = false) {
    Beat b = FretBeat(d, {{2, "0"}});
    b.Dotted = dotted ? kTrue : kFalse;
    return b;
  };
  // At 120 a quarter is 16 ticks of 31.25 ms, but the play interval is the whole 31 ms. A
  // sixteenth grace takes 4 ticks, so a quarter waits 16 − 4 = 12 intervals, 372 ms. Thirty-second
  // and sixty-fourth graces leave 14 and 15. Main notes keep the exact tick times, as 31.25 and
  // 187.5 show.
  const Row rows[] = {
      {"a quarter and a sixteenth grace note: 31 x 12", 120, [&] { return std::vector{beat(2), GraceTarget(0)}; }, 0,
       {"0 on 55", "372 on 56", "500 on 58"}},
      {"a thirty-second grace note: 31 x 14", 120, [&] { return std::vector{beat(2), GraceTarget(1)}; }, 0,
       {"0 on 55", "434 on 56", "500 on 58"}},
      {"a sixty-fourth grace note: 31 x 15", 120, [&] { return std::vector{beat(2), GraceTarget(2)}; }, 0,
       {"0 on 55", "465 on 56", "500 on 58"}},
      {"a sixty-fourth beat: 31 x -3 is raised to 1 ms", 120, [&] { return std::vector{beat(6), GraceTarget(0)}; }, 0,
       {"0 on 55", "1 on 56", "31.25 on 58"}},
      {"a dotted eighth: 31 x 8", 120, [&] { return std::vector{beat(3, true), GraceTarget(0)}; }, 0,
       {"0 on 55", "248 on 56", "375 on 58"}},
      {"a triplet eighth starting the bar takes 6 ticks: 31 x 2", 120,
       [&] { return std::vector{Triplet(3, "0"), GraceTarget(0)}; }, 0, {"0 on 55", "62 on 56", "187.5 on 58"}},
      {"the second triplet eighth takes 5 ticks: 31 x 1", 120,
       [&] { return std::vector{Triplet(3, "2"), Triplet(3, "0"), GraceTarget(0)}; }, 1,
       {"0 on 55", "31 on 56", "156.25 on 58"}},
      {"a tempo mark sets the play interval the grace note waits on: 62 x 12", 120,
       [&] {
         Beat b = beat(2);
         b.Text = "t=60";
         return std::vector{b, GraceTarget(0)};
       },
       0, {"0 on 55", "744 on 56", "1000 on 58"}},
      {"a delay beyond 32767 ms is not scheduled: 3750 x 12 at tempo 1", 1,
       [&] { return std::vector{beat(2), GraceTarget(0)}; }, 0, {"0 on 55", "60000 on 58"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    const Document doc = OneBar(r.beats(), r.tempo);
    rig.Play(doc, 0, 0);
    rig.RunToStop();
    // Playback starts at tick 1. The origin adds the measured beat's start tick, so times count
    // from that beat at the row's tempo.
    const std::int64_t origin = TickNs(1 + BeatTickStarts(doc, 0, 0)[static_cast<std::size_t>(r.measured)], r.tempo);
    EXPECT_EQ(NoteEvents(rig, 0, origin), r.mainChannel);
  }
}

TEST(GraceNotes, StruckOnTheMainChannelAfterSilencingItDeadOnesClickOctaveShiftAdded) {
  struct Row {
    const char* what;
    std::function<void(Document&)> setup;
    std::vector<std::string> at372;  // what channel 0 hears at the grace note's tick
  };
  // The default dynamic mf gives velocity 90. Before the grace note, channel 0 gets controllers
  // 120 and 123, which silence the note still sounding.
  const Row rows[] = {
      {"a fretted grace note at its dynamic's velocity (mf: 90)", [](Document&) {},
       {"372 b0 120 0", "372 b0 123 0", "372 90 56 90"}},
      {"a dead grace note on string 5 clicks at the open string",
       [](Document& d) {
         // String 5 is open 40, and a dead grace note clicks there, on then off.
         BeatsOf(d, 0, 0) = {FretBeat(2, {{5, "0"}}), GraceTarget(0, "x", 5)};
         d.Tracks[0].Header.Capo = 3;  // not added to a dead grace note
       },
       {"372 b0 120 0", "372 b0 123 0", "372 90 40 90", "372 90 40 0"}},
      {"octave up", [](Document& d) { d.Tracks[0].Header.OctaveUp = kTrue; },
       {"372 b0 120 0", "372 b0 123 0", "372 90 68 90"}},
      {"fff at track volume 30: 76", [](Document& d) {
         d.Tracks[0].Header.Volume = 30;
         // Dynamic 3 (fff) at track volume 30 gives velocity 76.
         BeatsOf(d, 0, 0)[1].Notes[2].Grace.mut().Dynamic = 3;
       },
       {"372 b0 120 0", "372 b0 123 0", "372 90 56 76"}},
      {"a beat on the effect channel (vibrato) still has its grace note on the main channel",
       [](Document& d) { BeatsOf(d, 0, 0)[0].ChordTechnique = kChordVibrato; }, {"372 b0 120 0", "372 b0 123 0", "372 90 56 90"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    Document doc = OneBar({FretBeat(2, {{2, "0"}}), GraceTarget(0)});
    r.setup(doc);
    rig.Play(doc, 0, 0);
    rig.RunToStop();
    std::vector<std::string> at;
    for (const std::string& m : test::ChannelMessages(rig, 0, TickNs(1))) {
      if (m.rfind("372 ", 0) == 0) at.push_back(m);
    }
    EXPECT_EQ(at, r.at372);
  }
}

TEST(GraceNotes, EachWaitingGraceNoteHasItsOwnElementAndAFreedOneIsTakenFirst) {
  {
    SCOPED_TRACE("three strings of one beat wait together on elements 0, 1 and 2");
    Rig rig;
    Beat next = GraceTarget(0);
    for (int s : {0, 1}) {
      // Copies string 2's grace note to strings 0 and 1 with lengths 1 and 2, so they fire at 434
      // and 465. Their fret-1 pitches are 65 on string 0 and 60 on string 1.
      next.Notes[static_cast<std::size_t>(s)] = next.Notes[2];
      next.Notes[static_cast<std::size_t>(s)].Grace.mut().Length = static_cast<GraceLength>(s + 1);
    }
    rig.Play(OneBar({FretBeat(2, {{0, "0"}, {1, "0"}, {2, "0"}}), next}), 0, 0);
    rig.RunToStop();
    // From the lowest string up: string 2 on element 0, string 1 on 1, string 0 on 2.
    EXPECT_EQ(rig.engine.EffectTablesSnapshot().GracePitch, (std::vector<std::int16_t>{56, 60, 65}));
    // The main notes at 500 are fret 3 on each string: 58, 62 and 67.
    EXPECT_EQ(NoteEvents(rig, 0, TickNs(1)), (Events{"0 on 55", "0 on 59", "0 on 64", "372 on 56", "434 on 65",
                                                     "465 on 60", "500 on 58", "500 on 62", "500 on 67"}));
  }
  {
    SCOPED_TRACE("element 0 is free again while element 1 still waits");
    Rig rig;
    Document doc = BlankPlaybackSong(2, 2, 120);
    // Track 0: its first grace note waits from 31 to 403 ms on element 0, its second from 531 ms.
    BeatsOf(doc, 0, 0) = {FretBeat(2, {{2, "0"}}), GraceTarget(0), GraceTarget(0, "2"), Rest()};
    // Track 1 (channel 2): a whole note whose following note's grace note waits on element 1 until
    // 31 x 60 ms later.
    BeatsOf(doc, 1, 0) = {FretBeat(0, {{2, "0"}})};
    // Fret 5 on string 2 is 60. A whole note is 64 ticks, less 4 for the sixteenth grace, so it
    // waits 31 × 60 = 1860 ms.
    BeatsOf(doc, 1, 1) = {GraceTarget(0, "5")};
    rig.Play(doc, 0, 1);
    rig.RunToStop();
    // Only two elements exist. Track 0's second grace note (57) took the freed element 0 while
    // element 1 still held 60.
    EXPECT_EQ(rig.engine.EffectTablesSnapshot().GracePitch, (std::vector<std::int16_t>{57, 60}));
    EXPECT_EQ(NoteEvents(rig, 0, TickNs(1)),
              (Events{"0 on 55", "372 on 56", "500 on 58", "872 on 57", "1000 on 58"}));
    // Track 1 sounds on channel 2.
    EXPECT_EQ(NoteEvents(rig, 2, TickNs(1)), (Events{"0 on 55", "1860 on 60", "2000 on 58"}));
  }
}

TEST(GraceNotes, NoneForTheFirstNotePlayed) {
  // Whole notes with grace notes in bars 0 and 1: a grace note sounds only from the beat before.
  Document doc = BlankPlaybackSong(1, 2, 120);
  BeatsOf(doc, 0, 0) = {GraceTarget(0)};
  BeatsOf(doc, 0, 1) = {GraceTarget(0, "2")};
  BeatsOf(doc, 0, 0)[0].Duration = 0;
  BeatsOf(doc, 0, 1)[0].Duration = 0;
  const struct {
    int first;
    std::vector<int> notes;
  } rows[] = {{0, {58, 57, 58}}, {1, {58}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.first);
    Rig rig;
    // Starting at bar 0 gives 58, then the grace note 57 that bar 0's beat schedules for bar 1,
    // then 58. Starting at bar 1 leaves no beat before it, so only 58 sounds.
    rig.Play(doc, r.first, 1);
    rig.RunToStop();
    EXPECT_EQ(rig.Notes(0), r.notes);
  }
}

// ---- slides ----

// A legato slide from fret `from` to fret `to` on string 1, quarter notes at 120.
Document SlideSong(const char* from, const char* to, int string = 1) {
  // String 1 is open 59, so frets 5 and 9 are 64 and 68. Technique 8 marks the legato slide.
  Beat slide = FretBeat(2, {{string, from}});
  slide.Notes[static_cast<std::size_t>(string)].Technique = 8;
  return OneBar({slide, FretBeat(2, {{string, to}}), Rest(), Rest()});
}

TEST(Slides, EverySemitoneBetweenTheTwoNotesSpreadOverTheBeatOnTheEffectChannel) {
  struct Row {
    const char* what;
    std::function<Document()> song;
    int slideTick;  // the tick the sliding beat starts at
    Events effectChannel;
    Events mainChannel;
  };
  // Steps sound the sliding note and each semitone before the target, spaced by beat length ÷
  // semitones. For 64 to 68 that is 500 / 4 = 125 ms; for 98 to 101 it is 500 / 3, giving times at
  // multiples of 167. The target sounds on channel 0 at the next beat.
  const Row rows[] = {
      {"fret 5 to 9: 125 ms steps, each switching the last off", [] { return SlideSong("5", "9"); }, 1,
       {"0 on 64", "125 off 64", "125 on 65", "250 off 65", "250 on 66", "375 off 66", "375 on 67"}, {"500 on 68"}},
      {"fret 9 down to 5", [] { return SlideSong("9", "5"); }, 1,
       {"0 on 68", "125 off 68", "125 on 67", "250 off 67", "250 on 66", "375 off 66", "375 on 65"}, {"500 on 64"}},
      {"to the next fret: the one tick sends nothing", [] { return SlideSong("5", "6"); }, 1, {"0 on 64"},
       {"500 on 65"}},
      {"to the same fret", [] { return SlideSong("5", "5"); }, 1, {"0 on 64"}, {"500 on 64"}},
      {"to a rest", [] { return SlideSong("5", ""); }, 1, {"0 on 64"}, {}},
      {"to a dead note", [] { return SlideSong("5", "x"); }, 1, {"0 on 64"}, {"500 on 59", "500 off 59"}},
      {"the song's last note",
       [] {
         Document d = SlideSong("5", "9");
         // With only the sliding beat left, no note follows, so no steps are sent.
         BeatsOf(d, 0, 0).resize(1);
         return d;
       },
       1, {"0 on 64"}, {}},
      {"the bar's last beat slides to beat 0 of the next bar",
       [] {
         Document d = BlankPlaybackSong(1, 2, 120);
         Beat slide = FretBeat(2, {{1, "5"}});
         slide.Notes[1].Technique = 8;
         // The fourth beat starts at tick 1 + 3 × 16 = 49. Fret 5 to 7 then gives two steps of 250
         // ms.
         BeatsOf(d, 0, 0) = {Rest(), Rest(), Rest(), slide};
         BeatsOf(d, 0, 1) = {FretBeat(2, {{1, "7"}})};
         return d;
       },
       49, {"0 on 64", "250 off 64", "250 on 65"}, {"500 on 66"}},
      {"98 to 101 climbs 99, 100", [] { return SlideSong("34", "37", 0); }, 1,
       {"0 on 98", "167 off 98", "167 on 99", "334 off 99", "334 on 100"}, {"500 on 101"}},
      {"both octave flags: the note and its steps an octave down",
       [] {
         Document d = SlideSong("5", "9");
         d.Tracks[0].Header.OctaveUp = kTrue;
         // With both flags set the notes sound an octave below: 64 − 12 = 52.
         d.Tracks[0].Header.OctaveDown = kTrue;
         return d;
       },
       1, {"0 on 52", "125 off 52", "125 on 53", "250 off 53", "250 on 54", "375 off 54", "375 on 55"}, {"500 on 56"}},
      {"a harmonic's raised note is what the first step switches off",
       [] {
         Document d = SlideSong("5", "9");
         // Harmonic 4 raises only the first note, to 76. The later steps are plain.
         BeatsOf(d, 0, 0)[0].Notes[1].Harmonic = 4;
         return d;
       },
       1, {"0 on 76", "125 off 76", "125 on 65", "250 off 65", "250 on 66", "375 off 66", "375 on 67"}, {"500 on 68"}},
      {"a semi harmonic's two notes both",
       [] {
         Document d = SlideSong("5", "7");
         // Harmonic 7 sounds 76 and 64, and the first step switches both off.
         BeatsOf(d, 0, 0)[0].Notes[1].Harmonic = 7;
         return d;
       },
       1, {"0 on 76", "0 on 64", "250 off 76", "250 off 64", "250 on 65"}, {"500 on 66"}},
      {"a step longer than 32767 ms is taken as 1 ms",
       [] {
         Document d = SlideSong("5", "7");
         d.Info.Tempo = 1;
         // At tempo 1 a whole note lasts 240000 ms. Its two steps of 120000 ms each exceed 32767,
         // so each is taken as 1 ms.
         BeatsOf(d, 0, 0)[0].Duration = 0;
         return d;
       },
       1, {"0 on 64", "1 off 64", "1 on 65"}, {"240000 on 66"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    const Document doc = r.song();
    // Plays from bar 0 to the song's last bar.
    rig.Play(doc, 0, static_cast<int>(doc.BarInfos.size()) - 1);
    rig.RunToStop();
    const std::int64_t origin = TickNs(r.slideTick, doc.Info.Tempo);
    EXPECT_EQ(NoteEvents(rig, 1, origin), r.effectChannel);
    EXPECT_EQ(NoteEvents(rig, 0, origin), r.mainChannel);
  }
}

// ---- trills ----

Document TrillSong(std::int32_t duration, std::int32_t period, std::function<void(Document&)> more = {}) {
  // String 0 fret 5 is 69 and the trill fret 7 is 71. Periods 0, 1 and 2 are the eighths,
  // sixteenths and thirty-seconds of the rows below.
  Beat b = FretBeat(duration, {{0, "5"}});
  b.Notes[0].HasTrill = kTrue;
  b.Notes[0].Trill.Fret = 7;
  b.Notes[0].Trill.Period = period;
  Document doc = OneBar({b, Rest(0)});
  if (more) more(doc);
  return doc;
}

TEST(Trills, HalfAlternationsFillTheBeatStartingWithTheNotesOwnPitch) {
  struct Row {
    const char* what;
    Document song;
    Events effectChannel;
  };
  const auto tuplet = [](Document& d) {
    BeatsOf(d, 0, 0)[0].IsTuplet = kTrue;
    BeatsOf(d, 0, 0)[0].TupletKind = 0;
  };
  // Each step is half a period. At 120 an eighth period gives 125 ms steps, four to a quarter, and
  // sixteenth steps are 62 ms, the whole part of 62.5. A beat shorter than one step sounds
  // nothing. A sixty-fourth with thirty-seconds is exactly one step long and sounds once.
  const Row rows[] = {
      {"a quarter with eighths: 4 steps of 125 ms", TrillSong(2, 0), Alternating(4, 125, 69, 71)},
      {"with sixteenths: 8 of 62", TrillSong(2, 1), Alternating(8, 62, 69, 71)},
      {"with thirty-seconds: 16 of 31", TrillSong(2, 2), Alternating(16, 31, 69, 71)},
      {"a triplet quarter (11) with sixteenths: 6 steps", TrillSong(2, 1, tuplet), Alternating(6, 62, 69, 71)},
      {"a thirty-second with eighths: no step at all", TrillSong(5, 0), {}},
      {"a sixty-fourth with eighths", TrillSong(6, 0), {}},
      {"a sixty-fourth with sixteenths", TrillSong(6, 1), {}},
      {"a sixty-fourth with thirty-seconds: its own pitch once", TrillSong(6, 2), {"0 on 69"}},
      {"a period no editor offers sounds nothing", TrillSong(2, 3), {}},
      {"string 0 a semitone down, capo 2", TrillSong(2, 0,
                                                     [](Document& d) {
                                                       // 64 − 1 + capo 2 + fret 5 = 70, and the trill note
                                                       // is 72.
                                                       d.Tracks[0].Header.TuningOffset[0] = -1;
                                                       d.Tracks[0].Header.Capo = 2;
                                                     }),
       Alternating(4, 125, 70, 72)},
      {"a harmonic plays no part", TrillSong(2, 0, [](Document& d) { BeatsOf(d, 0, 0)[0].Notes[0].Harmonic = 4; }),
       Alternating(4, 125, 69, 71)},
      {"octave up", TrillSong(2, 0, [](Document& d) { d.Tracks[0].Header.OctaveUp = kTrue; }),
       Alternating(4, 125, 81, 83)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    rig.Play(r.song, 0, 0);
    rig.RunToStop();
    EXPECT_EQ(NoteEvents(rig, 1, TickNs(1)), r.effectChannel);
    EXPECT_EQ(NoteEvents(rig, 0, TickNs(1)), Events{}) << "a trilled note is not sounded plainly";
  }
}

TEST(Trills, EveryStepSilencesTheEffectChannelFirst) {
  Rig rig;
  rig.Play(TrillSong(2, 0), 0, 0);
  rig.RunToStop();
  const std::vector<std::string> m = test::ChannelMessages(rig, 1, TickNs(1));
  ASSERT_GE(m.size(), 9u);
  // At 0, channel 1 is silenced, gets its bank and program, is silenced again, then takes 69. At
  // 125 the next step starts by silencing once more.
  EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 9),
            (std::vector<std::string>{"0 b1 120 0", "0 b1 123 0", "0 b1 0 0", "0 c1 24 0", "0 b1 120 0",
                                      "0 b1 123 0", "0 91 69 100", "125 b1 120 0", "125 b1 123 0"}));
}

TEST(Trills, ATrillThatStillRunsKeepsItsElementWhileAFreedOneIsReused) {
  Rig rig;
  Document doc = BlankPlaybackSong(2, 1, 120);
  Beat trill = FretBeat(2, {{0, "5"}});
  trill.Notes[0].HasTrill = kTrue;
  trill.Notes[0].Trill.Fret = 7;
  Beat longTrill = trill;
  longTrill.Duration = 0;
  longTrill.Notes[0].Fret = "0";
  longTrill.Notes[0].Trill.Fret = 2;
  BeatsOf(doc, 0, 0) = {trill, Rest(), trill, Rest()};  // elements 0, then 0 again at 1000 ms
  BeatsOf(doc, 1, 0) = {longTrill};                      // element 1 throughout, on channel 3
  rig.Play(doc, 0, 0);
  rig.RunToStop();
  // Two elements: track 0's second trill reused element 0, freed when the first ended, while track
  // 1's trill kept element 1 throughout.
  EXPECT_EQ(rig.engine.EffectTablesSnapshot().TrillStepsLeft.size(), 2u);
  Events first = Alternating(4, 125, 69, 71);
  for (const std::string& e : Alternating(4, 125, 69, 71)) {
    // The second trill repeats the first 1000 ms later, so each event's time prefix is shifted by
    // 1000.
    first.push_back(std::to_string(std::stoi(e) + 1000) + e.substr(e.find(' ')));
  }
  EXPECT_EQ(NoteEvents(rig, 1, TickNs(1)), first);
  // Fret 0 is 64 and trill fret 2 is 66. A whole note of 125 ms steps gives 16 of them.
  EXPECT_EQ(NoteEvents(rig, 3, TickNs(1)), Alternating(16, 125, 64, 66));
}

// ---- tremolo picking ----

Document PickSong(std::int32_t duration, std::int32_t technique, std::function<void(Beat&)> more = {}) {
  // Techniques 2, 3 and 4 pick in eighths, sixteenths and thirty-seconds, as the rows below show.
  Beat b = FretBeat(duration, {{0, "5"}});
  b.Notes[0].Technique = technique;
  if (more) more(b);
  return OneBar({b, Rest(0)});
}

TEST(TremoloPicking, TheNoteIsStruckAgainAtTheTechniquesRateForTheBeat) {
  struct Row {
    const char* what;
    Document song;
    Events effectChannel;
  };
  const auto dotted = [](Beat& b) { b.Dotted = kTrue; };
  const auto triplet = [](Beat& b) {
    b.IsTuplet = kTrue;
    b.TupletKind = 0;
  };
  // The number of strikes is the beat length ÷ the picking note, so a quarter in sixteenths gives
  // 4. A dotted eighth in eighths is 1.5 and gives 2. A triplet eighth (5 ticks) in sixteenths is
  // 1.25 and gives 1. A sixteenth in eighths gives none. With a equal to b, Alternating lists the
  // same pitch each time.
  const Row rows[] = {
      {"a quarter in eighths: 2, 250 ms apart", PickSong(2, 2), Alternating(2, 250, 69, 69)},
      {"in sixteenths: 4, 125 ms apart", PickSong(2, 3), Alternating(4, 125, 69, 69)},
      {"in thirty-seconds: 8, 62 ms apart", PickSong(2, 4), Alternating(8, 62, 69, 69)},
      {"a whole note in thirty-seconds: 32", PickSong(0, 4), Alternating(32, 62, 69, 69)},
      {"a sixteenth in eighths: none", PickSong(4, 2), {}},
      {"a dotted eighth in eighths: 1.5 rounds to 2", PickSong(3, 2, dotted), Alternating(2, 250, 69, 69)},
      {"a triplet eighth (5) in sixteenths: 1", PickSong(3, 3, triplet), {"0 on 69"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    rig.Play(r.song, 0, 0);
    rig.RunToStop();
    EXPECT_EQ(NoteEvents(rig, 1, TickNs(1)), r.effectChannel);
    EXPECT_EQ(NoteEvents(rig, 0, TickNs(1)), Events{});
  }
}

TEST(TremoloPicking, TwoStringsOfOneBeatCutEachOther) {
  Rig rig;
  Beat b = FretBeat(2, {{0, "5"}, {1, "5"}});
  b.Notes[0].Technique = 3;
  b.Notes[1].Technique = 3;
  // String 0 fret 5 is 69 at velocity 100. String 1 fret 5 is 64, and its volume 3 gives velocity
  // 127.
  b.Notes[1].Volume = 3;
  rig.Play(OneBar({b, Rest(0)}), 0, 0);
  rig.RunToStop();
  std::vector<std::string> at125;
  for (const std::string& m : test::ChannelMessages(rig, 1, TickNs(1))) {
    if (m.rfind("125 ", 0) == 0) at125.push_back(m);
  }
  // The lowest string was started first and ticks first; each repetition silences the channel.
  EXPECT_EQ(at125, (std::vector<std::string>{"125 b1 120 0", "125 b1 123 0", "125 91 64 127", "125 b1 120 0",
                                             "125 b1 123 0", "125 91 69 100"}));
}

}  // namespace
}  // namespace fl
