#pragma once
// Keeps a secret (the FTP password of the settings file) so that only the same user on the same
// machine can read it back.
//
// The protected form is one line of ASCII: "{prot1}" followed by base64 of nonce ‖ ciphertext ‖ tag,
// AES-256-GCM with a fresh 12-byte nonce per call. The key is 32 random bytes in a file of the
// user's own (mode 0600 in a folder of mode 0700 under the user's config folder), made the first
// time a secret is protected. Nothing here writes the clear text anywhere, logs it or keeps it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

inline constexpr std::string_view kProtectedPrefix = "{prot1}";

// True when the text has the form of a protected secret (the prefix); whether it opens is another
// matter.
bool IsProtectedForm(std::string_view text);

class DataProtector {
 public:
  virtual ~DataProtector() = default;
  // The protected form of the clear text; no value when no key can be had.
  virtual std::optional<std::string> Protect(std::string_view clear) = 0;
  // The clear text of a protected form; no value when it does not open (another key, damaged,
  // not a protected form at all).
  virtual std::optional<std::string> Unprotect(std::string_view token) = 0;
};

class KeyFileDataProtector : public DataProtector {
 public:
  // keyFile: where the key is kept; DefaultKeyFile() for the program.
  explicit KeyFileDataProtector(std::filesystem::path keyFile);
  ~KeyFileDataProtector() override;
  KeyFileDataProtector(const KeyFileDataProtector&) = delete;
  KeyFileDataProtector& operator=(const KeyFileDataProtector&) = delete;

  std::optional<std::string> Protect(std::string_view clear) override;
  std::optional<std::string> Unprotect(std::string_view token) override;

  // Why the last call found no key ("" when it had one).
  const std::string& LastError() const { return lastError_; }
  const std::filesystem::path& KeyFile() const { return keyFile_; }

  // $XDG_CONFIG_HOME/fretloom/datakey, or ~/.config/fretloom/datakey when XDG_CONFIG_HOME is not
  // an absolute path.
  static std::filesystem::path DefaultKeyFile();

 private:
  // Reads the key; with create, makes the file first when there is none.
  bool HaveKey(bool create);
  std::filesystem::path keyFile_;
  std::array<std::uint8_t, 32> key_{};
  bool loaded_ = false;
  std::string lastError_;
};

}  // namespace fl
