// The engine's start and stop, its play interval, and the play order of the sequencer, on the
// virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "playback/playqueries.h"
#include "playtest.h"

namespace fl {
namespace {

using test::BeatsOf;
using test::FretBeat;
using test::kMs;
using test::Rig;
using test::Strike;
using test::WholeNoteBars;

// Builds the 32-message silence expected on every channel in order 0 to 15: controller 120 then
// controller 123, both with value 0. The other tests compare whole message lists against it, so
// the order here must match the engine's exactly.
std::vector<MidiShortMessage> AllNotesOffMessages() {
  std::vector<MidiShortMessage> m;
  for (int ch = 0; ch < 16; ++ch) {
    m.push_back({0xB0 + ch, 120, 0});
    m.push_back({0xB0 + ch, 123, 0});
  }
  return m;
}

// Drops the timestamps so that a test can compare only what was sent when the timing is checked
// elsewhere or does not matter.
std::vector<MidiShortMessage> Plain(const std::vector<TimedMidiMessage>& timed) {
  std::vector<MidiShortMessage> m;
  for (const auto& t : timed) m.push_back(t.Message);
  return m;
}

// The full stop is 80 messages: the 32-message silence twice, then one pitch-wheel message per
// channel with low byte 0 and high byte 64. Later tests rely on this count.
TEST(PlayTabStopTab, StartSilencesEveryChannelAndStopSilencesTwiceAndCentresTheWheels) {
  std::vector<MidiShortMessage> stop = AllNotesOffMessages();
  const std::vector<MidiShortMessage> again = AllNotesOffMessages();
  stop.insert(stop.end(), again.begin(), again.end());
  // A high byte of 64 with a low byte of 0 is the wheel's centre value, 8192.
  for (int ch = 0; ch < 16; ++ch) stop.push_back({0xE0 + ch, 0, 64});

  {
    SCOPED_TRACE("stop while idle");
    // StopTab on an engine that never played still sends the whole stop sequence and restores the
    // view, so calling it twice is harmless.
    Rig rig;
    rig.engine.StopTab();
    EXPECT_EQ(Plain(rig.Messages()), stop);
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"hide marker", "scroll bars on", "menus on", "focus"}));
    EXPECT_FALSE(rig.engine.HasPlayMemory());
  }
  {
    SCOPED_TRACE("start, then stop before the first tick");
    Rig rig;
    // Play with first bar 0 and last bar 1 sends a single silence at once; no tick has run yet
    // because the host clock has not advanced.
    rig.Play(WholeNoteBars(2), 0, 1);
    EXPECT_EQ(Plain(rig.Messages()), AllNotesOffMessages());
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"measure", "hide menu", "draw relayout", "menus off",
                                                        "scroll bars off"}));
    EXPECT_TRUE(rig.engine.IsPlaying());
    // Clearing the sink here lets the next check compare only what StopTab sent.
    rig.sink.Clear();
    rig.engine.StopTab();
    EXPECT_EQ(Plain(rig.Messages()), stop);
    EXPECT_FALSE(rig.engine.IsPlaying());
    EXPECT_FALSE(rig.engine.HasPlayMemory());
    // The play timer must be gone after StopTab; any tick still pending would add messages to the
    // sink.
    rig.host.AdvanceMs(1000);  // nothing is left to tick
    EXPECT_EQ(rig.Messages().size(), stop.size());
  }
}

// The interval is one sixty-fourth note: at 120 the quarter is 500 ms, split into 16 ticks of
// 31.25 ms.
TEST(PlayTabStopTab, TheIntervalIsShownInWholeMillisecondsAndTimedExactly) {
  struct Row {
    float tempo;
    std::int32_t shown;
    std::int64_t exactNs;
  };
  // The rows show halves rounding to the even millisecond: 31.25 shows 31, 37.5 shows 38 and 62.5
  // shows 62. At 90 the exact interval is 41,666,666.67 ns, which is stored as 41,666,667.
  const Row rows[] = {
      {120, 31, 31'250'000},
      {100, 38, 37'500'000},
      {60, 62, 62'500'000},
      {90, 42, 41'666'667},
      // A tempo no song should have plays as 120 rather than dividing by zero.
      {0, 31, 31'250'000},
      {-5, 31, 31'250'000},
      {std::numeric_limits<float>::quiet_NaN(), 31, 31'250'000},
      {std::numeric_limits<float>::infinity(), 31, 31'250'000},
      // A sixty-fourth shorter than a millisecond waits a millisecond.
      {8000, 1, 1'000'000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tempo);
    Rig rig;
    Document doc = WholeNoteBars(1, r.tempo);
    rig.Play(doc, 0, 0);
    EXPECT_EQ(rig.engine.PlayTimerInterval(), r.shown);
    EXPECT_EQ(rig.engine.PlayTimerIntervalNs(), r.exactNs);
    // One nanosecond before the first interval nothing may have been struck. The next step then
    // pins the first tick to that exact nanosecond.
    rig.host.RunUntilNs(r.exactNs - 1);
    EXPECT_TRUE(rig.Strikes().empty());
    rig.host.RunUntilNs(r.exactNs);
    ASSERT_EQ(rig.Strikes().size(), 1u) << "the first tick comes one interval after PlayTab";
    EXPECT_EQ(rig.Messages().back().TimeNs, r.exactNs);
  }
}

// Fifty bars of four quarters make 200 beats and 3200 ticks. Summing a rounded whole-millisecond
// interval would drift, so the exact nanosecond interval is checked at every beat.
TEST(PlayTabStopTab, TicksKeepTheExactIntervalOverAWholeSong) {
  Rig rig;
  Document doc = BlankPlaybackSong(1, 50, 120);
  // Frets 0 to 3 on string 0 give each beat of a bar its own note, so every quarter is a separate
  // strike.
  for (int b = 0; b < 50; ++b) BeatsOf(doc, 0, b) = {FretBeat(2, {{0, "0"}}), FretBeat(2, {{0, "1"}}),
                                                    FretBeat(2, {{0, "2"}}), FretBeat(2, {{0, "3"}})};
  rig.Play(doc, 0, 49);
  rig.RunToStop();
  const std::vector<Strike> strikes = rig.Strikes();
  ASSERT_EQ(strikes.size(), 200u);
  // Beat k starts at tick 16k + 1: 500 ms per quarter note, no rounding drift.
  for (std::size_t k = 0; k < strikes.size(); ++k) ASSERT_DOUBLE_EQ(strikes[k].ms, 31.25 + 500.0 * k) << k;
  // StopTab at tick 3201.
  EXPECT_EQ(rig.Messages().back().TimeNs, 3201 * 31'250'000LL);
}

// Bars played, read from the whole notes struck (bar b strikes 64 + b).
std::vector<int> BarsPlayed(const Rig& rig) {
  std::vector<int> bars;
  // Subtracting 64 undoes WholeNoteBars' note numbering. A jump back therefore shows up as a
  // repeated bar number.
  for (int note : rig.Notes()) bars.push_back(note - 64);
  return bars;
}

// RepeatCount is the number of extra passes: a count of 2 plays bars 1 to 3 three times. Jumps can
// lead to bars before the range's first bar, but playback still ends at its last bar.
TEST(PlayOrder, RepeatsSignCodaAndTheEndOfTheRange) {
  struct Row {
    const char* what;
    int bars;
    // Sets the bar marks on the fresh WholeNoteBars document before it is played.
    std::function<void(Document&)> marks;
    int first, last;
    std::vector<int> played;
  };
  const Row rows[] = {
      {"closing repeat 2 on bar 3, opening on bar 1", 5,
       [](Document& d) {
         d.BarInfos[1].RepeatOpen = kTrue;
         d.BarInfos[3].RepeatCount = 2;
       },
       0, 4, {0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 4}},
      {"a closing repeat without an opening one returns to bar 0", 5,
       [](Document& d) { d.BarInfos[3].RepeatCount = 1; }, 2, 4, {2, 3, 0, 1, 2, 3, 4}},
      {"started after an opening repeat, the repeat still returns to it", 5,
       [](Document& d) {
         d.BarInfos[1].RepeatOpen = kTrue;
         d.BarInfos[3].RepeatCount = 1;
       },
       2, 4, {2, 3, 1, 2, 3, 4}},
      {"a one-bar repeat", 3, [](Document& d) {
         d.BarInfos[1].RepeatOpen = kTrue;
         d.BarInfos[1].RepeatCount = 1;
       },
       0, 2, {0, 1, 1, 2}},
      {"D.S. al Coda on 8, sign on 2, To Coda on 5, coda on 10", 12,
       [](Document& d) {
         d.BarInfos[8].DSAlCoda = kTrue;
         d.BarInfos[2].Segno = kTrue;
         d.BarInfos[5].ToCoda = kTrue;
         d.BarInfos[10].Coda = kTrue;
       },
       0, 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 10, 11}},
      {"D.S. without a sign goes to bar 0, once", 4, [](Document& d) { d.BarInfos[2].DSAlCoda = kTrue; }, 0, 3,
       {0, 1, 2, 0, 1, 2, 3}},
      {"To Coda without a coda is not taken", 5,
       [](Document& d) {
         d.BarInfos[3].DSAlCoda = kTrue;
         d.BarInfos[1].Segno = kTrue;
         d.BarInfos[2].ToCoda = kTrue;
       },
       0, 4, {0, 1, 2, 3, 1, 2, 3, 4}},
      {"a coda mark at or before the To Coda bar is not jumped to", 6,
       [](Document& d) {
         d.BarInfos[4].DSAlCoda = kTrue;
         d.BarInfos[1].Segno = kTrue;
         d.BarInfos[3].ToCoda = kTrue;
         d.BarInfos[2].Coda = kTrue;
       },
       0, 5, {0, 1, 2, 3, 4, 1, 2, 3, 4, 5}},
      {"the range ends playback", 5, [](Document&) {}, 0, 2, {0, 1, 2}},
      {"one bar", 8, [](Document&) {}, 5, 5, {5}},
      {"a range past the song stops at its end", 3, [](Document&) {}, 1, 300, {1, 2}},
      {"a repeat jumping back past the range's start", 5,
       [](Document& d) { d.BarInfos[2].RepeatCount = 1; }, 1, 3, {1, 2, 0, 1, 2, 3}},
      {"a first bar after the last plays nothing", 3, [](Document&) {}, 2, 1, {}},
      {"a first bar past the song plays nothing", 3, [](Document&) {}, 7, 9, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    Document doc = WholeNoteBars(r.bars);
    r.marks(doc);
    rig.Play(doc, r.first, r.last);
    rig.RunToStop();
    // A range that plays nothing leaves an empty note list, and IsPlaying must be false after
    // RunToStop in every row.
    EXPECT_EQ(BarsPlayed(rig), r.played);
    EXPECT_FALSE(rig.engine.IsPlaying());
  }
}

// With 64 ticks per 4/4 bar starting at tick 1, bar b starts at tick 64b + 1. The stop therefore
// comes in the tick that would start bar 4.
TEST(PlayOrder, TheRangeStopsInTheTickThatWouldEnterTheNextBarAfterCuttingTheNotes) {
  Rig rig;
  Document doc = WholeNoteBars(6);
  rig.Play(doc, 0, 3);
  rig.RunToStop();
  const std::vector<TimedMidiMessage> m = rig.Messages();
  // Bar 4 would start at tick 257: the track's two channels are cut, then StopTab's 80 messages.
  ASSERT_GE(m.size(), 84u);
  // The 4 cut messages plus StopTab's 80 are the last 84 messages, so the cut starts 84 from the
  // end.
  const std::size_t cut = m.size() - 84;
  EXPECT_EQ(m[cut].TimeNs, 257 * 31'250'000LL);
  EXPECT_EQ(m[cut].Message, (MidiShortMessage{0xB0, 120, 0}));
  EXPECT_EQ(m[cut + 1].Message, (MidiShortMessage{0xB0, 123, 0}));
  EXPECT_EQ(m[cut + 2].Message, (MidiShortMessage{0xB1, 120, 0}));
  EXPECT_EQ(m[cut + 3].Message, (MidiShortMessage{0xB1, 123, 0}));
  // The last message of StopTab is the wheel centre on channel 15, sent in the same tick as the
  // cut.
  EXPECT_EQ(m.back().Message, (MidiShortMessage{0xEF, 0, 64}));
  EXPECT_EQ(m.back().TimeNs, 257 * 31'250'000LL);
}

TEST(TempoMarks, ATempoTextSetsTheIntervalWhereItsBeatStartsAndHolds) {
  struct Row {
    const char* text;
    double quarterMsAfter;  // quarter-note spacing from the marked beat on
  };
  // "t=0", "Tempo 96" and the empty text leave the tempo at 120, so their beats stay 500 ms apart.
  // At 90 a quarter is 16 × 41,666,667 ns, about 666.6667 ms, hence the looser tolerance below.
  const Row rows[] = {{"t=60", 1000}, {"60", 1000}, {"t = 90", 666.6666667}, {"t=0", 500}, {"Tempo 96", 500}, {"", 500}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    Rig rig;
    Document doc = BlankPlaybackSong(1, 3, 120);
    for (int b = 0; b < 3; ++b) {
      BeatsOf(doc, 0, b) = {FretBeat(2, {{0, "0"}}), FretBeat(2, {{0, "1"}}), FretBeat(2, {{0, "2"}}),
                            FretBeat(2, {{0, "3"}})};
    }
    // Beat 0 of bar 1 is strike 4 (four strikes per bar), so s[4] − s[3] measures the gap into the
    // marked beat.
    BeatsOf(doc, 0, 1)[0].Text = r.text;
    rig.Play(doc, 0, 2);
    rig.RunToStop();
    const std::vector<Strike> s = rig.Strikes();
    ASSERT_EQ(s.size(), 12u);
    EXPECT_NEAR(s[4].ms - s[3].ms, 500, 1e-6) << "bar 0 at the song tempo";
    // The marked beat starts on time; the ones after it follow the new interval, into the next bar.
    for (std::size_t k = 5; k < 12; ++k) EXPECT_NEAR(s[k].ms - s[k - 1].ms, r.quarterMsAfter, 1e-3) << k;
  }
}

TEST(TempoMarks, TheShownIntervalFollowsTheMark) {
  Rig rig;
  Document doc = WholeNoteBars(2);
  BeatsOf(doc, 0, 1)[0].Text = "t=90";
  rig.Play(doc, 0, 1);
  // After tick 66 the marked beat, which starts at tick 65, has already been played, so the new
  // interval is in place.
  rig.host.RunUntilNs(66 * 31'250'000LL);  // bar 1 starts at tick 65
  EXPECT_EQ(rig.engine.PlayTimerInterval(), 42);
  EXPECT_EQ(rig.engine.PlayTimerIntervalNs(), 41'666'667);
  EXPECT_DOUBLE_EQ(rig.engine.Snapshot().Tempo, 90);
}

// What the tick sends at the start of a track's beat 1 (after beat 0), and whether it cut.
bool CutBeforeSecondBeat(const std::function<void(Document&)>& setup) {
  // Beat 0 is a quarter starting at tick 1, so beat 1 starts at 1 + 16 = 17.
  Rig rig;
  Document doc = BlankPlaybackSong(1, 1, 120);
  BeatsOf(doc, 0, 0) = {FretBeat(2, {{0, "0"}}), FretBeat(2, {{0, "2"}})};
  setup(doc);
  rig.Play(doc, 0, 0);
  // Running to tick 16 and clearing the sink leaves only what tick 17 sends.
  rig.host.RunUntilNs(16 * 31'250'000LL);
  rig.sink.Clear();
  rig.host.RunUntilNs(17 * 31'250'000LL);  // beat 1 starts at tick 17
  // Beat 1 starts at tick 17 with the cut (controllers 120 and 123 on both channels), if any.
  bool cut = false;
  for (const MidiShortMessage& m : Plain(rig.Messages())) {
    // Controller 123 on any channel counts as a cut, whatever the channel's low nibble.
    if ((m.Status & 0xF0) == 0xB0 && m.Data1 == 123) cut = true;
  }
  return cut;
}

TEST(Cutting, ThePreviousNotesAreCutUnlessTiedLetRingReverbOrPercussion) {
  struct Row {
    const char* what;
    std::function<void(Document&)> setup;
    bool cut;
  };
  // Only beat 0's notes decide whether beat 1 cuts. A tie on a string index at or beyond the
  // track's string count is ignored, so that row still cuts.
  const Row rows[] = {
      {"plain", [](Document&) {}, true},
      {"the previous beat tied", [](Document& d) { BeatsOf(d, 0, 0)[0].Notes[0].Tie = kTrue; }, false},
      {"the previous beat let ring", [](Document& d) { BeatsOf(d, 0, 0)[0].Notes[3].LetRing = kTrue; }, false},
      {"the next beat tied is no matter", [](Document& d) { BeatsOf(d, 0, 0)[1].Notes[0].Tie = kTrue; }, true},
      {"a tie beyond the string count", [](Document& d) {
         d.Tracks[0].Header.StringCount = 4;
         BeatsOf(d, 0, 0)[0].Notes[5].Tie = kTrue;
       },
       true},
      {"reverb", [](Document& d) { d.Tracks[0].Header.Reverb = kTrue; }, false},
      {"percussion", [](Document& d) { d.Tracks[0].IsPercussion = kTrue; }, false},
  };
  for (const Row& r : rows) EXPECT_EQ(CutBeforeSecondBeat(r.setup), r.cut) << r.what;
}

TEST(Cutting, BeatZeroLooksAtTheBarBeforeInTheScoreAlsoAfterAJumpBack) {
  // Bars 0, 1, 0 (a closing repeat on bar 1); bar 0's last beat is tied, bar 1's is not. Entering
  // bar 1 keeps bar 0's notes; the jump back to bar 0 cuts (in bar 0 the notes are always cut).
  Rig rig;
  Document doc = WholeNoteBars(3);
  BeatsOf(doc, 0, 0)[0].Notes[0].Tie = kTrue;
  doc.BarInfos[1].RepeatCount = 1;
  rig.Play(doc, 0, 2);
  rig.RunToStop();
  std::vector<double> cutsAt;
  for (const auto& m : rig.Messages()) {
    // Only controller 123 on channel 0 is collected. The 0 ms entry is PlayTab's silence, and the
    // three at tick 321 are the range-end cut plus StopTab's two silences.
    if (m.Message == MidiShortMessage{0xB0, 123, 0}) cutsAt.push_back(static_cast<double>(m.TimeNs) / kMs);
  }
  // PlayTab; bar 0 (tick 1); bar 1 is not cut; back to bar 0 (tick 129); bar 1 again at 193 stays
  // uncut; bar 2 (tick 257); the stop (tick 321) cuts bar 2's notes and StopTab silences twice.
  const double t = 31.25;
  EXPECT_EQ(cutsAt, (std::vector<double>{0, 1 * t, 129 * t, 257 * t, 321 * t, 321 * t, 321 * t}));
}

TEST(Tracks, AllTracksStartTheNewBarInTheTickTheLastTrackEndsItsBar) {
  Rig rig;
  // WholeNoteBars(2, 120, 3) builds two bars for three tracks. Bar 1 starts at tick 65, which is
  // 31.25 + 64 × 31.25 = 2031.25 ms.
  Document doc = WholeNoteBars(2, 120, 3);
  rig.Play(doc, 0, 1);
  rig.RunToStop();
  // Tracks 0, 1, 2 on channels 0, 2, 4; each bar's note together, in track order.
  EXPECT_EQ(rig.Strikes(), (std::vector<Strike>{{31.25, 0, 64, 100}, {31.25, 2, 64, 100}, {31.25, 4, 64, 100},
                                                {2031.25, 0, 65, 100}, {2031.25, 2, 65, 100}, {2031.25, 4, 65, 100}}));
}

TEST(Tracks, AShortBarFallsSilentAndALongBarLastsUntilItsLastNoteInEveryTrack) {
  // Builds n quarters on string 0 with frets fret, fret+1, and so on. In this rig fret f on string
  // 0 sounds note 64 + f, so the bases 0, 10 and 20 give notes 64, 74 and 84.
  const auto quarters = [](int n, int fret) {
    std::vector<Beat> beats;
    for (int i = 0; i < n; ++i) beats.push_back(FretBeat(2, {{0, std::to_string(fret + i).c_str()}}));
    return beats;
  };
  const struct {
    const char* what;
    int overfullTrack;  // the track whose bars hold six quarters
  } rows[] = {{"the over-full bar in the middle track", 1}, {"the over-full bar in the last track", 2}};
  for (const auto& r : rows) {
    Rig rig;
    Document doc = BlankPlaybackSong(3, 2, 120);
    for (int b = 0; b < 2; ++b) {
      BeatsOf(doc, 0, b) = quarters(2, 0);  // under-full: silent for the rest of the bar
      // Six quarters are 96 ticks, so bar 1 starts at tick 97, which is 97 × 31.25 = 3031.25 ms.
      // That bar length applies to all three tracks.
      BeatsOf(doc, 1, b) = quarters(r.overfullTrack == 1 ? 6 : 4, 10);
      BeatsOf(doc, 2, b) = quarters(r.overfullTrack == 2 ? 6 : 4, 20);
    }
    rig.Play(doc, 0, 1);
    rig.RunToStop();
    const std::vector<int> four = {74, 75, 76, 77, 74, 75, 76, 77};
    const std::vector<int> six = {74, 75, 76, 77, 78, 79, 74, 75, 76, 77, 78, 79};
    EXPECT_EQ(rig.Notes(0), (std::vector<int>{64, 65, 64, 65})) << r.what;
    EXPECT_EQ(rig.Notes(2), r.overfullTrack == 1 ? six : four) << r.what;
    std::vector<int> last = r.overfullTrack == 2 ? six : four;
    // The last track's frets start at 20 rather than 10, so its expected notes are those of the
    // middle track plus 10.
    for (int& n : last) n += 10;
    EXPECT_EQ(rig.Notes(4), last) << r.what;
    // Track 0's notes are cut once its last beat is over (tick 33); every track starts bar 1 when
    // the six quarters are over, in the same tick.
    bool cutAt33 = false;
    for (const auto& m : rig.Messages()) {
      if (m.TimeNs == 33 * 31'250'000LL && m.Message == MidiShortMessage{0xB0, 123, 0}) cutAt33 = true;
    }
    EXPECT_TRUE(cutAt33) << r.what;
    for (const Strike& s : rig.Strikes()) {
      // The notes 64, 74 and 84 are each track's first note of a bar. They must fall only at bar
      // starts, so no track starts its next bar early.
      if (s.note == 64 || s.note == 74 || s.note == 84) EXPECT_TRUE(s.ms == 31.25 || s.ms == 3031.25) << s.ms;
    }
  }
}

TEST(Tracks, ABarLastsItsTimeSignatureWhenEveryTrackIsShort) {
  Rig rig;
  Document doc = BlankPlaybackSong(2, 2, 120);
  for (int t = 0; t < 2; ++t) {
    // With every track one quarter long, the bar still lasts the 64 ticks of its 4/4 signature.
    BeatsOf(doc, t, 0) = {FretBeat(2, {{0, "0"}})};  // one quarter of a 4/4 bar
    BeatsOf(doc, t, 1) = {FretBeat(2, {{0, "1"}})};
  }
  rig.Play(doc, 0, 1);
  rig.RunToStop();
  for (const Strike& s : rig.Strikes()) EXPECT_TRUE(s.ms == 31.25 || s.ms == 2031.25) << s.ms;
  // Two tracks times two bars, and nothing else struck.
  EXPECT_EQ(rig.Strikes().size(), 4u);
}

TEST(Tracks, TwelveTripletEighthsAllSoundInAFourFourBarOfSixtyFourTicks) {
  Rig rig;
  Document doc = BlankPlaybackSong(1, 2, 120);
  std::vector<Beat> triplets;
  for (int i = 0; i < 12; ++i) {
    // Duration 3 with tuplet kind 0 lasts 16/3 ticks in this test.
    Beat b = FretBeat(3, {{0, std::to_string(i).c_str()}});
    b.IsTuplet = kTrue;
    b.TupletKind = 0;
    triplets.push_back(b);
  }
  BeatsOf(doc, 0, 0) = triplets;
  BeatsOf(doc, 0, 1) = {FretBeat(2, {{0, "20"}})};
  rig.Play(doc, 0, 1);
  rig.RunToStop();
  const std::vector<Strike> s = rig.Strikes();
  ASSERT_EQ(s.size(), 13u);
  for (int j = 0; j < 12; ++j) {
    // Beat j starts at the exact position 16j/3 rounded up, plus one for tick 1. For example, j =
    // 1 gives ceil(5.33) + 1 = 7, and j = 2 gives ceil(10.67) + 1 = 12.
    const int tick = static_cast<int>(std::ceil(16.0 * j / 3.0)) + 1;
    EXPECT_DOUBLE_EQ(s[static_cast<std::size_t>(j)].ms, tick * 31.25) << j;
    EXPECT_EQ(s[static_cast<std::size_t>(j)].note, 64 + j);
  }
  // Twelve beats of 16/3 ticks total exactly 64, so the rounding inside the bar does not push bar
  // 1 past tick 65.
  EXPECT_DOUBLE_EQ(s[12].ms, 65 * 31.25) << "the next bar starts on time";
}

TEST(Tracks, BeatStartsComeFromTheExactLengths) {
  Document doc = BlankPlaybackSong(1, 1, 120);
  const auto tuplet = [](std::int32_t d, int kind, bool dotted = false) {
    Beat b;
    b.Duration = d;
    b.IsTuplet = ToTruth(kind >= 0);
    b.TupletKind = kind < 0 ? 0 : kind;
    b.Dotted = ToTruth(dotted);
    return b;
  };
  struct Row {
    const char* what;
    std::vector<Beat> beats;
    std::vector<std::int32_t> starts;
  };
  // Each list ends with the bar's end tick, and every start is the exact running length rounded
  // up. Quarter triplets reach 10.67 and 21.33, giving 11 and 22. The quintuplet rows reach 1.6,
  // 3.2, 4.8 and 6.4, giving 2, 4, 5 and 7. Dotted sixty-fourths reach 1.5, giving 2.
  const Row rows[] = {
      {"quarters", {tuplet(2, -1), tuplet(2, -1)}, {0, 16, 32}},
      {"quarter triplets", {tuplet(2, 0), tuplet(2, 0), tuplet(2, 0)}, {0, 11, 22, 32}},
      {"quintuplet sixteenths", {tuplet(4, 1), tuplet(4, 1), tuplet(4, 1), tuplet(4, 1), tuplet(4, 1)}, {0, 2, 4, 5, 7, 8}},
      {"dotted sixty-fourths", {tuplet(6, -1, true), tuplet(6, -1, true)}, {0, 2, 3}},
      {"a beat of no length still takes a tick, and the bar keeps its length", {tuplet(9, -1), tuplet(2, -1)}, {0, 1, 16}},
  };
  for (const Row& r : rows) {
    BeatsOf(doc, 0, 0) = r.beats;
    EXPECT_EQ(BeatTickStarts(doc, 0, 0), r.starts) << r.what;
  }
  // Bar 5 does not exist in this one-bar song, so the result is empty rather than an error.
  EXPECT_TRUE(BeatTickStarts(doc, 0, 5).empty());
}

TEST(Tracks, ASongSnapshotIsPlayedWhateverHappensToTheSongAfterwards) {
  Rig rig;
  Document doc = WholeNoteBars(2);
  rig.Play(doc, 0, 1);
  // Emptying the document after Play must not change what is played, because the engine plays from
  // a copy taken at Play.
  doc.Tracks.clear();
  doc.BarInfos.clear();
  rig.RunToStop();
  EXPECT_EQ(rig.Notes(), (std::vector<int>{64, 65}));
}

TEST(Tracks, SongDataOutsideItsRangesIsSkipped) {
  Rig rig;
  Document doc = WholeNoteBars(2, 120, 2);
  doc.Tracks[0].Header.StringCount = 40;    // counts as 7
  doc.Tracks[0].Header.Channel = 22;        // sends nothing
  doc.Tracks[1].Bars.resize(1);             // the last track is a bar short: the song ends there
  // String index 6 is within the seven strings that a count of 40 is treated as, yet nothing from
  // track 0 reaches the sink.
  BeatsOf(doc, 0, 0)[0].Notes[6].Fret = "3";
  BeatsOf(doc, 0, 0)[0].Notes[0].Volume = 99;
  rig.Play(doc, 0, 1);
  rig.RunToStop();
  EXPECT_EQ(rig.Notes(), (std::vector<int>{64}));  // track 1's one bar; track 0 on channel 22 is silent
  EXPECT_FALSE(rig.engine.IsPlaying());
}

TEST(View, FollowPlaybackScrollsOncePerBarAndMovesTheMarkerOnTheCursorTrack) {
  PlaybackSettings settings = Rig::Quiet();
  settings.FollowPlayback = true;
  Rig rig(settings);
  Document doc = BlankPlaybackSong(2, 2, 120);
  for (int b = 0; b < 2; ++b) {
    // Duration 1 is twice a quarter here, 32 ticks per beat, so track 1's second beat and track
    // 0's end both fall at tick 33 of each bar.
    BeatsOf(doc, 1, b) = {FretBeat(1, {{0, "0"}}), FretBeat(1, {{0, "1"}})};
    BeatsOf(doc, 0, b) = {FretBeat(1, {{0, "0"}})};  // under-full: past its last beat at tick 33
  }
  rig.Play(doc, 0, 1, 0);
  // Clearing the view calls drops the ones made by Play, so the list holds only the calls from
  // ticks and the final stop.
  rig.view.calls.clear();
  rig.RunToStop();
  EXPECT_EQ(rig.view.calls,
            (std::vector<std::string>{"scroll 0", "piano", "fretboard", "marker 0:0", "scroll 0", "piano", "fretboard",
                                      "marker 0:1 past", "piano", "fretboard", "marker 1:0", "scroll 1", "piano",
                                      "fretboard", "marker 1:1 past", "hide marker", "scroll bars on", "menus on",
                                      "focus"}));
}

TEST(Auditions, AnAuditionSilencesFirstAndTheStopTimerSilencesLater) {
  Rig rig;
  Document doc = WholeNoteBars(1);
  BeatsOf(doc, 0, 0)[0].Notes[5].Fret = "3";
  rig.engine.Audition(doc, 0, 0, 0);
  std::vector<MidiShortMessage> expected = AllNotesOffMessages();
  // After the silence, channels 0 and 1 each get controller 0 with value 0 and then program 24.
  // The two strikes follow on channel 0: string 5 at fret 3 gives 43, and WholeNoteBars' bar 0
  // note is 64.
  expected.insert(expected.end(), {{0xB0, 0, 0}, {0xC0, 24, 0}, {0xB1, 0, 0}, {0xC1, 24, 0}, {0x90, 43, 100}, {0x90, 64, 100}});
  EXPECT_EQ(Plain(rig.Messages()), expected);
  EXPECT_FALSE(rig.engine.HasPlayMemory());
  rig.sink.Clear();
  rig.engine.StopAuditionAfter(300);
  // At 299 ms the timer has not fired; the extra millisecond brings it to exactly 300.
  rig.host.AdvanceMs(299);
  EXPECT_TRUE(rig.Messages().empty());
  rig.host.AdvanceMs(1);
  EXPECT_EQ(Plain(rig.Messages()), AllNotesOffMessages());
  rig.host.AdvanceMs(1000);
  // A further second adds nothing, so the total stays at the one 32-message silence.
  EXPECT_EQ(rig.Messages().size(), 32u) << "the stop timer fires once";
}

TEST(Auditions, ADisarmedStopTimerSilencesNothing) {
  Rig rig;
  rig.engine.StopAuditionAfter(300);
  // Cancelling before the deadline must leave nothing to fire.
  rig.engine.CancelAuditionStop();
  rig.host.AdvanceMs(1000);
  EXPECT_TRUE(rig.Messages().empty());
  // A cancelled stop can be armed again; after the full 200 ms it sends one silence.
  rig.engine.StopAuditionAfter(200);
  rig.host.AdvanceMs(200);
  EXPECT_EQ(Plain(rig.Messages()), AllNotesOffMessages()) << "armed again, it fires";
}

}  // namespace
}  // namespace fl
