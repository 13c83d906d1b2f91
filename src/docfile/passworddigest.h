#pragma once
// The one-way form in which a song keeps its edit password.
#include <string>
#include <string_view>

#include "platform/cryptoservice.h"

namespace fl {

// The SHA-256 digest of the password's UTF-8 text, as 64 lower-case hexadecimal digits.
std::string PasswordDigest(std::string_view utf8, const CryptoService& crypto = SystemCryptoService());

}  // namespace fl
