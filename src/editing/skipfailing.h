#pragma once
// Runs one step of a chain of handlers: a step that fails (the cursor outside the song) is skipped,
// and the chain goes on with the next.
#include <exception>

namespace fl::editsupport {

template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace fl::editsupport
