#pragma once
// The start-up of the main window as a list of named steps run in order. A step that fails is
// reported on the error stream and the next step runs: a damaged settings file or a missing device
// must not leave a window that cannot be used, and the last steps (the undo ring, the layout, the
// keyboard focus) always run.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

class StartupSequence {
 public:
  // Called before each step with its number (from 1) and name; an exception from it counts as
  // that step's failure (the step itself is then not run).
  using Observer = std::function<void(int number, std::string_view name)>;

  void Add(std::string name, std::function<void()> step);
  std::size_t size() const { return steps_.size(); }
  const std::string& Name(std::size_t i) const { return steps_[i].Name; }

  // Runs every step; the numbers of the steps that failed.
  std::vector<int> Run(std::ostream& errors, const Observer& observer = {}) const;

 private:
  struct Step {
    std::string Name;
    std::function<void()> Run;
  };
  std::vector<Step> steps_;
};

}  // namespace fl
