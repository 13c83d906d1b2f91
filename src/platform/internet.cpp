#include "platform/internet.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace fl {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The folder part of a file name ("." for a bare name), for the temporary file beside it.
std::string FolderOf(const std::string& fileName) {
  const auto cut = fileName.find_last_of('/');
  if (cut == std::string::npos) return ".";
  if (cut == 0) return "/";
  return fileName.substr(0, cut);
}

std::string BaseOf(const std::string& fileName) {
  const auto cut = fileName.find_last_of('/');
  return cut == std::string::npos ? fileName : fileName.substr(cut + 1);
}

struct Sink {
  int fd = -1;
  std::int64_t written = 0;
  std::int64_t cap = 0;
  bool tooLarge = false;
  bool writeFailed = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->written + static_cast<std::int64_t>(n) > sink->cap) {
    sink->tooLarge = true;
    return 0;  // makes libcurl stop the transfer
  }
  size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(sink->fd, data + done, n - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      sink->writeFailed = true;
      return 0;
    }
    done += static_cast<size_t>(w);
  }
  sink->written += static_cast<std::int64_t>(n);
  return n;
}

// Removes the temporary file unless it was handed over.
class TempFile {
 public:
  explicit TempFile(const std::string& target) {
    path_ = FolderOf(target) + "/." + BaseOf(target) + ".download-XXXXXX";
    std::vector<char> buf(path_.begin(), path_.end());
    buf.push_back('\0');
    fd_ = ::mkstemp(buf.data());
    if (fd_ >= 0) {
      created_ = true;
      path_.assign(buf.data());
      // mkstemp makes the file private; a downloaded page or song is an ordinary file of the user.
      ::fchmod(fd_, 0644);
    }
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !kept_) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Flushes, closes and renames over target; false when any step fails.
  bool Commit(const std::string& target) {
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) return false;
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    kept_ = true;
    return true;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool kept_ = false;
};

}  // namespace

std::int32_t CurlInternet::DownloadFile(const std::string& address, const std::string& fileName) {
  InitCurlOnce();
  if (fileName.empty() || fileName.find('\0') != std::string::npos || address.find('\0') != std::string::npos) {
    return kDownloadCannotWrite;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return CURLE_FAILED_INIT;

  TempFile temp(fileName);
  if (!temp.ok()) {
    curl_easy_cleanup(curl);
    return kDownloadCannotWrite;
  }
  Sink sink;
  sink.fd = temp.fd();
  sink.cap = limits_.MaxBytes;

  char error[CURL_ERROR_SIZE] = {};
  // Every limit must hold: a libcurl that refuses one of them (too old to know it, say) would
  // otherwise download without it.
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl, option, value);
  };
  set(CURLOPT_URL, address.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, limits_.MaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_FAILONERROR, 1L);
  set(CURLOPT_CONNECTTIMEOUT, limits_.ConnectTimeoutSeconds);
  set(CURLOPT_TIMEOUT, limits_.TotalTimeoutSeconds);
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.MaxBytes));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_USERAGENT, "Fretloom/4.0");
  set(CURLOPT_WRITEFUNCTION, WriteBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&sink));
  set(CURLOPT_ERRORBUFFER, static_cast<char*>(error));

  if (rc == CURLE_OK) rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);

  if (sink.tooLarge) return kDownloadTooLarge;
  if (sink.writeFailed) return kDownloadCannotWrite;
  if (rc != CURLE_OK) return static_cast<std::int32_t>(rc);
  if (!temp.Commit(fileName)) return kDownloadCannotWrite;
  return kDownloadOk;
}

std::int32_t DownloadFile(const std::string& address, const std::string& fileName) {
  CurlInternet internet;
  return internet.DownloadFile(address, fileName);
}

}  // namespace fl
