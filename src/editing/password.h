#pragma once
// The edit password of a song: its stored form and the test of an entry against it. The song keeps
// only the digest (SongInfo.Password); a password an older file held in clear has been turned into
// its digest by the reader.
#include <string>
#include <string_view>

#include "document/document.h"

namespace fl {

// The form in which SongInfo.Password keeps a password: the SHA-256 digest of its UTF-8 text as 64
// lower-case hexadecimal digits.
std::string MakePasswordDigest(std::string_view Password);

// True when the entry, exactly as typed (letter case and blanks count), is the song's password. An
// empty stored value is a password that only the empty entry matches. The digests are compared in
// constant time, and neither the entry nor a digest is kept, shown or logged.
bool PasswordMatches(const SongInfo& Info, std::string_view Entry);

}  // namespace fl
