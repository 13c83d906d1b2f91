#pragma once
// A tool window that the user closes stays loaded, hidden, until the main window goes; yet each
// tool window shows what it read when it loaded (its folder, the game statistics, a fresh puzzle).
// So a window shown again after a close loads again: it shows the files and the statistics as they
// are now, and a game window does not write back statistics that were reset while it was closed.
#include <functional>

namespace fl {

class LoadsAgainAfterClose {
 public:
  // The window was closed: its next show loads it again.
  void Closed() { closed_ = true; }
  // The window is being shown: runs load when the window was closed since it last loaded.
  void Shown(const std::function<void()>& load) {
    if (!closed_) return;
    closed_ = false;
    if (load) load();
  }
  bool ClosedSinceLoad() const { return closed_; }

 private:
  bool closed_ = false;
};

}  // namespace fl
