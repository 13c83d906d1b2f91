#include "platform/internet.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/eventfd.h>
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
  CURL* curl = nullptr;
  DownloadControl* control = nullptr;
  bool lengthSeen = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->control->Cancelled()) return 0;
  if (!sink->lengthSeen) {
    // Asked here, with the first bytes of the body: after a redirect the length of the answer that
    // was followed no longer counts.
    sink->lengthSeen = true;
    curl_off_t length = -1;
    if (curl_easy_getinfo(sink->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      sink->control->SetExpected(static_cast<std::int64_t>(length));
    }
  }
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
  sink->control->SetReceived(sink->written);
  return n;
}

// Runs the transfer, waiting on its sockets and on the control's wake-up together, so that a
// cancel ends it at once, also while nothing arrives or the connection is still being made.
CURLcode PerformWatched(CURL* curl, DownloadControl& control) {
  CURLM* multi = curl_multi_init();
  if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
  if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
    curl_multi_cleanup(multi);
    return CURLE_FAILED_INIT;
  }
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  while (!control.Cancelled()) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      result = CURLE_RECV_ERROR;
      int left = 0;
      while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) result = message->data.result;
      }
      break;
    }
    curl_waitfd wake{control.WakeDescriptor(), CURL_WAIT_POLLIN, 0};
    const bool canWake = wake.fd >= 0;
    // Without a wake-up descriptor a cancel is seen within a tenth of a second.
    if (curl_multi_poll(multi, canWake ? &wake : nullptr, canWake ? 1 : 0, canWake ? 1000 : 100, nullptr) !=
        CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
  }
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return result;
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

// A host name: letters, digits, '-', '_' and dots between labels; an IPv4 address is one too.
bool IsHostName(const std::string& s) {
  if (s.empty() || s.size() > 253 || s.front() == '.' || s.find("..") != std::string::npos) return false;
  for (const char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool IsIPv6Address(const std::string& s) {
  in6_addr address{};
  return s.find(':') != std::string::npos && ::inet_pton(AF_INET6, s.c_str(), &address) == 1;
}

bool IsPlainFileName(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

bool HasLineBreakOrNul(const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// Every byte but the unreserved ones as %XX, so that a name reaches the server as it is.
std::string EscapedPathSegment(const std::string& s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

// The bytes of the file to send. In an ASCII transfer libcurl puts a CR before every LF, as the
// protocol wants lines ended by CR LF; a file whose lines end with CR LF already would arrive with
// CR CR LF, so such a CR is dropped here and comes back from libcurl. A lone CR goes as it is.
struct UploadSource {
  std::FILE* File = nullptr;
  bool Ascii = false;
  bool HeldCR = false;  // a CR read whose next byte decides whether it goes
  char Chunk[16384];
  size_t ChunkSize = 0;
  size_t ChunkPos = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* source = static_cast<UploadSource*>(user);
  const size_t room = size * count;
  if (!source->Ascii) {
    // A read error ends the transfer as a failure; returned short it would read as the file's end.
    const size_t got = std::fread(buffer, 1, room, source->File);
    if (got < room && std::ferror(source->File)) return CURL_READFUNC_ABORT;
    return got;
  }
  size_t out = 0;
  while (out < room) {
    if (source->ChunkPos == source->ChunkSize) {
      source->ChunkSize = std::fread(source->Chunk, 1, sizeof source->Chunk, source->File);
      source->ChunkPos = 0;
      if (source->ChunkSize == 0) {
        if (source->HeldCR) {
          buffer[out++] = '\r';
          source->HeldCR = false;
        }
        break;
      }
    }
    const char c = source->Chunk[source->ChunkPos];
    if (source->HeldCR) {
      source->HeldCR = false;
      if (c != '\n') {
        buffer[out++] = '\r';
        continue;  // c is looked at again with the next byte of room
      }
    }
    ++source->ChunkPos;
    if (c == '\r') {
      source->HeldCR = true;
    } else {
      buffer[out++] = c;
    }
  }
  if (out == 0 && std::ferror(source->File)) return CURL_READFUNC_ABORT;
  return out;
}

}  // namespace

std::optional<std::string> FtpPutAddress(const std::string& Server, long Port, const std::string& RemoteName) {
  if (Port < 1 || Port > 65535 || !IsPlainFileName(RemoteName)) return std::nullopt;
  std::string host;
  if (IsHostName(Server)) {  // NOLINT(bugprone-branch-clone): a name and a bracketed IPv6 address go as typed
    host = Server;
  } else if (Server.size() > 2 && Server.front() == '[' && Server.back() == ']' &&
             IsIPv6Address(Server.substr(1, Server.size() - 2))) {
    host = Server;
  } else if (IsIPv6Address(Server)) {
    host = "[" + Server + "]";
  } else {
    return std::nullopt;
  }
  // One slash after the port: the name is taken in the folder the login opens.
  return "ftp://" + host + ":" + std::to_string(Port) + "/" + EscapedPathSegment(RemoteName);
}

std::int32_t Internet::FtpPutFile(const FtpLogin&, const std::string&, const std::string&, std::int32_t) {
  return kUploadNotAvailable;
}

std::int32_t CurlInternet::FtpPutFile(const FtpLogin& login, const std::string& LocalName,
                                      const std::string& RemoteName, std::int32_t Mode) {
  InitCurlOnce();
  const std::optional<std::string> address = FtpPutAddress(login.Server, login.Port, RemoteName);
  if (!address) return kUploadBadAddress;
  // A line break in the name or the password would end the login command and start another.
  if (HasLineBreakOrNul(login.User) || HasLineBreakOrNul(login.Password)) return kUploadLoginDenied;
  if (LocalName.find('\0') != std::string::npos) return kUploadCannotRead;

  // Opened without waiting, so that a named pipe in the file's place is refused at once.
  const int fd = ::open(LocalName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return kUploadCannotRead;
  struct stat st {};
  std::FILE* file = nullptr;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, 0) == 0) file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
    return kUploadCannotRead;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    std::fclose(file);
    return CURLE_FAILED_INIT;
  }
  UploadSource source;
  source.File = file;
  source.Ascii = (Mode & 3) == kFtpTransferTypeAscii;
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl, option, value);
  };
  set(CURLOPT_URL, address->c_str());
  set(CURLOPT_PROTOCOLS_STR, "ftp");
  set(CURLOPT_USERNAME, login.User.c_str());
  set(CURLOPT_PASSWORD, login.Password.c_str());
  set(CURLOPT_UPLOAD, 1L);
  set(CURLOPT_READFUNCTION, ReadUpload);
  set(CURLOPT_READDATA, static_cast<void*>(&source));
  set(CURLOPT_INFILESIZE_LARGE, source.Ascii ? curl_off_t{-1} : static_cast<curl_off_t>(st.st_size));
  set(CURLOPT_TRANSFERTEXT, source.Ascii ? 1L : 0L);
  // Active mode: the server connects back to the address of this end of the control connection.
  set(CURLOPT_FTPPORT, "-");
  set(CURLOPT_CONNECTTIMEOUT, uploadLimits_.ConnectTimeoutSeconds);
  set(CURLOPT_ACCEPTTIMEOUT_MS, uploadLimits_.AnswerTimeoutSeconds * 1000);
  set(CURLOPT_SERVER_RESPONSE_TIMEOUT, uploadLimits_.AnswerTimeoutSeconds);
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, uploadLimits_.StallSeconds);
  set(CURLOPT_NOSIGNAL, 1L);
  if (rc == CURLE_OK) rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  std::fclose(file);
  return static_cast<std::int32_t>(rc);
}

DownloadControl::DownloadControl() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DownloadControl::~DownloadControl() {
  if (wake_ >= 0) ::close(wake_);
}

void DownloadControl::Cancel() {
  cancelled_.store(true);
  if (wake_ >= 0) {
    const std::uint64_t one = 1;
    // The descriptor stays readable from now on, which is all the download asks of it.
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
  }
}

std::int32_t Internet::DownloadFileWatched(const std::string& address, const std::string& fileName,
                                           DownloadControl& control) {
  if (control.Cancelled()) return kDownloadCancelled;
  return DownloadFile(address, fileName);
}

std::int32_t CurlInternet::DownloadFile(const std::string& address, const std::string& fileName) {
  DownloadControl control;
  return DownloadFileWatched(address, fileName, control);
}

std::int32_t CurlInternet::DownloadFileWatched(const std::string& address, const std::string& fileName,
                                               DownloadControl& control) {
  InitCurlOnce();
  if (control.Cancelled()) return kDownloadCancelled;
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
  sink.curl = curl;
  sink.control = &control;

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
#if LIBCURL_VERSION_NUM >= 0x075700
  // A cancel while the host name is being looked up does not wait for the look-up to end. Not a
  // limit, so a libcurl without it downloads all the same.
  curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif

  if (rc == CURLE_OK) rc = PerformWatched(curl, control);
  curl_easy_cleanup(curl);

  if (control.Cancelled()) return kDownloadCancelled;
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
