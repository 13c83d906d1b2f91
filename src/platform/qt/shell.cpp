/*
 * Opens a target in steps. CheckShellTarget classifies the text, the result becomes a QUrl, and
 * that URL is checked again against its kind before the desktop callback is asked. A help page
 * that no desktop program takes is shown in a HelpViewer. The shell creates that window on first
 * need and deletes it with itself.
 */
#include "platform/qt/shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <cstdio>
#include <utility>

#include "platform/qt/helpviewer.h"

namespace fl {

namespace {

bool IsHelpPage(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".htm" || ext == ".html";
}

}  // namespace

QtShell::QtShell(std::function<std::filesystem::path()> dataFolder, std::function<bool(const QUrl&)> desktop)
    : dataFolder_(std::move(dataFolder)), desktop_(std::move(desktop)) {
  if (!desktop_) desktop_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

// The QPointer turns null once the window has been destroyed elsewhere, so this deletes only a
// window that still exists.
QtShell::~QtShell() { delete viewer_.data(); }

HelpViewer* QtShell::Viewer() const { return viewer_.data(); }

bool QtShell::Open(std::string_view target) {
  // The Data folder is asked for on every call; without a callback the empty path fails
  // CheckShellTarget as "there is no Data folder".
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
  // Tolerant parsing may read the text differently from CheckShellTarget; a result whose scheme
  // differs from the checked kind is refused.
  const bool sameKind = checked.Kind == ShellTargetKind::DataFile ? scheme == "file"
                        : checked.Kind == ShellTargetKind::MailLink ? scheme == "mailto"
                                                                     : scheme == "http" || scheme == "https";
  // A web page must still have a host after Qt's parsing.
  if (!url.isValid() || !sameKind || (checked.Kind == ShellTargetKind::WebPage && url.host().isEmpty())) {
    std::fprintf(stderr, "fl404: not handed to the desktop: not a valid address\n");
    return false;
  }
  if (desktop_(url)) return true;
  // Only a data file ending exactly ".htm" or ".html" in lower case reaches the help window; any
  // other refusal by the desktop returns false.
  if (checked.Kind != ShellTargetKind::DataFile || !IsHelpPage(checked.File)) return false;
  // No browser on this desktop: the help is still there to read, in a window of the program's own.
  if (viewer_.isNull()) viewer_ = new HelpViewer;
  // One window is reused for later pages; once it has been destroyed, the null QPointer makes the
  // next page create a new one.
  viewer_->ShowPage(checked.File);
  return true;
}

}  // namespace fl
