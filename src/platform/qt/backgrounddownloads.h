#pragma once
// Downloads for the windows: each runs on a worker thread while the window thread goes on with its
// events, so that a slow server freezes nothing. The call itself waits (in an event loop of its own)
// until the download has ended, so code written for a plain Internet keeps its order; meanwhile the
// windows repaint, Progress reports the bytes so far, and Cancel stops the transfer at once.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/internet.h"

namespace fl {

class BackgroundDownloads : public Internet {
 public:
  // Downloads go through net, which must allow calls from another thread (CurlInternet does).
  explicit BackgroundDownloads(Internet& net) : net_(net) {}

  // Called on the window thread a few times a second while a download runs, and once at its start:
  // the bytes of the body so far and the announced length (-1 while unknown).
  std::function<void(std::int64_t received, std::int64_t expected)> Progress;

  // kDownloadCancelled when Cancel stopped it; otherwise the code of the download.
  std::int32_t DownloadFile(const std::string& address, const std::string& fileName) override;
  std::int32_t DownloadFileWatched(const std::string& address, const std::string& fileName,
                                   DownloadControl& control) override;
  std::int32_t FtpPutFile(const FtpLogin& login, const std::string& LocalName, const std::string& RemoteName,
                          std::int32_t Mode) override {
    return net_.FtpPutFile(login, LocalName, RemoteName, Mode);
  }

  bool Downloading() const { return running_ != nullptr; }
  // Stops the running download; nothing when none runs.
  void Cancel();

 private:
  Internet& net_;
  DownloadControl* running_ = nullptr;
};

// The bytes of a download as a status line shows them: "812 B", "12 KB", "3.4 MB", and after a
// slash the announced length when there is one ("12 KB / 40 KB").
std::string DownloadSizeText(std::int64_t received, std::int64_t expected);

}  // namespace fl
