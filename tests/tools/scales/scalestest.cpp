/*
 * Supplies the shared helpers of the scale-tool tests: a program folder in a fresh temporary
 * directory that the fixture swaps in and back out, byte-level file reading and writing, a scale
 * diagram built from cells, and a virtual-clock harness for tool timers and MIDI output.
 * VirtualToolTimer wraps an engine timer on a VirtualTimerHost and routes every call through
 * Locked, while a thread-local flag marks when one of its tick handlers is running. VirtualTools
 * registers itself as the recording sink of its MidiOut, stamps each message with the virtual time
 * and filters that record by status byte.
 */
#include "scalestest.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/folders.h"

namespace fl::test {

// The current program folder is saved in the initializer so the destructor can put it back;
// mkdtemp replaces the XXXXXX in place, so pattern ends up as the new folder's path.
ProgramFolderTest::ProgramFolderTest() : saved_(ProgramFolder()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fl-scales-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  root_ = pattern;
  std::filesystem::create_directories(root_ / "Data");
  SetProgramFolder(root_);
}

ProgramFolderTest::~ProgramFolderTest() {
  SetProgramFolder(saved_);
  std::error_code ec;
  // Owner permissions are added back first so that a test which made something read-only cannot
  // stop remove_all; errors land in ec so the destructor throws none.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(root_, ec);
}

// A path that cannot be opened yields an empty string.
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

// Values is indexed by position first and string second; Tunings lists seven pitches from the
// first string to the seventh.
ScaleDiagram ScaleWith(std::initializer_list<std::pair<int, int>> cells, std::int16_t strings) {
  ScaleDiagram d;
  d.Strings = strings;
  d.Tunings = {64, 59, 55, 50, 45, 40, 35};
  for (const auto& [p, s] : cells) d.Values[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] = true;
  return d;
}

namespace {
// True only while a tick handler on this thread runs, so Locked can tell a call from inside a tick
// from one outside.
thread_local bool tInTick = false;
}

VirtualToolTimer::VirtualToolTimer(VirtualTimerHost& host, std::function<void()> onTick) : host_(host) {
  Locked([&] {
    timer_.emplace(host, [onTick = std::move(onTick)] {
      tInTick = true;
      onTick();
      tInTick = false;
    });
    timer_->SetPeriodic(true);
  });
}

VirtualToolTimer::~VirtualToolTimer() {
  Locked([&] { timer_.reset(); });
}

template <class F>
void VirtualToolTimer::Locked(F f) const {
  // Inside a tick the body runs unlocked; outside, it runs under the host's std::mutex, which is
  // not recursive and so must not be locked twice by one thread.
  if (tInTick) {
    f();
  } else {
    std::lock_guard<std::mutex> lock(host_.Mutex());
    f();
  }
}

bool VirtualToolTimer::Enabled() const {
  bool enabled = false;
  Locked([&] { enabled = timer_->Enabled(); });
  return enabled;
}

void VirtualToolTimer::SetEnabled(bool enabled) {
  Locked([&] { timer_->SetEnabled(enabled); });
}

std::int32_t VirtualToolTimer::Interval() const {
  std::int32_t interval = 0;
  Locked([&] { interval = timer_->Interval(); });
  return interval;
}

void VirtualToolTimer::SetInterval(std::int32_t ms) {
  Locked([&] { timer_->SetInterval(ms); });
}

VirtualTools::VirtualTools() { out.SetRecordingSink(this); }
VirtualTools::~VirtualTools() { out.SetRecordingSink(nullptr); }

void VirtualTools::Received(const MidiShortMessage& message) { sent.push_back({NowMs(), message}); }

std::vector<std::pair<std::int64_t, int>> VirtualTools::NoteOns() const {
  std::vector<std::pair<std::int64_t, int>> notes;
  for (const TimedMessage& m : sent) {
    // Status 0x90 to 0x9F is a note-on on any channel; velocity 0 is left to NoteOffs.
    if ((m.Message.Status & 0xF0) == 0x90 && m.Message.Data2 > 0) notes.emplace_back(m.Ms, m.Message.Data1);
  }
  return notes;
}

std::vector<std::pair<std::int64_t, int>> VirtualTools::NoteOffs() const {
  std::vector<std::pair<std::int64_t, int>> notes;
  for (const TimedMessage& m : sent) {
    if ((m.Message.Status & 0xF0) == 0x90 && m.Message.Data2 == 0) notes.emplace_back(m.Ms, m.Message.Data1);
  }
  return notes;
}

int VirtualTools::CountOfController(int controller) const {
  int n = 0;
  for (const TimedMessage& m : sent) n += (m.Message.Status & 0xF0) == 0xB0 && m.Message.Data1 == controller ? 1 : 0;
  return n;
}

int VirtualTools::CountOf(int status) const {
  int n = 0;
  // The whole status byte must match, channel included: 0xB1 counts controllers on channel 1 only,
  // which CountOfController cannot tell apart.
  for (const TimedMessage& m : sent) n += m.Message.Status == status ? 1 : 0;
  return n;
}

}  // namespace fl::test
