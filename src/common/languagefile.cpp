#include "common/languagefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/folders.h"
#include "common/windows1252.h"

namespace fl {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Closes a file descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// After a cut at kMaxBytes, keeps only the lines that ended before the cut, so that no half line
// (or half a UTF-8 sequence) is taken for a whole one.
std::string_view CompleteLines(std::string_view bytes) {
  const std::size_t lastEnd = bytes.find_last_of("\r\n");
  return lastEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastEnd + 1);
}

// Valid UTF-8 after a byte-order mark is taken as it is; a malformed sequence there becomes U+FFFD
// so that the texts handed on are always well-formed.
std::string SanitizedUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length != 0 && i + length <= bytes.size() && IsValidUtf8(bytes.substr(i, length))) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      AppendUtf8(out, 0xFFFD);
      ++i;
    }
  }
  return out;
}

}  // namespace

LanguageFile LanguageFile::FromBytes(std::string_view bytes) {
  LanguageFile file;
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    file.text_ = SanitizedUtf8(bytes.substr(kUtf8Bom.size()));
    file.encoding_ = Encoding::Utf8;
  } else if (IsValidUtf8(bytes)) {
    file.text_ = std::string(bytes);
    file.encoding_ = Encoding::Utf8;
  } else {
    file.text_ = Windows1252ToUtf8(bytes);
    file.encoding_ = Encoding::Windows1252;
  }

  // Carriage return and line feed are the same bytes in both encodings, so the converted text is
  // split as the file was.
  const std::string& text = file.text_;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      file.lines_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)});
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) {
    file.lines_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text.size() - start)});
  }
  return file;
}

std::optional<LanguageFile> LanguageFile::Read(const std::filesystem::path& path, std::string* error) {
  // Opened without waiting: a named pipe in the file's place would otherwise hold the caller (the
  // program's start-up) until something writes to it; it is refused below like any file that is
  // not a regular one. For a regular file the flag changes nothing.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    SetError(error, path.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    SetError(error, path.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, path.string() + ": not a regular file");
    return std::nullopt;
  }

  // One byte more than the limit tells whether the file goes on. The size the system reports is
  // only a first guess: the file may grow or shrink while it is read.
  const std::size_t limit = kMaxBytes + 1;
  const auto reported = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  std::string bytes(std::min(reported + 1, limit), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() == limit) break;
      bytes.resize(std::min(bytes.size() * 2, limit));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      SetError(error, path.string() + ": " + std::strerror(errno));
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  std::string_view content(bytes.data(), filled);
  if (filled > kMaxBytes) content = CompleteLines(content.substr(0, kMaxBytes));
  return FromBytes(content);
}

std::optional<std::string_view> LanguageFile::lineView(std::size_t n) const {
  if (n == 0 || n > lines_.size()) return std::nullopt;
  const Span& span = lines_[n - 1];
  return std::string_view(text_).substr(span.offset, span.length);
}

std::optional<std::string> LanguageFile::line(std::size_t n) const {
  std::optional<std::string_view> view = lineView(n);
  if (!view) return std::nullopt;
  return std::string(*view);
}

std::filesystem::path CurrentLanguageFilePath() { return DataFolder() / "CurrentLanguage.txt"; }

std::filesystem::path LanguagesFolder() { return DataFolder() / "Languages"; }

}  // namespace fl
