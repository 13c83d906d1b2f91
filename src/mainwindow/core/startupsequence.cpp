/*
 * Keeps start-up steps as named callbacks in the order they were added and runs them all. Each
 * step's exception is caught so that the later steps still run.
 */
#include "mainwindow/core/startupsequence.h"

#include <exception>
#include <ostream>
#include <utility>

namespace fl {

void StartupSequence::Add(std::string name, std::function<void()> step) {
  steps_.push_back(Step{std::move(name), std::move(step)});
}

std::vector<int> StartupSequence::Run(std::ostream& errors, const Observer& observer) const {
  std::vector<int> failed;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const Step& step = steps_[i];
    try {
      // The observer sits inside the try: if it throws, the step is skipped and reported as
      // failed. A step with no callable counts as done.
      if (observer) observer(number, step.Name);
      if (step.Run) step.Run();
    } catch (const std::exception& e) {
      errors << "fl404: start-up step " << number << " (" << step.Name << ") failed: " << e.what() << "\n";
      failed.push_back(number);
    } catch (...) {
      errors << "fl404: start-up step " << number << " (" << step.Name << ") failed\n";
      failed.push_back(number);
    }
  }
  return failed;
}

}  // namespace fl
