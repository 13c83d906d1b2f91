#pragma once
// The desktop's own tools that refresh its caches after setup changed the user's file types and
// menu entries (update-mime-database, update-desktop-database). They are optional: where a tool is
// missing, the desktop picks the change up when it next rebuilds its caches.
#include <string>
#include <vector>

namespace fl {

class ToolRunner {
 public:
  virtual ~ToolRunner() = default;
  // Runs the tool, found by name on the search path, with these arguments (no shell reads them)
  // and waits for it. False when it is not there, could not start or did not end with status 0.
  virtual bool Run(const std::string& tool, const std::vector<std::string>& arguments) = 0;
};

// Runs tools as child processes, their output thrown away. Only absolute folders of PATH are
// searched, so a relative entry cannot make the working folder's files run.
class SystemToolRunner : public ToolRunner {
 public:
  bool Run(const std::string& tool, const std::vector<std::string>& arguments) override;
};

// Records the calls and runs nothing, for tests.
class RecordingToolRunner : public ToolRunner {
 public:
  struct Call {
    std::string Tool;
    std::vector<std::string> Arguments;
    bool operator==(const Call&) const = default;
  };
  bool Run(const std::string& tool, const std::vector<std::string>& arguments) override {
    calls.push_back({tool, arguments});
    return true;
  }
  std::vector<Call> calls;
};

}  // namespace fl
