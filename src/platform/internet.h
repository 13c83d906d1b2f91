#pragma once
// The Internet layer: downloading a web page or file to disk for the imports.
//
// Addresses come from the command line and from web pages, so a download is held in: http and
// https only (redirects too, at most 5), certificates checked, HTTP errors are failures, time limits
// on connecting and on the whole transfer, and a cap on the size that holds while the body arrives
// (not only by its announced length). The body goes to a temporary file beside the target, which
// replaces the target only when everything arrived: a failed download leaves an existing file as it
// was. Nothing downloaded is ever run.
#include <cstdint>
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

class Internet {
 public:
  virtual ~Internet() = default;
  // Downloads address into fileName: 0 exactly when the file was written, else a nonzero code.
  virtual std::int32_t DownloadFile(const std::string& address, const std::string& fileName) = 0;
};

// The layer on libcurl.
class CurlInternet : public Internet {
 public:
  explicit CurlInternet(DownloadLimits limits = {}) : limits_(limits) {}
  std::int32_t DownloadFile(const std::string& address, const std::string& fileName) override;

 private:
  DownloadLimits limits_;
};

// DownloadFile on libcurl with the standard limits: 0 exactly when the file was written; otherwise
// libcurl's code (1 scheme refused, 22 HTTP error, 63 too large, 23 the file could not be written,
// 6 or 7 no host or no connection, 28 too slow, ...).
std::int32_t DownloadFile(const std::string& address, const std::string& fileName);

}  // namespace fl
