// links: fl_common_widgets
// program: timer_bench
//
// How punctually ctlHiPreTimer's Timer() runs on the window thread. Each case runs periodic timers
// on the real scheduler for a while (60 s by default; --duration_s=N to change it) with an event
// loop on this thread, and reports:
//   ticks            ticks delivered with deadlines inside the run, all timers together
//   expected_ticks   duration / Interval per timer: every deadline exactly once
//   wrong_runs       timers whose deadlines were not start + k × Interval for k = 1, 2, ... without
//                    gap or repeat
//   dev_p50_us, dev_p99_us, dev_max_us
//                    the moment Timer() ran minus its deadline (start + k × Interval)
//   interval_p50_us, interval_p99_us
//                    the time between two runs of one timer's Timer()
//   wake_p99_us      how late the worker thread woke for a deadline, alone
//   drift_us         mean deviation in the last second minus that in the first
// Run it by hand on an idle machine: bench_timer [--duration_s=60] [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/tickscheduler.h"
#include "common/widgets/ctlhipretimer.h"

namespace {

using fl::ctlHiPreTimer;
using fl::ThreadTickScheduler;

int gDurationS = 60;

struct Probe {
  std::unique_ptr<ctlHiPreTimer> timer;
  std::int64_t startNs = 0;  // just before the timer was enabled
  std::vector<std::int64_t> deadlines;
  std::vector<std::int64_t> handled;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

void BM_Timers(benchmark::State& state, int count, int intervalMs) {
  ThreadTickScheduler& scheduler = ThreadTickScheduler::Instance();
  const std::int64_t durationNs = static_cast<std::int64_t>(gDurationS) * 1'000'000'000;
  const std::int64_t intervalNs = static_cast<std::int64_t>(intervalMs) * 1'000'000;
  for (auto _ : state) {
    // Wake-ups are recorded on the worker thread with the schedule locked: no allocation there.
    std::vector<std::int64_t> wakes;
    wakes.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(durationNs / intervalNs) + 1000);
    scheduler.SetWakeObserver([&wakes](std::int64_t lateness) {
      if (wakes.size() < wakes.capacity()) wakes.push_back(lateness);
    });

    std::vector<Probe> probes(static_cast<std::size_t>(count));
    for (Probe& p : probes) {
      p.timer = std::make_unique<ctlHiPreTimer>(nullptr, &scheduler);
      p.timer->SetPeriodic(true);
      p.timer->SetInterval(intervalMs);
      p.deadlines.reserve(static_cast<std::size_t>(durationNs / intervalNs) + 100);
      p.handled.reserve(p.deadlines.capacity());
      ctlHiPreTimer* timer = p.timer.get();
      QObject::connect(timer, &ctlHiPreTimer::Timer, [&p, timer, &scheduler] {
        p.handled.push_back(scheduler.NowNs());
        p.deadlines.push_back(timer->TickDeadlineNs());
      });
    }
    for (Probe& p : probes) {
      p.startNs = scheduler.NowNs();
      p.timer->SetEnabled(true);
    }
    QEventLoop loop;
    // A precise timer: a coarse one may end the loop up to 5 % early, before the last ticks came.
    QTimer::singleShot(static_cast<int>(durationNs / 1'000'000) + 300, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    for (Probe& p : probes) p.timer->SetEnabled(false);
    scheduler.SetWakeObserver(nullptr);

    std::int64_t ticks = 0;
    int wrongRuns = 0;
    std::vector<double> dev, intervals, firstSecond, lastSecond;
    for (const Probe& p : probes) {
      bool right = !p.deadlines.empty() && p.deadlines[0] - p.startNs >= intervalNs &&
                   p.deadlines[0] - p.startNs < intervalNs + 1'000'000;
      const std::int64_t runStart = p.deadlines.empty() ? p.startNs : p.deadlines[0] - intervalNs;
      std::int64_t inRun = 0;
      for (std::size_t k = 0; k < p.deadlines.size(); ++k) {
        if (p.deadlines[k] != p.deadlines[0] + static_cast<std::int64_t>(k) * intervalNs) right = false;
        if (p.deadlines[k] - runStart > durationNs) continue;
        ++inRun;
        const double d = static_cast<double>(p.handled[k] - p.deadlines[k]) / 1000.0;
        dev.push_back(d);
        if (p.deadlines[k] - runStart <= 1'000'000'000) firstSecond.push_back(d);
        if (p.deadlines[k] - runStart > durationNs - 1'000'000'000) lastSecond.push_back(d);
        if (k > 0) intervals.push_back(static_cast<double>(p.handled[k] - p.handled[k - 1]) / 1000.0);
      }
      if (inRun != durationNs / intervalNs) right = false;
      ticks += inRun;
      if (!right) ++wrongRuns;
    }
    std::vector<double> wakeUs;
    wakeUs.reserve(wakes.size());
    for (std::int64_t w : wakes) wakeUs.push_back(static_cast<double>(w) / 1000.0);

    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["expected_ticks"] = static_cast<double>(count * (durationNs / intervalNs));
    state.counters["wrong_runs"] = wrongRuns;
    state.counters["dev_p50_us"] = Percentile(dev, 0.50);
    state.counters["dev_p99_us"] = Percentile(dev, 0.99);
    state.counters["dev_max_us"] = dev.empty() ? 0 : *std::max_element(dev.begin(), dev.end());
    state.counters["interval_p50_us"] = Percentile(intervals, 0.50);
    state.counters["interval_p99_us"] = Percentile(intervals, 0.99);
    state.counters["wake_p99_us"] = Percentile(wakeUs, 0.99);
    state.counters["drift_us"] = Mean(lastSecond) - Mean(firstSecond);
  }
}

BENCHMARK_CAPTURE(BM_Timers, one_at_1ms, 1, 1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Timers, one_at_5ms, 1, 5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Timers, eight_at_5ms, 8, 5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Our own flag first, so that neither Qt nor the benchmark library sees it.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--duration_s=", 13) == 0) {
      gDurationS = std::max(2, std::atoi(argv[i] + 13));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
