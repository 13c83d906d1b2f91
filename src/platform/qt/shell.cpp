#include "platform/qt/shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <cstdio>
#include <utility>

namespace fl {

QtShell::QtShell(std::function<std::filesystem::path()> dataFolder) : dataFolder_(std::move(dataFolder)) {}

bool QtShell::Open(std::string_view target) {
  const ShellTarget checked = CheckShellTarget(target, dataFolder_ ? dataFolder_() : std::filesystem::path());
  QUrl url;
  switch (checked.Kind) {
    case ShellTargetKind::Refused:
      std::fprintf(stderr, "fl404: not handed to the desktop: %s\n", checked.Reason.c_str());
      return false;
    case ShellTargetKind::WebPage:
    case ShellTargetKind::MailLink:
      url = QUrl(QString::fromStdString(checked.Url), QUrl::TolerantMode);
      break;
    case ShellTargetKind::DataFile:
      url = QUrl::fromLocalFile(QString::fromStdString(checked.File.string()));
      break;
  }
  // The parsed address must still be of the kind that was checked.
  const QString scheme = url.scheme().toLower();
  const bool sameKind = checked.Kind == ShellTargetKind::DataFile ? scheme == "file"
                        : checked.Kind == ShellTargetKind::MailLink ? scheme == "mailto"
                                                                     : scheme == "http" || scheme == "https";
  if (!url.isValid() || !sameKind || (checked.Kind == ShellTargetKind::WebPage && url.host().isEmpty())) {
    std::fprintf(stderr, "fl404: not handed to the desktop: not a valid address\n");
    return false;
  }
  return QDesktopServices::openUrl(url);
}

}  // namespace fl
