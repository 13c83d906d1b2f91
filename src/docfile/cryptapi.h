#pragma once
// clsCryptAPI: the document cipher. RC4 under a key derived from a pass phrase: the MD5 digest of
// the phrase's Windows-1252 bytes, cut to 5 bytes and followed by 11 zero bytes. Every call runs the
// key stream from its first byte, so enciphering and deciphering are one transformation and the
// length never changes.
//
// All members work on bytes: a std::string here is a byte string, converted to nothing. The pass
// phrase alone is text (UTF-8).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cryptoservice.h"

namespace fl {

// A file that EncryptFile or DecryptFile could not read or write, or an empty source.
class CryptFileError : public std::runtime_error {
 public:
  CryptFileError(const std::string& path, const std::string& reason)
      : std::runtime_error(path + ": " + reason), Path(path), Reason(reason) {}
  std::string Path;
  std::string Reason;
};

class clsCryptAPI {
 public:
  explicit clsCryptAPI(const CryptoService& crypto = SystemCryptoService()) : crypto_(&crypto) {}

  // A non-empty password argument first becomes the pass phrase; an empty one keeps the phrase set
  // before (which is empty in a new instance).
  void EncryptByte(std::vector<std::uint8_t>& data, std::string_view password = {});
  std::string EncryptString(std::string text, std::string_view password = {});
  void DecryptByte(std::vector<std::uint8_t>& data, std::string_view password = {});
  std::string DecryptString(std::string text, std::string_view password = {});

  // Writes the transformed bytes of source to destination, which is replaced atomically (it may be
  // the source itself). A missing source (or a folder) is skipped without a word. An empty source,
  // or one that cannot be read, is a CryptFileError before destination is touched; so is a
  // destination that cannot be written, which then stays as it was.
  void EncryptFile(const std::string& source, const std::string& destination, std::string_view password = {});
  void DecryptFile(const std::string& source, const std::string& destination, std::string_view password = {});

  // Sets the pass phrase.
  void Key(std::string_view passPhrase) { PassPhrase.assign(passPhrase); }

  // The transformation as a stream, for data that comes in pieces (a document written as it is
  // encoded): the pieces come out as EncryptString would give them together. The password
  // argument is taken as by the other members.
  std::unique_ptr<Rc4Stream> KeyStream(std::string_view password = {});

 private:
  void EncryptDecrypt(std::uint8_t* data, std::size_t length);
  void TransformFile(const std::string& source, const std::string& destination, std::string_view password);
  void TakePassword(std::string_view password) {
    if (!password.empty()) Key(password);
  }

  const CryptoService* crypto_;
  std::string PassPhrase;
};

}  // namespace fl
