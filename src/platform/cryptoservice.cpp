/*
 * Implements the crypto service on nettle. MD5 and SHA-256 are each one pass over the whole input.
 * RC4 comes either as one call that keys a fresh context every time, or as a stream object that
 * keeps its context between pieces. Key derivation and hex text sit on the base class and are
 * built only on the virtual Md5.
 */
#include "platform/cryptoservice.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>
#include <nettle/sha2.h>

namespace fl {
namespace {

class NettleRc4Stream final : public Rc4Stream {
 public:
  explicit NettleRc4Stream(const Rc4Key& key) { arcfour_set_key(&ctx_, key.size(), key.data()); }
  // ctx_ is keyed once in the constructor and never reset, so each Apply continues the key stream
  // where the previous one stopped.
  void Apply(std::uint8_t* data, std::size_t length) override {
    if (length != 0) arcfour_crypt(&ctx_, length, data, data);
  }

 private:
  arcfour_ctx ctx_;
};

class NettleCryptoService final : public CryptoService {
 public:
  Md5Digest Md5(std::string_view data) const override {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
    Md5Digest out{};
    md5_digest(&ctx, out.size(), out.data());
    return out;
  }

  Sha256Digest Sha256(std::string_view data) const override {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
    Sha256Digest out{};
    sha256_digest(&ctx, out.size(), out.data());
    return out;
  }

  void Rc4(const Rc4Key& key, std::uint8_t* data, std::size_t length) const override {
    if (length == 0) return;
    // A fresh context per call, so two calls with the same key both start from the key stream's
    // first byte.
    arcfour_ctx ctx;
    arcfour_set_key(&ctx, key.size(), key.data());
    arcfour_crypt(&ctx, length, data, data);
  }

  std::unique_ptr<Rc4Stream> StartRc4(const Rc4Key& key) const override {
    return std::make_unique<NettleRc4Stream>(key);
  }
};

}  // namespace

Rc4Key CryptoService::DeriveRc4Key(std::string_view passPhraseBytes) const {
  // Goes through the virtual Md5, so a fake service also changes the derived key.
  const Md5Digest digest = Md5(passPhraseBytes);
  Rc4Key key{};
  for (std::size_t i = 0; i < 5; ++i) key[i] = digest[i];
  return key;
}

const CryptoService& SystemCryptoService() {
  // A function-local static, built on the first call, with initialisation the language makes
  // thread-safe.
  static const NettleCryptoService service;
  return service;
}

std::string ToLowerHex(const std::uint8_t* data, std::size_t length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    // High nibble first: 0xA5 gives "a5", and the text is exactly twice the byte count.
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 0x0F]);
  }
  return out;
}

}  // namespace fl
