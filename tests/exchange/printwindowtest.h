#pragma once
// A printer for the window tests: each job is drawn on a recording canvas and kept, so that a test
// reads which pages were sent in which order and what stood on them.
#include <functional>
#include <string>
#include <vector>

#include "exchange/qt/pageprinter.h"
#include "render/recordingcanvas.h"

namespace fl::test {

class RecordingPagePrinter : public PagePrinter {
 public:
  struct Job {
    int Width = 0;
    int Height = 0;
    bool Landscape = false;
    std::string Drawing;  // the calls, one line each
  };
  bool Available() const override { return available; }
  std::string Name() const override { return "Test Printer"; }
  void SetLandscape(bool l) override { landscape = l; }
  bool Landscape() const override { return landscape; }
  bool PrintJob(int Width, int Height, const std::function<void(Canvas&)>& draw) override {
    if (!available || failAt == static_cast<int>(jobs.size())) return false;
    RecordingCanvas canvas(Width, Height);
    draw(canvas);
    jobs.push_back({Width, Height, landscape, canvas.Text()});
    return true;
  }
  // The text of the first Print call of a job that starts with prefix, or "".
  static std::string PrintedStartingWith(const Job& job, const std::string& prefix) {
    const std::string key = "Print (";
    for (std::size_t at = job.Drawing.find(key); at != std::string::npos; at = job.Drawing.find(key, at + 1)) {
      const std::size_t open = job.Drawing.find(") \"", at);
      if (open == std::string::npos) break;
      const std::size_t start = open + 3, end = job.Drawing.find('"', start);
      const std::string text = job.Drawing.substr(start, end - start);
      if (text.rfind(prefix, 0) == 0) return text;
    }
    return {};
  }

  bool available = true;
  bool landscape = false;
  int failAt = -1;
  std::vector<Job> jobs;
};

}  // namespace fl::test
