#pragma once
// Shell on QDesktopServices: the desktop's browser, mail program or file viewer opens what
// CheckShellTarget accepts; everything else is refused with a line on stderr. A help page that the
// desktop has no program for is shown in the program's own help window instead.
#include <QPointer>
#include <QUrl>

#include <filesystem>
#include <functional>

#include "platform/shell.h"

namespace fl {

class HelpViewer;

class QtShell : public Shell {
 public:
  // dataFolder names the Data folder at the moment of each call; desktop opens an address on the
  // desktop (QDesktopServices::openUrl when empty) and says whether it found a program for it.
  explicit QtShell(std::function<std::filesystem::path()> dataFolder,
                   std::function<bool(const QUrl&)> desktop = {});
  ~QtShell() override;
  bool Open(std::string_view target) override;
  // The help window, once a page was shown in it and while it is open; else null.
  HelpViewer* Viewer() const;

 private:
  std::function<std::filesystem::path()> dataFolder_;
  std::function<bool(const QUrl&)> desktop_;
  QPointer<HelpViewer> viewer_;
};

}  // namespace fl
