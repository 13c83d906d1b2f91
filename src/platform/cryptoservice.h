#pragma once
// The crypto service: digests and the stream cipher that the document cipher runs on.
//
// Core code reaches hashing and enciphering only through this interface. SystemCryptoService() is
// the one built on nettle; a test may pass a fake that fails or records.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fl {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha256Digest = std::array<std::uint8_t, 32>;
// An RC4 key as the cipher is keyed with it: always 16 bytes.
using Rc4Key = std::array<std::uint8_t, 16>;

// The RC4 key stream of one key, for data that comes in pieces: the pieces transformed one after
// the other come out as the whole would in one call.
class Rc4Stream {
 public:
  virtual ~Rc4Stream() = default;
  virtual void Apply(std::uint8_t* data, std::size_t length) = 0;
};

class CryptoService {
 public:
  virtual ~CryptoService() = default;

  virtual Md5Digest Md5(std::string_view data) const = 0;
  virtual Sha256Digest Sha256(std::string_view data) const = 0;
  // Combines data, byte by byte, with the RC4 key stream of key from its first byte on. The same
  // call enciphers and deciphers; the length never changes.
  virtual void Rc4(const Rc4Key& key, std::uint8_t* data, std::size_t length) const = 0;
  // The key stream of key from its first byte, to be applied piece by piece.
  virtual std::unique_ptr<Rc4Stream> StartRc4(const Rc4Key& key) const = 0;

  // The key that a pass phrase (its bytes, as given) stands for: the first 5 bytes of its MD5
  // digest followed by 11 zero bytes. This is how the documents' original cipher widened its 40-bit
  // key, so the files it wrote open with this key.
  Rc4Key DeriveRc4Key(std::string_view passPhraseBytes) const;

  void Rc4(const Rc4Key& key, std::string& data) const {
    Rc4(key, reinterpret_cast<std::uint8_t*>(data.data()), data.size());
  }
};

// The service on nettle. Stateless; safe to share.
const CryptoService& SystemCryptoService();

// Lower-case hexadecimal text of bytes ("e706cc...").
std::string ToLowerHex(const std::uint8_t* data, std::size_t length);
template <std::size_t N>
std::string ToLowerHex(const std::array<std::uint8_t, N>& bytes) {
  return ToLowerHex(bytes.data(), N);
}

}  // namespace fl
