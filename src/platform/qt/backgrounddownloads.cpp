#include "platform/qt/backgrounddownloads.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

namespace fl {

std::int32_t BackgroundDownloads::DownloadFile(const std::string& address, const std::string& fileName) {
  DownloadControl control;
  return DownloadFileWatched(address, fileName, control);
}

std::int32_t BackgroundDownloads::DownloadFileWatched(const std::string& address, const std::string& fileName,
                                                      DownloadControl& control) {
  if (control.Cancelled()) return kDownloadCancelled;
  DownloadControl* const outer = running_;
  running_ = &control;
  QEventLoop wait;
  std::atomic<bool> done{false};
  std::int32_t code = kDownloadCancelled;
  std::thread worker([&] {
    try {
      code = net_.DownloadFileWatched(address, fileName, control);
    } catch (const std::exception&) {
      code = kDownloadCannotWrite;
    }
    done = true;
    // Wakes the wait at once; the timer below would also see it.
    QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
  });
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, &wait, [&] {
    if (Progress) Progress(control.Received(), control.Expected());
    if (done) wait.quit();
  });
  ticks.start(100);
  if (Progress) Progress(0, -1);
  // Every event of the program goes on here: the window that started the download repaints and
  // takes its Cancel button; a modal window keeps the others from input as before. Only the end of
  // the program ends the wait early, and then the download stops too.
  wait.exec();
  if (!done) control.Cancel();
  worker.join();
  running_ = outer;
  if (Progress) Progress(control.Received(), control.Expected());
  return control.Cancelled() ? kDownloadCancelled : code;
}

void BackgroundDownloads::Cancel() {
  if (running_ != nullptr) running_->Cancel();
}

std::string DownloadSizeText(std::int64_t received, std::int64_t expected) {
  const auto size = [](std::int64_t bytes) {
    char text[32];
    if (bytes < 1024) {
      std::snprintf(text, sizeof text, "%lld B", static_cast<long long>(bytes));
    } else if (bytes < 1024 * 1024) {
      std::snprintf(text, sizeof text, "%lld KB", static_cast<long long>(bytes / 1024));
    } else {
      // One decimal, written with '.' whatever the locale.
      const long long tenths = bytes * 10 / (1024 * 1024);
      std::snprintf(text, sizeof text, "%lld.%lld MB", tenths / 10, tenths % 10);
    }
    return std::string(text);
  };
  std::string text = size(received);
  if (expected >= 0) text += " / " + size(expected);
  return text;
}

}  // namespace fl
