#pragma once
// Shell on QDesktopServices: the desktop's browser, mail program or file viewer opens what
// CheckShellTarget accepts; everything else is refused with a line on stderr.
#include <filesystem>
#include <functional>

#include "platform/shell.h"

namespace fl {

class QtShell : public Shell {
 public:
  // dataFolder names the Data folder at the moment of each call.
  explicit QtShell(std::function<std::filesystem::path()> dataFolder);
  bool Open(std::string_view target) override;

 private:
  std::function<std::filesystem::path()> dataFolder_;
};

}  // namespace fl
