#pragma once
// What the benchmark programs that draw through Qt share: the figures of pages drawn one by one, and
// a main() that starts a QGuiApplication on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace fl::bench {

// The time of every page drawn, reported as the counters ms_per_page (the mean) and slowest_ms.
class PageTimes {
 public:
  // The clock of one page: from Start to Stop.
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    slowest_ = std::max(slowest_, ms);
    total_ += ms;
    ++drawn_;
  }

  void Report(benchmark::State& state) const {
    state.counters["ms_per_page"] = total_ / static_cast<double>(std::max(1L, drawn_));
    state.counters["slowest_ms"] = slowest_;
  }

 private:
  std::chrono::steady_clock::time_point start_;
  double slowest_ = 0, total_ = 0;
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
