#pragma once
// The Internet layer: downloading a web page or file to disk for the imports, and sending a file
// to the user's FTP server.
//
// Addresses come from the command line and from web pages, so a download is held in: http and
// https only (redirects too, at most 5), certificates checked, HTTP errors are failures, time limits
// on connecting and on the whole transfer, and a cap on the size that holds while the body arrives
// (not only by its announced length). The body goes to a temporary file beside the target, which
// replaces the target only when everything arrived: a failed download leaves an existing file as it
// was. Nothing downloaded is ever run.
//
// An upload goes over a connection of its own to port 21 of the server the user named, logs in with
// the user's name and password, and stores the file under its own name in the folder that the
// login opens, in active mode (the server connects back for the data) and with the transfer type
// the user chose. The address is built here from a host name or address and a plain file name, so
// nothing the user types can change the protocol, the port or the folder, nor add commands. The
// password is a secret: it goes to the server and nowhere else, never into a log or a message.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace fl {

struct DownloadLimits {
  std::int64_t MaxBytes = 32 * 1024 * 1024;
  long ConnectTimeoutSeconds = 15;
  long TotalTimeoutSeconds = 120;
  long MaxRedirects = 5;
};

// The result codes DownloadFile gives besides libcurl's own.
inline constexpr std::int32_t kDownloadOk = 0;
inline constexpr std::int32_t kDownloadSchemeRefused = 1;    // CURLE_UNSUPPORTED_PROTOCOL
inline constexpr std::int32_t kDownloadHttpError = 22;       // CURLE_HTTP_RETURNED_ERROR
inline constexpr std::int32_t kDownloadCannotWrite = 23;     // CURLE_WRITE_ERROR
inline constexpr std::int32_t kDownloadTooLarge = 63;        // CURLE_FILESIZE_EXCEEDED
inline constexpr std::int32_t kDownloadCancelled = 42;       // CURLE_ABORTED_BY_CALLBACK: stopped by Cancel

// What another thread sees of a download, and its way of stopping one: the download counts the
// bytes of the body as they arrive, and Cancel ends it at once, whatever it is waiting for (the
// download then answers kDownloadCancelled and leaves no file). A control serves one download; once
// cancelled it stays so.
class DownloadControl {
 public:
  DownloadControl();
  ~DownloadControl();
  DownloadControl(const DownloadControl&) = delete;
  DownloadControl& operator=(const DownloadControl&) = delete;

  void Cancel();  // from any thread
  bool Cancelled() const { return cancelled_.load(); }
  std::int64_t Received() const { return received_.load(); }  // bytes of the body so far
  std::int64_t Expected() const { return expected_.load(); }  // the announced length, or -1

  // For the layer that downloads.
  void SetReceived(std::int64_t bytes) { received_.store(bytes); }
  void SetExpected(std::int64_t bytes) { expected_.store(bytes); }
  // Readable once Cancel has been called: a download waits on it beside its sockets.
  int WakeDescriptor() const { return wake_; }

 private:
  std::atomic<bool> cancelled_{false};
  std::atomic<std::int64_t> received_{0};
  std::atomic<std::int64_t> expected_{-1};
  int wake_ = -1;
};

// The mode of an upload, as the put takes it: the transfer type in the low two bits (ASCII, or
// binary for the other two), and the flag that keeps the file out of the client's cache, which this
// client does not have, so it changes nothing.
inline constexpr std::int32_t kFtpTransferTypeUnknown = 0;
inline constexpr std::int32_t kFtpTransferTypeAscii = 1;
inline constexpr std::int32_t kFtpTransferTypeBinary = 2;
inline constexpr std::int32_t kFtpNoCacheWrite = 0x04000000;

inline constexpr long kFtpPort = 21;

// The server and the login of an upload.
struct FtpLogin {
  std::string Server;  // a host name or address, without scheme, port or folder
  std::string User;
  std::string Password;  // never logged or shown
  long Port = kFtpPort;
};

struct UploadLimits {
  long ConnectTimeoutSeconds = 15;
  // The server's connection back for the data, and each answer of the server.
  long AnswerTimeoutSeconds = 30;
  // A transfer that moves no byte for this long is given up.
  long StallSeconds = 60;
};

// The result codes FtpPutFile gives besides libcurl's own.
inline constexpr std::int32_t kUploadOk = 0;
inline constexpr std::int32_t kUploadBadAddress = 3;   // CURLE_URL_MALFORMAT: no host, or no plain file name
inline constexpr std::int32_t kUploadCannotRead = 26;  // CURLE_READ_ERROR: the local file
inline constexpr std::int32_t kUploadLoginDenied = 67; // CURLE_LOGIN_DENIED
inline constexpr std::int32_t kUploadNotAvailable = 4; // CURLE_NOT_BUILT_IN: a layer without FTP

// The address of an upload, "ftp://" host ":" port "/" the escaped remote name (the name in the
// login folder), or no value when Server is not a host name, an IPv4 address or an IPv6 address
// (bare or in brackets), or RemoteName is not a plain file name (empty, ".", "..", a '/', a '\',
// or a control character such as CR or LF).
std::optional<std::string> FtpPutAddress(const std::string& Server, long Port, const std::string& RemoteName);

class Internet {
 public:
  virtual ~Internet() = default;
  // Downloads address into fileName: 0 exactly when the file was written, else a nonzero code.
  virtual std::int32_t DownloadFile(const std::string& address, const std::string& fileName) = 0;
  // The same, followed and stoppable through control, which may be used from another thread. A
  // layer that cannot follow a download only looks at control before it starts.
  virtual std::int32_t DownloadFileWatched(const std::string& address, const std::string& fileName,
                                           DownloadControl& control);
  // Sends the local file LocalName to the server as RemoteName in the login folder, over a
  // connection of its own; Mode as above. 0 exactly when the server took the whole file, else a
  // nonzero code. A layer without an FTP client answers kUploadNotAvailable.
  virtual std::int32_t FtpPutFile(const FtpLogin& login, const std::string& LocalName, const std::string& RemoteName,
                                  std::int32_t Mode);
};

// The layer on libcurl.
class CurlInternet : public Internet {
 public:
  explicit CurlInternet(DownloadLimits limits = {}, UploadLimits uploadLimits = {})
      : limits_(limits), uploadLimits_(uploadLimits) {}
  std::int32_t DownloadFile(const std::string& address, const std::string& fileName) override;
  std::int32_t DownloadFileWatched(const std::string& address, const std::string& fileName,
                                   DownloadControl& control) override;
  std::int32_t FtpPutFile(const FtpLogin& login, const std::string& LocalName, const std::string& RemoteName,
                          std::int32_t Mode) override;

 private:
  DownloadLimits limits_;
  UploadLimits uploadLimits_;
};

// DownloadFile on libcurl with the standard limits: 0 exactly when the file was written; otherwise
// libcurl's code (1 scheme refused, 22 HTTP error, 63 too large, 23 the file could not be written,
// 6 or 7 no host or no connection, 28 too slow, 42 cancelled, ...).
std::int32_t DownloadFile(const std::string& address, const std::string& fileName);

}  // namespace fl
