#pragma once
// Fixtures of the practice-tool tests: a program folder of their own, so that the Data folder is
// the test's, small file helpers, and game timers on a virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/practice/notegame.h"

namespace fl::practicetest {

// Makes a fresh temporary folder the program folder for the test's life; the one before comes back
// afterwards.
class ProgramFolderTest : public ::testing::Test {
 protected:
  ProgramFolderTest();
  ~ProgramFolderTest() override;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path saved_;
  std::filesystem::path root_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// The folder data/ of the source tree (the Data folder as it ships).
std::filesystem::path SourceDataFolder();

// Ordinary window timers on one virtual clock: Advance delivers every tick due, in time order.
class VirtualGameClock {
 public:
  class Timer : public GameTimer {
   public:
    Timer(VirtualGameClock& clock, std::int32_t interval) : clock_(clock), interval_(interval) {}
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    std::int32_t Interval() const override { return interval_; }
    void SetInterval(std::int32_t ms) override;
    std::function<void()> OnTick;
    std::int64_t NextDueMs() const { return next_; }

   private:
    friend class VirtualGameClock;
    VirtualGameClock& clock_;
    std::int32_t interval_;
    bool enabled_ = false;
    std::int64_t next_ = 0;
  };

  // Moves the clock on by ms, delivering each tick at its own time.
  void Advance(std::int64_t ms);
  std::int64_t NowMs() const { return now_; }
  void Add(Timer& timer) { timers_.push_back(&timer); }

 private:
  std::int64_t now_ = 0;
  std::vector<Timer*> timers_;
};

}  // namespace fl::practicetest
