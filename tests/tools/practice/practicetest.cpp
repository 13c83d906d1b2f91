/*
 * Swaps the program folder to a fresh temporary one for each test and restores the saved one
 * after. It also reads and writes whole files as bytes, and runs timers on a virtual clock. Each
 * timer reads its clock's now_ when it is switched on or its interval changes. Advance sets now_
 * to each tick's own time before calling OnTick, so a timer started from inside a tick counts from
 * that tick.
 */
#include "practicetest.h"

#include <unistd.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "common/folders.h"

namespace fl::practicetest {

ProgramFolderTest::ProgramFolderTest() : saved_(ProgramFolder()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fl-practice-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so afterwards pattern names the folder it made.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  root_ = pattern;
  std::filesystem::create_directories(root_ / "Data");
  SetProgramFolder(root_);
}

ProgramFolderTest::~ProgramFolderTest() {
  SetProgramFolder(saved_);
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::filesystem::path SourceDataFolder() { return FL_SOURCE_DATA_DIR; }

void VirtualGameClock::Timer::SetEnabled(bool enabled) {
  // Only switching a stopped timer on sets its due time. Enabling one that already runs keeps its
  // schedule.
  if (enabled && !enabled_) next_ = clock_.now_ + interval_;
  enabled_ = enabled;
}

void VirtualGameClock::Timer::SetInterval(std::int32_t ms) {
  // The interval is held to at least 1 ms, so Advance cannot loop forever at one instant.
  interval_ = ms < 1 ? 1 : ms;
  if (enabled_) next_ = clock_.now_ + interval_;
}

void VirtualGameClock::Advance(std::int64_t ms) {
  const std::int64_t end = now_ + ms;
  for (;;) {
    Timer* due = nullptr;
    for (Timer* t : timers_) {
      // The earliest due tick wins; on equal times, the timer added first goes first.
      if (t->enabled_ && t->next_ <= end && (due == nullptr || t->next_ < due->next_)) due = t;
    }
    if (due == nullptr) break;
    now_ = due->next_;
    due->next_ += due->interval_;
    if (due->OnTick) due->OnTick();
  }
  // The clock ends at the requested time even when the last tick came earlier.
  now_ = end;
}

}  // namespace fl::practicetest
