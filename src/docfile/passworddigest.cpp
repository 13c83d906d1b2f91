/*
 * Hashes the password's UTF-8 text with SHA-256, giving lower-case hex.
 */
#include "docfile/passworddigest.h"

namespace fl {

std::string PasswordDigest(std::string_view utf8, const CryptoService& crypto) {
  return ToLowerHex(crypto.Sha256(utf8));
}

}  // namespace fl
