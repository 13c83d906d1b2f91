// The effects on the effect channel's pitch wheel: string bends, the tremolo bar and vibrato, on the
// virtual clock, as timed wheel steps.
#include <gtest/gtest.h>

#include <functional>

#include "effecttest.h"

namespace fl {
namespace {

using test::BeatsOf;
using test::FretBeat;
using test::HighBytes;
using test::kMs;
using test::NoteEvents;
using test::OneBar;
using test::Rest;
using test::Rig;
using test::Runs;
using test::TickNs;
using test::WheelStep;
using test::WheelSteps;

// Concatenates the parts in order, building the expected high-byte lists from runs and ramps.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// The wheel steps on channel 1 before the end of a one-bar song at 120 (StopTab centres every
// channel there).
std::vector<WheelStep> StepsBeforeTheStop(const Rig& rig, std::int64_t stopNs = TickNs(65)) {
  std::vector<WheelStep> steps;
  for (const WheelStep& s : WheelSteps(rig, 1, TickNs(1))) {
    // WheelSteps times count from TickNs(1), so the stop is shifted back by the same amount; steps
    // from the bar's end on, where the stop centres the wheel, are dropped.
    if (s.ns < stopNs - TickNs(1)) steps.push_back(s);
  }
  return steps;
}

// ---- string bends ----

Bend CurveBend(double rise) {
  Bend b;
  // Point 0 keeps its constructed value; only points 1 onward take rise.
  for (int p = 1; p < kBendPoints; ++p) b.Curve[static_cast<std::size_t>(p)] = rise;
  return b;
}

Document BendSong(std::int32_t duration, float tempo = 120, double rise = 4) {
  Beat b = FretBeat(duration, {{0, "5"}});
  b.Notes[0].HasBend = kTrue;
  b.Notes[0].Bend = CurveBend(rise);
  return OneBar({b, Rest(0)}, tempo);
}

// Curve 0, then 4 on points 1 to 25, at the default coefficient 7.9: 260 steps and the centring.
const std::vector<int> kBendBytes = Join({Runs({{64, 6}, {96, 4}}), {64, 67, 70, 73, 77, 80, 83, 86, 89, 92},
                                          Runs({{96, 240}, {64, 1}})});

TEST(Bends, TheWheelFollowsTheCurveInSinglePrecisionAndIsCentredAtTheEnd) {
  Rig rig;
  rig.Play(BendSong(2), 0, 0);
  rig.RunToStop();
  const std::vector<WheelStep> steps = StepsBeforeTheStop(rig);
  // Each step at rise 4 is 64 + 4 × 7.9 = 95.6, rounded to 96; the last element is the bend's own
  // centring.
  EXPECT_EQ(HighBytes(steps), kBendBytes);
  // The bent note on the effect channel; the first step right after it.
  EXPECT_EQ(NoteEvents(rig, 1, TickNs(1)), std::vector<std::string>{"0 on 69"});
  EXPECT_EQ(NoteEvents(rig, 0, TickNs(1)), std::vector<std::string>{});
}

TEST(Bends, StepKComesKExactStepLengthsAfterTheStartAtAnyTempo) {
  struct Row {
    const char* what;
    std::int32_t duration;
    float tempo;
    std::int64_t stepNs;  // the beat's length / 249.99999627
  };
  const Row rows[] = {
      {"a quarter at 120: 2 ms", 2, 120, 2'000'000},
      {"a sixteenth at 120: 0.5 ms", 4, 120, 500'000},
      {"a sixteenth at 200: 0.3 ms", 4, 200, 300'000},
      {"a whole note at 60: 16 ms", 0, 60, 16'000'000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    rig.Play(BendSong(r.duration, r.tempo), 0, 0);
    rig.RunToStop();
    // Steps are measured from tick 1 at the row's tempo, so step k must sit at exactly k × stepNs.
    const std::vector<WheelStep> steps = WheelSteps(rig, 1, TickNs(1, r.tempo));
    ASSERT_GE(steps.size(), 261u);
    for (std::size_t k = 0; k < 261; ++k) {
      // A quarter at 120 gives 500 ms / 250 = 2 ms, a sixteenth at 200 gives 75 ms / 250 = 0.3 ms,
      // and a whole note at 60 gives 4000 ms / 250 = 16 ms.
      ASSERT_EQ(steps[k].ns, static_cast<std::int64_t>(k) * r.stepNs) << k;
      ASSERT_EQ(steps[k].high, kBendBytes[k]) << k;
    }
  }
}

TEST(Bends, HarmonicsCoefficientsAndErrors) {
  struct Row {
    const char* what;
    std::function<void(Document&, PlaybackSettings&)> setup;
    std::vector<int> bytes;  // before the stop
    std::vector<std::string> effectNotes;
  };
  // Worked values. A harmonic sounds 81, 12 above the fret's 69. Curve 9 gives 64 + 9 × 7.9 =
  // 135.1, expected as 135. Coefficient 2 gives 64 + 4 × 2 = 72. Coefficient 10000 makes the first
  // non-zero step pass 16 bits, so only the six centred steps are sent.
  const Row rows[] = {
      {"a harmonic at twelve frets sounds an octave up and bends as any note",
       [](Document& d, PlaybackSettings&) { BeatsOf(d, 0, 0)[0].Notes[0].Harmonic = 4; }, kBendBytes, {"0 on 81"}},
      {"a curve value of 9 gives high byte 135, sent as computed",
       [](Document& d, PlaybackSettings&) { BeatsOf(d, 0, 0)[0].Notes[0].Bend = CurveBend(9); },
       Join({Runs({{64, 6}, {135, 4}}), {64, 71, 78, 85, 92, 100, 107, 114, 121, 128}, Runs({{135, 240}, {64, 1}})}),
       {"0 on 69"}},
      {"the coefficient scales the curve", [](Document&, PlaybackSettings& s) { s.BendCoefficient = 2; },
       Join({Runs({{64, 6}, {72, 4}}), {64, 65, 66, 66, 67, 68, 69, 70, 70, 71}, Runs({{72, 240}, {64, 1}})}),
       {"0 on 69"}},
      {"a step beyond 16 bits ends the bend where it is, without centring",
       [](Document&, PlaybackSettings& s) { s.BendCoefficient = 10000; }, Runs({{64, 6}}), {"0 on 69"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Document doc = BendSong(2);
    PlaybackSettings settings = Rig::Quiet();
    r.setup(doc, settings);
    // The rig is built after setup so that it is created with the row's settings.
    Rig rig(settings);
    rig.Play(doc, 0, 0);
    rig.RunToStop();
    EXPECT_EQ(HighBytes(StepsBeforeTheStop(rig)), r.bytes);
    EXPECT_EQ(NoteEvents(rig, 1, TickNs(1)), r.effectNotes);
  }
}

TEST(Bends, TheCoefficientIsReadAtEveryStep) {
  Rig rig;
  rig.Play(BendSong(2), 0, 0);
  // At 2 ms a step, 100 ms after the start covers steps 0 to 50 at the default coefficient 7.9.
  rig.host.RunUntilNs(TickNs(1) + 100 * kMs);  // steps 0 to 50
  rig.engine.SetEffectSettings(3.95f, 4, 12, 6);
  rig.RunToStop();
  const std::vector<int> bytes = HighBytes(StepsBeforeTheStop(rig));
  ASSERT_EQ(bytes.size(), 261u);
  // Step 50 still used 7.9 and step 51 already uses 3.95, up to the last curve step 259, so the
  // coefficient is taken from the settings anew at each step.
  EXPECT_EQ(bytes[50], 96);
  EXPECT_EQ(bytes[51], 80) << "3.95 x 4 + 64";
  EXPECT_EQ(bytes[259], 80);
}

TEST(Bends, TwoBentStringsOfOneBeatShareTheWheel) {
  Rig rig;
  Beat b = FretBeat(2, {{0, "5"}, {1, "5"}});
  b.Notes[0].HasBend = kTrue;
  b.Notes[0].Bend = CurveBend(4);
  b.Notes[1].HasBend = kTrue;
  b.Notes[1].Bend = CurveBend(2);
  rig.Play(OneBar({b, Rest(0)}), 0, 0);
  rig.RunToStop();
  const std::vector<WheelStep> steps = StepsBeforeTheStop(rig);
  // Both elements send all 261 steps, interleaved at equal times. String 1's rise 2 gives 64 + 2 ×
  // 7.9 = 79.8, sent as 80; string 0's rise 4 gives 96.
  ASSERT_EQ(steps.size(), 2u * 261);
  // Both bend elements point at channel 1, which is why their steps share one wheel.
  EXPECT_EQ(rig.engine.EffectTablesSnapshot().BendChannel, (std::vector<std::int16_t>{1, 1}));
  // String 1 first (element 0), then string 0 (element 1), at every step; the last sent is heard.
  for (std::size_t k : {7u, 100u}) {
    EXPECT_EQ(steps[2 * k].ns, steps[2 * k + 1].ns);
    EXPECT_EQ(steps[2 * k].high, 80) << k;
    EXPECT_EQ(steps[2 * k + 1].high, 96) << k;
  }
}

// ---- the tremolo bar ----

Document TremoloSong(std::function<void(TremoloBar&)> curve) {
  Beat b = FretBeat(2, {{0, "0"}});
  b.HasTremoloBar = kTrue;
  curve(b.TremoloBar.mut());
  return OneBar({b, Rest(0)});
}

TEST(TremoloBar, TheBeatsCurveIn250StepsThenTheCentre) {
  struct Row {
    const char* what;
    std::function<void(TremoloBar&)> curve;
    std::vector<int> bytes;
  };
  // The values fit 64 plus 7.9 per curve unit, rounded: -4 gives 32.4 → 32 and -8 gives 0.8 → 1.
  // The ten-step ramps move a tenth of the change each step: 64 - 3.16 = 60.84 → 61.
  const Row rows[] = {
      {"a dip to -4",
       [](TremoloBar& t) {
         for (int p = 1; p < kTremoloBarPoints; ++p) t.Curve[static_cast<std::size_t>(p)] = -4;
       },
       Join({Runs({{64, 6}, {32, 4}}), {64, 61, 58, 55, 51, 48, 45, 42, 39, 36}, Runs({{32, 230}, {64, 1}})})},
      {"a dive to -8 on points 1 to 12, back to 0 from point 13",
       [](TremoloBar& t) {
         for (int p = 1; p <= 12; ++p) t.Curve[static_cast<std::size_t>(p)] = -8;
       },
       Join({Runs({{64, 6}, {1, 4}}), {64, 58, 51, 45, 39, 32, 26, 20, 13, 7}, Runs({{1, 110}}),
             {1, 7, 13, 20, 26, 32, 39, 45, 51, 58}, Runs({{64, 110}, {64, 1}})})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    rig.Play(TremoloSong(r.curve), 0, 0);
    rig.RunToStop();
    const std::vector<WheelStep> steps = StepsBeforeTheStop(rig);
    EXPECT_EQ(HighBytes(steps), r.bytes);
    // A step of 1/240 of the beat, exactly: the 251st tick comes 250 steps after the start.
    ASSERT_EQ(steps.size(), 251u);
    // 500 ms / 240 = 2'083'333.3 ns, truncated; step 250 is 250 times that truncated length.
    EXPECT_EQ(steps[1].ns, 2'083'333);
    EXPECT_EQ(steps[250].ns, 250 * 2'083'333LL);
  }
}

// ---- vibrato ----

Beat VibratoBeat(std::int32_t duration = 2, std::int32_t technique = 1, const char* fret = "5") {
  Beat b = FretBeat(duration, {{0, fret}});
  b.ChordTechnique = static_cast<ChordTechniqueCode>(technique);
  return b;
}

TEST(Vibrato, StepsAlternateAroundSixtySixAndTheWheelIsCentredWhenItEnds) {
  struct Row {
    const char* what;
    std::function<void(Document&, PlaybackSettings&)> setup;
    std::vector<int> bytes;  // before the stop
    std::int64_t intervalNs;
  };
  // Steps alternate around 66, not the centre 64: normal ±4 (62/70), wide ±12 (54/78),
  // NormalVibratoBend 20 gives 46/86. The interval is the quarter's 500 ms over the count: 500/6 ≈
  // 83 ms, 500/5 = 100 ms. Five steps end below, so the entry's next vibrato starts above.
  const Row rows[] = {
      {"a normal quarter at 120: 83 ms, below first", [](Document&, PlaybackSettings&) {},
       {62, 70, 62, 70, 62, 70, 64}, 83 * kMs},
      {"wide", [](Document& d, PlaybackSettings&) { BeatsOf(d, 0, 0)[0].ChordTechnique = kChordWideVibrato; },
       {54, 78, 54, 78, 54, 78, 64}, 83 * kMs},
      {"a count of 5 on a fresh entry: 100 ms, the next vibrato of the entry starts above",
       [](Document& d, PlaybackSettings& s) {
         s.VibratoCount = 5;
         BeatsOf(d, 0, 0)[2] = VibratoBeat();
       },
       {62, 70, 62, 70, 62, 64, 70, 62, 70, 62, 70, 64}, 100 * kMs},
      {"the depths are the settings", [](Document&, PlaybackSettings& s) { s.NormalVibratoBend = 20; },
       {46, 86, 46, 86, 46, 86, 64}, 83 * kMs},
      {"a count of 0 gives no vibrato", [](Document&, PlaybackSettings& s) { s.VibratoCount = 0; }, {}, 0},
      {"nor does a negative count", [](Document&, PlaybackSettings& s) { s.VibratoCount = -3; }, {}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Document doc = OneBar({VibratoBeat(), Rest(), Rest(), Rest()});
    PlaybackSettings settings = Rig::Quiet();
    r.setup(doc, settings);
    Rig rig(settings);
    rig.Play(doc, 0, 0);
    rig.RunToStop();
    const std::vector<WheelStep> steps = StepsBeforeTheStop(rig);
    EXPECT_EQ(HighBytes(steps), r.bytes);
    // Zero and negative counts send no steps, leaving no interval to check.
    if (steps.size() >= 2) {
      EXPECT_EQ(steps[1].ns - steps[0].ns, r.intervalNs);
    }
    // The beat's note sounds on the effect channel.
    const std::vector<std::string> notes = NoteEvents(rig, 1, TickNs(1));
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "0 on 69");
  }
}

TEST(Vibrato, TheWheelIsNotCentredWhileABendStillRunsOnTheChannel) {
  Rig rig;
  Beat b = VibratoBeat();
  b.Notes[0].HasBend = kTrue;
  b.Notes[0].Bend = CurveBend(4);
  rig.Play(OneBar({b, Rest(0)}), 0, 0);
  rig.RunToStop();
  const std::vector<WheelStep> steps = StepsBeforeTheStop(rig);
  ASSERT_FALSE(steps.empty());
  // 498 ms is six vibrato steps of 83 ms, where the vibrato alone would centre the wheel.
  std::vector<int> at498;
  for (const WheelStep& s : steps) {
    if (s.ns == 498 * kMs) at498.push_back(s.high);
  }
  EXPECT_EQ(at498, std::vector<int>{96}) << "the bend's step only: the vibrato's end sends nothing";
  // 260 bend steps of 2 ms end at 520 ms, where the bend's own centring comes.
  EXPECT_EQ(steps.back().ns, 520 * kMs);
  EXPECT_EQ(steps.back().high, 64) << "the bend centres it";
}

TEST(Vibrato, OverlappingVibratosTakeTheirOwnElementsAndAFreedOneIsReused) {
  {
    SCOPED_TRACE("three at once");
    Rig rig;
    Document doc = BlankPlaybackSong(3, 1, 120);
    for (int t = 0; t < 3; ++t) BeatsOf(doc, t, 0) = {VibratoBeat()};
    rig.Play(doc, 0, 0);
    rig.RunToStop();
    // Each of the three simultaneous vibratos takes a new element on its own channel: 1, 3 and 5.
    EXPECT_EQ(rig.engine.EffectTablesSnapshot().VibratoChannel, (std::vector<std::int16_t>{1, 3, 5}));
  }
  {
    SCOPED_TRACE("element 0 again while element 1 still runs");
    Rig rig;
    Document doc = BlankPlaybackSong(2, 1, 120);
    BeatsOf(doc, 0, 0) = {VibratoBeat(), Rest(), VibratoBeat(2, 2), Rest()};
    BeatsOf(doc, 1, 0) = {VibratoBeat(0, 2)};  // a whole note of wide vibrato, on channel 3
    rig.Play(doc, 0, 0);
    rig.RunToStop();
    const EffectTables t = rig.engine.EffectTablesSnapshot();
    // Only two elements. Element 0, freed when the first quarter ends, is taken again by the third
    // beat, while the whole-note vibrato keeps element 1 on channel 3.
    EXPECT_EQ(t.VibratoChannel, (std::vector<std::int16_t>{1, 3}));
    EXPECT_EQ(HighBytes(StepsBeforeTheStop(rig)), (std::vector<int>{62, 70, 62, 70, 62, 70, 64, 54, 78, 54, 78, 54, 78, 64}));
    std::vector<int> wide;
    for (const WheelStep& s : WheelSteps(rig, 3, TickNs(1))) {
      // A whole note at 120 lasts 2000 ms, so this keeps only the one wide vibrato on channel 3.
      if (s.ns < 2000 * kMs) wide.push_back(s.high);
    }
    EXPECT_EQ(wide, (std::vector<int>{54, 78, 54, 78, 54, 78, 64}));
  }
}

TEST(Vibrato, AnEntrysSideIsKeptFromOnePlaybackToTheNext) {
  PlaybackSettings five = Rig::Quiet();
  five.VibratoCount = 5;
  Rig rig(five);
  const Document doc = OneBar({VibratoBeat(), Rest(), Rest(), Rest()});
  rig.Play(doc, 0, 0);
  rig.RunToStop();
  EXPECT_TRUE(rig.engine.EffectTablesSnapshot().VibratoUp.at(0)) << "five steps: the next goes above";

  // Back to the default count of six. The sink is cleared and the clock read so the second
  // playback is measured from its own start, while the entry's side stays in the engine's tables.
  rig.engine.SetSettings(Rig::Quiet());
  rig.sink.Clear();
  const std::int64_t second = rig.clock.NowNs();
  rig.Play(doc, 0, 0);
  rig.host.RunUntilNs(second + TickNs(1) + 200 * kMs);  // above, below, above: cut short by the stop
  rig.engine.StopTab();
  std::vector<int> cut;
  for (const WheelStep& s : WheelSteps(rig, 1, second + TickNs(1))) cut.push_back(s.high);
  EXPECT_EQ(cut, (std::vector<int>{70, 62, 70, 64})) << "the last is the stop's centring";

  rig.sink.Clear();
  // A fresh origin again; the side left by the cut-short second playback carries into this one.
  const std::int64_t third = rig.clock.NowNs();
  rig.Play(doc, 0, 0);
  rig.RunToStop();
  std::vector<int> next;
  for (const WheelStep& s : WheelSteps(rig, 1, third + TickNs(1))) {
    if (s.ns < 1000 * kMs) next.push_back(s.high);
  }
  EXPECT_EQ(next, (std::vector<int>{62, 70, 62, 70, 62, 70, 64})) << "three steps left it below";
}

TEST(Vibrato, TheDepthIsReadAtEveryStep) {
  Rig rig;
  rig.Play(OneBar({VibratoBeat(), Rest(0)}), 0, 0);
  // Two steps at the old depth, ±4 around 66, giving 62 and 70.
  rig.host.RunUntilNs(TickNs(1) + 100 * kMs);  // two steps
  // The second argument is the normal depth: 10 turns the remaining steps into 56 and 76, 66 ± 10.
  // The other three arguments match the 7.9 coefficient, wide 12 and count 6 the other tests show.
  rig.engine.SetEffectSettings(7.9f, 10, 12, 6);
  rig.RunToStop();
  EXPECT_EQ(HighBytes(StepsBeforeTheStop(rig)), (std::vector<int>{62, 70, 56, 76, 56, 76, 64}));
}

}  // namespace
}  // namespace fl
