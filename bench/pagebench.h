#pragma once
// What the benchmark programs that draw through Qt share: the figures of pages drawn one by one, and
// a main() that starts a QGuiApplication on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace fl::bench {

// The time of every page drawn, reported as the counters ms_per_page (the mean) and slowest_ms; and
// slowest_cpu_ms, the slowest by the thread's own processor time, which a machine busy with other
// work does not inflate.
class PageTimes {
 public:
  // The clock of one page: from Start to Stop.
  void Start() {
    start_ = std::chrono::steady_clock::now();
    cpuStart_ = ThreadCpuMs();
  }
  void Stop() {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    slowest_ = std::max(slowest_, ms);
    slowestCpu_ = std::max(slowestCpu_, ThreadCpuMs() - cpuStart_);
    total_ += ms;
    ++drawn_;
  }

  void Report(benchmark::State& state) const {
    state.counters["ms_per_page"] = total_ / static_cast<double>(std::max(1L, drawn_));
    state.counters["slowest_ms"] = slowest_;
    state.counters["slowest_cpu_ms"] = slowestCpu_;
  }

 private:
  static double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  std::chrono::steady_clock::time_point start_;
  double cpuStart_ = 0;
  double slowest_ = 0, slowestCpu_ = 0, total_ = 0;
  long drawn_ = 0;
};

// The whole main() of such a program. QT_QPA_PLATFORM=offscreen unless the environment names a
// platform.
inline int RunQtBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace fl::bench
