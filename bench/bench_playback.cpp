// links: fl_playback_offline
//
// Playback of the three-minute song "song3min" (two tracks: eighths with a chord diagram per bar, a
// bent eighth and an eighth of vibrato in every bar, and drums; 90 bars of 4/4 at 120 bpm).
//
// BM_RealTimePlay plays it in real time on the engine thread into a sink that stamps each message
// with the system clock, and compares every note-on and every pitch-wheel step with the same
// message of the virtual schedule (the same song on the virtual clock):
//   dev_p50_us, dev_p99_us, dev_max_us   |real - planned| of the beat onsets, from PlayTab
//   step_p50_us, step_p99_us, step_max_us  the same for the effect steps on the pitch wheel (a
//                                        bend steps every millisecond here)
//   steps                                wheel steps compared
//   drift_us                             mean deviation in the last 10 s minus that in the first 10 s
//   rebases                              schedule re-bases after stalls (should be 0)
//   onsets                               note-ons compared
//   machine_p99_us, machine_max_us       for comparison: how late a bare thread of this process wakes
//                                        from absolute sleeps of 31.25 ms meanwhile, on this machine
// It takes as long as the song (180 s); --bars=N plays the first N bars instead.
//
// BM_OfflineRender renders the song through the built-in synthesizer to a WAV file in the temporary
// folder: x_realtime is song length / time taken.
//
// Run by hand on an idle machine: bench_playback [--bars=90] [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/midiout.h"
#include "playback/engine.h"
#include "playback/offline/offlineplay.h"
#include "playback/offline/playfixtures.h"
#include "playback/timerhost.h"

namespace {

int gBars = 90;

fl::Document BenchSong() {
  fl::Document doc = *fl::PlaybackFixture("song3min");
  if (gBars < 90) {
    for (auto& t : doc.Tracks) t.Bars.resize(static_cast<std::size_t>(gBars));
    doc.BarInfos.resize(static_cast<std::size_t>(gBars));
  }
  return doc;
}

fl::OfflineOptions Options() {
  fl::OfflineOptions o;
  o.Settings.CountIn = false;
  o.Settings.MetronomeOn = false;
  o.Settings.FollowPlayback = true;
  return o;
}

std::vector<std::int64_t> Onsets(const std::vector<fl::TimedMidiMessage>& messages) {
  std::vector<std::int64_t> t;
  for (const auto& m : messages) {
    if ((m.Message.Status & 0xF0) == 0x90 && m.Message.Data2 > 0) t.push_back(m.TimeNs);
  }
  return t;
}

std::vector<std::int64_t> WheelSteps(const std::vector<fl::TimedMidiMessage>& messages) {
  std::vector<std::int64_t> t;
  for (const auto& m : messages) {
    if ((m.Message.Status & 0xF0) == 0xE0) t.push_back(m.TimeNs);
  }
  return t;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())) - 1));
  return v[i];
}

// How late this machine wakes a thread from absolute sleeps on CLOCK_MONOTONIC: the floor under
// anything the engine thread can do.
std::vector<double> BareWakeLateness(std::int64_t untilNs) {
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // as the engine thread does
  fl::SystemClock& clock = fl::SystemClock::Instance();
  std::vector<double> late;
  const std::int64_t start = clock.NowNs();
  for (int k = 1; start + k * 31'250'000LL < untilNs; ++k) {
    const std::int64_t deadline = start + k * 31'250'000LL;
    clock.SleepUntilNs(deadline);
    late.push_back(static_cast<double>(clock.NowNs() - deadline) / 1000.0);
  }
  return late;
}

void BM_RealTimePlay(benchmark::State& state) {
  const fl::Document doc = BenchSong();
  const fl::OfflineOptions options = Options();

  // The plan: the same song on the virtual clock.
  fl::ManualClock virtualClock;
  fl::OfflinePlayer planner(virtualClock);
  const std::optional<std::int64_t> plannedStop = planner.Play(doc, options);
  const std::vector<std::int64_t> planned = Onsets(planner.Messages());
  const std::vector<std::int64_t> plannedSteps = WheelSteps(planner.Messages());

  for (auto _ : state) {
    fl::EngineThreadHost host;
    fl::MidiOut out;
    fl::TimestampingMidiSink sink(fl::SystemClock::Instance());
    out.SetRecordingSink(&sink);
    fl::PlaybackViewQueue view;  // nobody delivers: the engine must not care
    std::uint64_t rebases = 0;
    {
      fl::PlaybackEngine engine(out, host, view);
      engine.SetSettings(options.Settings);
      fl::EditState edit;
      const std::int64_t start = fl::SystemClock::Instance().NowNs();
      std::vector<double> bare;
      std::thread control([&] { bare = BareWakeLateness(start + plannedStop.value_or(0)); });
      engine.PlayTab(doc, edit, 0, static_cast<std::int16_t>(gBars - 1));
      // Seldom: every look takes the engine mutex, as the window's commands do.
      while (engine.IsPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(250));
      control.join();
      {
        std::lock_guard lock(host.Mutex());
        rebases = host.Rebases();
      }
      out.SetRecordingSink(nullptr);
      const std::vector<std::int64_t> played = Onsets(sink.Messages());
      const std::vector<std::int64_t> playedSteps = WheelSteps(sink.Messages());
      if (played.size() != planned.size() || playedSteps.size() != plannedSteps.size()) {
        state.SkipWithError("the real run did not send the planned notes and steps");
        return;
      }
      std::vector<double> stepDev(playedSteps.size());
      for (std::size_t i = 0; i < playedSteps.size(); ++i) {
        stepDev[i] = std::fabs(static_cast<double>(playedSteps[i] - start - plannedSteps[i]) / 1000.0);
      }
      std::vector<double> dev(played.size());
      std::vector<double> absDev(played.size());
      for (std::size_t i = 0; i < played.size(); ++i) {
        dev[i] = static_cast<double>(played[i] - start - planned[i]) / 1000.0;
        absDev[i] = std::fabs(dev[i]);
      }
      const std::int64_t end = plannedStop.value_or(planned.empty() ? 0 : planned.back());
      double firstSum = 0, lastSum = 0;
      int firstN = 0, lastN = 0;
      for (std::size_t i = 0; i < planned.size(); ++i) {
        if (planned[i] < 10'000'000'000) {
          firstSum += dev[i];
          ++firstN;
        }
        if (planned[i] >= end - 10'000'000'000) {
          lastSum += dev[i];
          ++lastN;
        }
      }
      state.counters["dev_p50_us"] = Percentile(absDev, 0.50);
      state.counters["dev_p99_us"] = Percentile(absDev, 0.99);
      state.counters["dev_max_us"] = Percentile(absDev, 1.0);
      state.counters["drift_us"] = (lastN ? lastSum / lastN : 0) - (firstN ? firstSum / firstN : 0);
      state.counters["rebases"] = static_cast<double>(rebases);
      state.counters["onsets"] = static_cast<double>(played.size());
      state.counters["step_p50_us"] = Percentile(stepDev, 0.50);
      state.counters["step_p99_us"] = Percentile(stepDev, 0.99);
      state.counters["step_max_us"] = Percentile(stepDev, 1.0);
      state.counters["steps"] = static_cast<double>(playedSteps.size());
      state.counters["machine_p99_us"] = Percentile(bare, 0.99);
      state.counters["machine_max_us"] = Percentile(bare, 1.0);
    }
  }
}
BENCHMARK(BM_RealTimePlay)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_OfflineRender(benchmark::State& state) {
  const fl::Document doc = BenchSong();
  const fl::OfflineOptions options = Options();
  const char* dir = std::getenv("TMPDIR");
  const std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/fl-bench-render-" +
                           std::to_string(getpid()) + ".wav";
  double songSeconds = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string error;
    if (!fl::RenderSongToWave(doc, options, path, 500'000'000, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    songSeconds += gBars * 2.0 + 0.5;
  }
  std::remove(path.c_str());
  if (seconds > 0) state.counters["x_realtime"] = songSeconds / seconds;
}
BENCHMARK(BM_OfflineRender)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--bars=", 7) == 0) {
      gBars = std::clamp(std::atoi(argv[i] + 7), 1, 90);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
