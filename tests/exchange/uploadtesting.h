#pragma once
// An Internet layer for the upload tests: it records every put and fails those of chosen names.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/internet.h"

namespace fl::test {

class RecordingInternet : public Internet {
 public:
  struct Put {
    FtpLogin login;
    std::string local;
    std::string remote;
    std::int32_t mode = 0;
  };
  std::vector<Put> puts;
  std::set<std::string> failing;  // remote names whose put fails
  std::function<void()> duringPut;  // runs inside each put, while the window waits for it

  std::int32_t DownloadFile(const std::string&, const std::string&) override { return 7; }
  std::int32_t FtpPutFile(const FtpLogin& login, const std::string& LocalName, const std::string& RemoteName,
                          std::int32_t Mode) override {
    puts.push_back({login, LocalName, RemoteName, Mode});
    if (duringPut) duringPut();
    return failing.count(RemoteName) != 0 ? kUploadLoginDenied : kUploadOk;
  }
};

}  // namespace fl::test
