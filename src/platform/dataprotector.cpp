/*
 * Seals secrets with AES-256-GCM under a 32-byte key kept in a per-user file, and opens them
 * again. Protect and Unprotect both go through HaveKey, which loads the key into key_ once and
 * then answers from memory; only Protect may create the file. Protect lays a random nonce, the
 * ciphertext and the tag into one buffer and base64-encodes it after the prefix. Unprotect checks
 * the prefix and the alphabet, decodes, and returns the clear text only when the recomputed tag
 * matches. lastError_ records why the last key or nonce step failed.
 */
#include "platform/dataprotector.h"

#include <fcntl.h>
#include <nettle/base64.h>
#include <nettle/gcm.h>
#include <nettle/memops.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace fl {
namespace {

// Sealed layout: 12 nonce bytes, then ciphertext as long as the clear text, then 16 tag bytes. A
// 5-byte secret seals to 33 bytes.
constexpr std::size_t kNonceSize = GCM_IV_SIZE;    // 12
constexpr std::size_t kTagSize = GCM_DIGEST_SIZE;  // 16
// Binds a token to its use: a ciphertext made for something else under the same key does not open.
constexpr std::string_view kAssociatedData = "Fretloom protected setting 1";

std::string Errno(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// getrandom may fill fewer bytes than asked or be interrupted, so it loops until every byte is
// filled, retrying on EINTR and failing on any other error.
bool FillRandom(std::uint8_t* out, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::getrandom(out, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// The result is not checked: a folder that cannot be opened simply skips the sync.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  // The length comes out padded, 4 characters per 3 bytes rounded up: the 33 bytes above become 44
  // characters.
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), bytes.data());
  return out;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
         c == '=';
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
  // Any character outside the base64 alphabet and '=' rejects the whole text before the decoder
  // sees it.
  for (char c : text) {
    if (!IsBase64Char(c)) return std::nullopt;
  }
  std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // Goes in as the upper bound the buffer holds; comes back as the bytes actually written, and the
  // vector is cut to that.
  std::size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data())) return std::nullopt;
  if (!base64_decode_final(&ctx)) return std::nullopt;
  out.resize(length);
  return out;
}

}  // namespace

// substr clamps, so a text shorter than the prefix compares unequal instead of throwing.
bool IsProtectedForm(std::string_view text) { return text.substr(0, kProtectedPrefix.size()) == kProtectedPrefix; }

KeyFileDataProtector::KeyFileDataProtector(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

KeyFileDataProtector::~KeyFileDataProtector() { std::memset(key_.data(), 0, key_.size()); }

std::filesystem::path KeyFileDataProtector::DefaultKeyFile() {
  std::filesystem::path base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored. If HOME is unset as well, the result is the relative
  // path ".config/fretloom/datakey".
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : "") / ".config";
  }
  return base / "fretloom" / "datakey";
}

bool KeyFileDataProtector::HaveKey(bool create) {
  // Once loaded, the key serves for the object's lifetime; a later change to the file is not seen.
  if (loaded_) return true;
  // At most two passes. The first may create the file, and the second reads whichever key won the
  // link.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(keyFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
      struct stat st {};
      // Only a regular file of exactly 32 bytes is accepted, and O_NOFOLLOW has already refused a
      // symbolic link in its place.
      bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(key_.size());
      std::size_t got = 0;
      while (ok && got < key_.size()) {
        const ssize_t n = ::read(fd, key_.data() + got, key_.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 bytes before all 32 arrive fails just like a short file.
        if (n <= 0) ok = false;
        else got += static_cast<std::size_t>(n);
      }
      ::close(fd);
      if (!ok) {
        // A partly read key is wiped so that key_ holds either a whole key or zeros.
        std::memset(key_.data(), 0, key_.size());
        lastError_ = "the key file " + keyFile_.string() + " is not a key of " + std::to_string(key_.size()) +
                     " bytes; remove it to have a new key made";
        return false;
      }
      loaded_ = true;
      lastError_.clear();
      return true;
    }
    // Any failure other than a missing file is reported, not repaired.
    if (errno != ENOENT) {
      lastError_ = Errno("cannot read the key file " + keyFile_.string(), errno);
      return false;
    }
    if (!create) {
      lastError_ = "there is no key file " + keyFile_.string();
      return false;
    }
    // Make the key: a private folder, the bytes in a temporary file of a unique name, then a hard
    // link to the real name, which fails when another copy of the program made its key meanwhile
    // (that key is then read on the second pass).
    const std::filesystem::path folder = keyFile_.parent_path();
    std::error_code ec;
    const bool existed = std::filesystem::exists(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      lastError_ = "cannot make the folder " + folder.string() + ": " + ec.message();
      return false;
    }
    // Only a folder that this call created gets mode 0700; an existing folder keeps its mode.
    if (!existed) ::chmod(folder.c_str(), 0700);
    std::string temp = (folder / (keyFile_.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's in place, so temp then names the file it opened.
    const int out = ::mkstemp(temp.data());
    if (out < 0) {
      lastError_ = Errno("cannot make the key file in " + folder.string(), errno);
      return false;
    }
    std::array<std::uint8_t, 32> fresh{};
    // Short-circuit order: the mode is set before any key byte is written, then come the random
    // bytes, the write and the fsync.
    const bool written = ::fchmod(out, 0600) == 0 && FillRandom(fresh.data(), fresh.size()) &&
                         WriteAll(out, fresh.data(), fresh.size()) && ::fsync(out) == 0;
    std::memset(fresh.data(), 0, fresh.size());
    ::close(out);
    if (!written) {
      lastError_ = Errno("cannot write the key file " + temp, errno);
      ::unlink(temp.c_str());
      return false;
    }
    const int linked = ::link(temp.c_str(), keyFile_.c_str());
    // Saved before unlink, which may overwrite errno.
    const int linkError = errno;
    ::unlink(temp.c_str());
    // EEXIST means another process linked first; the loop goes round and reads that key instead.
    if (linked != 0 && linkError != EEXIST) {
      lastError_ = Errno("cannot make the key file " + keyFile_.string(), linkError);
      return false;
    }
    SyncFolder(folder);
  }
  // Reached when both passes found no file, for instance when the file vanished between the link
  // and the second open.
  lastError_ = "cannot read the key file " + keyFile_.string();
  return false;
}

std::optional<std::string> KeyFileDataProtector::Protect(std::string_view clear) {
  if (!HaveKey(true)) return std::nullopt;
  std::vector<std::uint8_t> sealed(kNonceSize + clear.size() + kTagSize);
  // A fresh nonce per call, so sealing the same secret twice gives different tokens.
  if (!FillRandom(sealed.data(), kNonceSize)) {
    lastError_ = "no random numbers for the nonce";
    return std::nullopt;
  }
  gcm_aes256_ctx ctx;
  gcm_aes256_set_key(&ctx, key_.data());
  gcm_aes256_set_iv(&ctx, kNonceSize, sealed.data());
  // The associated data enters the tag but not the output. It must be fed before encrypting, and
  // Unprotect feeds the same bytes.
  gcm_aes256_update(&ctx, kAssociatedData.size(), reinterpret_cast<const std::uint8_t*>(kAssociatedData.data()));
  gcm_aes256_encrypt(&ctx, clear.size(), sealed.data() + kNonceSize,
                     reinterpret_cast<const std::uint8_t*>(clear.data()));
  gcm_aes256_digest(&ctx, kTagSize, sealed.data() + kNonceSize + clear.size());
  std::memset(&ctx, 0, sizeof ctx);
  return std::string(kProtectedPrefix) + Base64(sealed);
}

std::optional<std::string> KeyFileDataProtector::Unprotect(std::string_view token) {
  if (!IsProtectedForm(token)) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> sealed = FromBase64(token.substr(kProtectedPrefix.size()));
  // Under 28 bytes cannot hold a nonce and a tag; exactly 28 bytes opens to an empty string.
  if (!sealed || sealed->size() < kNonceSize + kTagSize) return std::nullopt;
  // The form is checked before the key is loaded, and no key is created here, so a token opens
  // only under a key that already exists.
  if (!HaveKey(false)) return std::nullopt;
  const std::size_t length = sealed->size() - kNonceSize - kTagSize;
  std::string clear(length, '\0');
  gcm_aes256_ctx ctx;
  gcm_aes256_set_key(&ctx, key_.data());
  gcm_aes256_set_iv(&ctx, kNonceSize, sealed->data());
  gcm_aes256_update(&ctx, kAssociatedData.size(), reinterpret_cast<const std::uint8_t*>(kAssociatedData.data()));
  // The clear bytes exist before the tag is checked, and they are wiped below if it does not
  // match.
  gcm_aes256_decrypt(&ctx, length, reinterpret_cast<std::uint8_t*>(clear.data()), sealed->data() + kNonceSize);
  std::uint8_t tag[kTagSize];
  gcm_aes256_digest(&ctx, kTagSize, tag);
  std::memset(&ctx, 0, sizeof ctx);
  // memeql_sec compares without stopping at the first differing byte.
  if (!memeql_sec(tag, sealed->data() + kNonceSize + length, kTagSize)) {
    std::memset(clear.data(), 0, clear.size());
    return std::nullopt;
  }
  return clear;
}

}  // namespace fl
