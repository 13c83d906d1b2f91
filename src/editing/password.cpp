#include "editing/password.h"

#include <cctype>
#include <cstddef>

#include "docfile/passworddigest.h"

namespace fl {

std::string MakePasswordDigest(std::string_view Password) { return PasswordDigest(Password); }

bool PasswordMatches(const SongInfo& Info, std::string_view Entry) {
  const std::string& stored = Info.Password;
  if (stored.empty()) return Entry.empty();
  const std::string typed = MakePasswordDigest(Entry);
  // Every digit is looked at whatever the others are, so the time taken tells nothing of how much
  // of the digest matched. A stored digest in capitals (written by hand) still counts.
  unsigned difference = stored.size() == typed.size() ? 0u : 1u;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const unsigned char s = i < stored.size() ? static_cast<unsigned char>(stored[i]) : 0;
    difference |= static_cast<unsigned>(std::tolower(s) ^ static_cast<unsigned char>(typed[i]));
  }
  return difference == 0;
}

}  // namespace fl
