// The effect players inside playback: the tempo they are timed at, what the beat player sends with
// them, auditions, and the fixtures fl404-playdump shares.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "effecttest.h"

namespace fl {
namespace {

using test::BeatsOf;
using test::ChannelMessages;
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

using Events = std::vector<std::string>;

// The messages of channel that come exactly originNs + atMs.
Events At(const Rig& rig, int channel, std::int64_t originNs, int atMs = 0) {
  Events out;
  // The trailing space matches whole times only: with atMs 25 the prefix "25 " leaves out "250 off
  // 64".
  const std::string prefix = std::to_string(atMs) + " ";
  for (const std::string& m : ChannelMessages(rig, channel, originNs)) {
    if (m.rfind(prefix, 0) == 0) out.push_back(m);
  }
  return out;
}

// Two rows reach tempo 60 by different routes and must give the same timings. The vibrato steps
// come 167 ms apart here, where the quarter at 120 in the wheel tests gives 83 ms.
TEST(EffectTempo, EffectsAreTimedAtTheTempoNowPlaying) {
  // At 120: a slide from fret 5 to 9 on string 1, its target, a quarter of vibrato, a rest.
  Document doc = OneBar({FretBeat(2, {{1, "5"}}), FretBeat(2, {{1, "9"}}), FretBeat(2, {{0, "5"}}), Rest()});
  // Technique 8 marks the slide on string 1 of the first beat. Both edits land in doc before any
  // row copies it.
  BeatsOf(doc, 0, 0)[0].Notes[1].Technique = 8;
  BeatsOf(doc, 0, 0)[2].ChordTechnique = kChordVibrato;
  struct Row {
    const char* what;
    std::function<void(Rig&, Document)> play;
    std::int64_t slideStart, vibratoStart;
  };
  // Both rows measure the slide from tick 1 at 60. The vibrato beat comes two quarters later: 32
  // ticks of 62.5 ms in the first row and TickNs(33, 60) in the second.
  const Row rows[] = {
      {"a tempo text t=60 on the sliding beat",
       [](Rig& rig, Document d) {
         BeatsOf(d, 0, 0)[0].Text = "t=60";
         rig.Play(d, 0, 0);
       },
       TickNs(1), TickNs(1) + 32 * 62'500'000LL},
      {"a speed-trainer pass at 60",
       [](Rig& rig, Document d) {
         // The document carries no tempo text here, so 60 comes only from the trainer's settings,
         // as the expected TickNs(…, 60) starts assume.
         rig.engine.StartTraining(d, EditState{}, SpeedTrainerSettings{true, 0, 0, 0, 60, 60, 1, true});
       },
       TickNs(1, 60), TickNs(33, 60)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    // doc goes by value into each callback, so the tempo text set by the first row never reaches
    // the second.
    r.play(rig, doc);
    rig.RunToStop();
    Events slide = NoteEvents(rig, 1, r.slideStart);
    // Only the first seven events are compared: semitone steps from 64 up to 67, each held 250 ms.
    slide.resize(7);
    EXPECT_EQ(slide, (Events{"0 on 64", "250 off 64", "250 on 65", "500 off 65", "500 on 66", "750 off 66", "750 on 67"}));
    std::vector<std::int64_t> steps;
    for (const WheelStep& s : WheelSteps(rig, 1, r.vibratoStart)) steps.push_back(s.ns / kMs);
    steps.resize(7);
    EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 167, 334, 501, 668, 835, 1002}));
  }
}

TEST(BeatPlayerWithEffects, WhatLeavesAtTheBeatsStart) {
  struct Row {
    const char* what;
    std::function<void(Beat&)> setup;
    Events effectChannel;
    Events mainChannel;
  };
  const Events start = {"0 b1 120 0", "0 b1 123 0", "0 b1 0 0", "0 c1 24 0"};  // the cut, the instrument
  // Prefixes the common opening to a row's channel-1 tail, so each row lists only what follows it.
  const auto with = [&](Events tail) {
    Events e = start;
    e.insert(e.end(), tail.begin(), tail.end());
    return e;
  };
  const Row rows[] = {
      {"a bent staccato note starts the bend and sounds short on the main channel",
       [](Beat& b) {
         // Technique 1 is what the row calls staccato. The main channel gets the note and its
         // velocity-0 release at the same instant, while channel 1 gets the bend's note and the
         // centred wheel (high byte 64).
         b.Notes[0].HasBend = kTrue;
         b.Notes[0].Technique = 1;
       },
       with({"0 91 69 100", "0 e1 0 64"}), {"0 90 69 100", "0 90 69 0"}},
      {"a trilled bent note: the bend's note, its first step, then the trill's first step cutting it",
       [](Beat& b) {
         b.Notes[0].HasBend = kTrue;
         b.Notes[0].HasTrill = kTrue;
         // The second pair of controllers 120 and 123, before note 69 repeats, is the trill's
         // first step cutting the bend's note, all at time 0.
         b.Notes[0].Trill.Fret = 7;
       },
       with({"0 91 69 100", "0 e1 0 64", "0 b1 120 0", "0 b1 123 0", "0 91 69 100"}), {}},
      {"a tremolo-bar beat: the wheel first, then its notes on the effect channel",
       [](Beat& b) {
         b.HasTremoloBar = kTrue;
         // Curve point 0 at -1 makes the first wheel byte 56. The tremolo tests' values fit 64
         // plus 7.9 per curve unit: 64 - 7.9 = 56.1, rounded.
         b.TremoloBar.mut().Curve[0] = -1;
       },
       with({"0 e1 0 56", "0 91 69 100"}), {}},
      {"a vibrato beat likewise", [](Beat& b) { b.ChordTechnique = kChordVibrato; }, with({"0 e1 0 62", "0 91 69 100"}), {}},
      {"a plain beat stays on the main channel", [](Beat&) {}, start, {"0 90 69 100"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rig rig;
    Beat b = FretBeat(2, {{0, "5"}});
    r.setup(b);
    rig.Play(OneBar({b, Rest(0)}), 0, 0);
    rig.RunToStop();
    EXPECT_EQ(At(rig, 1, TickNs(1)), r.effectChannel);
    Events main;
    // Only channel-0 note messages at the beat's start ("0 90 ") are compared; the opening and
    // other traffic there are left out.
    for (const std::string& m : At(rig, 0, TickNs(1))) {
      if (m.rfind("0 90 ", 0) == 0) main.push_back(m);
    }
    EXPECT_EQ(main, r.mainChannel);
  }
}

TEST(BeatPlayerWithEffects, AnAuditionRunsEveryEffectButGraceNotes) {
  Rig rig;
  Beat vibrato = FretBeat(2, {{0, "5"}, {1, "5"}});
  vibrato.ChordTechnique = kChordVibrato;
  vibrato.Notes[1].Technique = 8;  // a slide to the next beat's fret 7
  Beat next = FretBeat(2, {{0, "7"}, {1, "7"}});
  next.Notes[0].HasGrace = kTrue;
  next.Notes[0].Grace.mut().Fret = "6";
  const Document doc = OneBar({vibrato, next});
  // The wheel and the slide on channel 1 are checked below, while the next beat's grace note must
  // send nothing on channel 0.
  rig.engine.Audition(doc, 0, 0, 0);
  EXPECT_TRUE(rig.engine.HasPlayMemory()) << "made by the first starter";
  // One second covers the quarter of vibrato: six steps about 83 ms apart and the centring.
  rig.host.AdvanceMs(1000);
  EXPECT_EQ(HighBytes(WheelSteps(rig, 1, 0)), (std::vector<int>{62, 70, 62, 70, 62, 70, 64}));
  // The slide starts from 64 beside the vibrato's note 69 and moves to 65 after 250 ms.
  EXPECT_EQ(NoteEvents(rig, 1, 0), (Events{"0 on 64", "0 on 69", "250 off 64", "250 on 65"}));
  EXPECT_EQ(NoteEvents(rig, 0, 0), Events{}) << "no grace note";
}

// ---- the fixtures ----

std::vector<TimedMidiMessage> PlayFixture(const char* name) {
  ManualClock clock;
  OfflinePlayer player(clock);
  OfflineOptions options;
  // Count-in and follow-playback are off so the messages start with the song itself. A false
  // return from Play fails the test, but the messages are still returned.
  options.Settings.CountIn = false;
  options.Settings.FollowPlayback = false;
  EXPECT_TRUE(player.Play(*PlaybackFixture(name), options));
  return player.Messages();
}

// 14-bit pitch-wheel values on channel, as a MIDI file shows them.
std::vector<int> WheelValues(const std::vector<TimedMidiMessage>& messages, int channel) {
  std::vector<int> v;
  for (const TimedMidiMessage& m : messages) {
    // Data1 holds the low seven bits and Data2 the high seven: the centre 0, 64 gives 8192.
    if (m.Message.Status == 0xE0 + channel) v.push_back(m.Message.Data1 + 128 * m.Message.Data2);
  }
  return v;
}

TEST(EffectFixtures, BendTrillAndVibratoSendWhatTheirDumpsShow) {
  {
    SCOPED_TRACE("bend: curve 0, then 4 on points 1 to 25");
    std::vector<int> values = WheelValues(PlayFixture("bend"), 1);
    // Checked before the resize, so a short dump fails here instead of being padded with zeros.
    ASSERT_GE(values.size(), 261u);
    values.resize(261);
    // These are kBendBytes from the wheel tests times 128, with a zero low byte: 64 gives 8192, 96
    // gives 12288, 67 gives 8576.
    std::vector<int> expected = Runs({{8192, 6}, {12288, 4}});
    for (int v : {8192, 8576, 8960, 9344, 9856, 10240, 10624, 11008, 11392, 11776}) expected.push_back(v);
    const std::vector<int> rest = Runs({{12288, 240}, {8192, 1}});
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(values, expected);
  }
  {
    SCOPED_TRACE("trill: fret 5 with 7 every eighth, on effect channel 1, from the first tick");
    Events strikes;
    for (const TimedMidiMessage& m : PlayFixture("trill")) {
      // Velocity 0 is a note-off in MIDI, so only real strikes are kept. Each is written as
      // rounded ms, channel and note.
      if ((m.Message.Status & 0xF0) == 0x90 && m.Message.Data2 > 0) {
        strikes.push_back(std::to_string(std::llround(static_cast<double>(m.TimeNs) / 1e6)) + " " +
                          std::to_string(m.Message.Status & 0x0F) + " " + std::to_string(m.Message.Data1));
      }
    }
    // Notes 69 and 71 alternate 125 ms apart on channel 1, starting at 31 ms.
    EXPECT_EQ(strikes, (Events{"31 1 69", "156 1 71", "281 1 69", "406 1 71"}));
  }
  {
    SCOPED_TRACE("vibrato: six steps, the centring at its end, then the stop's");
    // 7936 and 8960 are high bytes 62 and 70 times 128, the same alternation as the vibrato wheel
    // tests, followed by two centrings at 8192.
    EXPECT_EQ(WheelValues(PlayFixture("vibrato"), 1),
              (std::vector<int>{7936, 8960, 7936, 8960, 7936, 8960, 8192, 8192}));
  }
}

TEST(EffectFixtures, TheBentFluteSoundsASemitoneAboveItsNote) {
  char path[] = "/tmp/fl-bend-flute-XXXXXX.wav";
  // Suffix length 4 keeps ".wav" while the six X before it are replaced. The descriptor is closed
  // at once because the renderer is given only the path.
  const int fd = mkstemps(path, 4);
  ASSERT_GE(fd, 0);
  close(fd);
  OfflineOptions options;
  options.Settings.CountIn = false;
  std::string error;
  ASSERT_TRUE(RenderSongToWave(*PlaybackFixture("bend-flute"), options, path, 0, error)) << error;
  SF_INFO info{};
  SNDFILE* f = sf_open(path, SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  // Two samples per frame: the reading takes the file as interleaved stereo, with left at even
  // indices.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * 2);
  sf_readf_short(f, samples.data(), info.frames);
  sf_close(f);
  std::remove(path);
  // The fundamental by autocorrelation of the left channel over stretches at 1.5 s and 2.5 s (the
  // bend has climbed by 0.3 s): the flute's A (444 Hz in this sound font) a semitone up.
  for (const double at : {1.5, 2.5}) {
    SCOPED_TRACE(at);
    const auto first = static_cast<std::size_t>(at * 44100);
    // The highest index read is 2 × (first + 8191 + 150) at the largest lag, so this bounds every
    // access below.
    ASSERT_LT((first + 8192 + 200) * 2, samples.size());
    int bestLag = 0;
    double best = 0;
    for (int lag = 70; lag <= 150; ++lag) {  // 630 to 294 Hz
      double sum = 0;
      for (std::size_t i = first; i < first + 8192; ++i) {
        // Left channel only: each sample is multiplied by the one lag frames later, summed over
        // 8192 frames.
        sum += static_cast<double>(samples[2 * i]) * samples[2 * (i + static_cast<std::size_t>(lag))];
      }
      if (sum > best) {
        best = sum;
        bestLag = lag;
      }
    }
    ASSERT_GT(bestLag, 0);
    // 469 Hz is 444 Hz a semitone up (444 × 2^(1/12) ≈ 470.4). Lag 94 gives 44100 / 94 ≈ 469.1,
    // within the tolerance of 8.
    EXPECT_NEAR(44100.0 / bestLag, 469, 8);
  }
}

}  // namespace
}  // namespace fl
