/*
 * Checks the system crypto service against fixed known answers for MD5, SHA-256, the RC4 key
 * derived from a pass phrase and that key's stream. It then checks the RC4 behaviour callers rely
 * on: one call both enciphers and deciphers, each call starts its stream anew, empty input stays
 * empty, and a stream object fed in pieces gives the same bytes as one call.
 */
#include "platform/cryptoservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fl {
namespace {

// Lets RC4 results, which stay in a std::string, go through the ToLowerHex overload that takes a
// byte pointer and a length.
std::string Hex(const std::string& bytes) {
  return ToLowerHex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(CryptoService, DigestsMatchKnownAnswers) {
  const CryptoService& crypto = SystemCryptoService();
  EXPECT_EQ(ToLowerHex(crypto.Md5("pindol")), "e706ccb93db7d909c890cdebc05e4a5f");
  EXPECT_EQ(ToLowerHex(crypto.Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ToLowerHex(crypto.Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToLowerHex(crypto.Sha256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// The key keeps five digest bytes and pads with zeros; a key of the bare five bytes or of the
// whole digest gives another key stream, which the wrong-keying rows below recognise.
TEST(CryptoService, KeyAndKeyStreamOfThePassPhrase) {
  const CryptoService& crypto = SystemCryptoService();
  const Rc4Key key = crypto.DeriveRc4Key("pindol");
  EXPECT_EQ(ToLowerHex(key), "e706ccb93d0000000000000000000000");

  std::string zeros(16, '\0');
  // Enciphering zero bytes leaves the bare key stream, since RC4 XORs its stream into the data.
  crypto.Rc4(key, zeros);
  EXPECT_EQ(Hex(zeros), "d732d712e718654716afb25781781897");
  EXPECT_NE(Hex(zeros).substr(0, 16), "20cd41c6215d7d78");
  EXPECT_NE(Hex(zeros).substr(0, 16), "1d2bfe3e44d47934");

  std::string header = "Fretloom 4.0\r\n";
  crypto.Rc4(key, header);
  EXPECT_EQ(Hex(header), "9140b2668b770a2a369b9c678c72");
}

TEST(CryptoService, Rc4IsItsOwnInverseAndStartsAfreshEveryCall) {
  const CryptoService& crypto = SystemCryptoService();
  const Rc4Key key = crypto.DeriveRc4Key("another phrase");
  std::string data;
  for (int i = 0; i < 1000; ++i) data.push_back(static_cast<char>(i * 7));
  data.push_back('\0');
  std::string once = data;
  crypto.Rc4(key, once);
  std::string again = data;
  crypto.Rc4(key, again);
  EXPECT_EQ(once, again);
  EXPECT_NE(once, data);
  EXPECT_EQ(once.size(), data.size());
  // The same key stream XORed in a second time cancels the first, so the data comes back.
  crypto.Rc4(key, once);
  EXPECT_EQ(once, data);

  std::string empty;
  crypto.Rc4(key, empty);
  EXPECT_TRUE(empty.empty());

  // In pieces of any size, the stream gives what one call gives.
  std::string pieces = data;
  auto stream = crypto.StartRc4(key);
  std::size_t at = 0;
  // The pieces cover all 1001 bytes: after 0, 1, 7 and 300 the offset is 308, and std::min cuts
  // the 5000 to the 693 bytes left. The zero sizes check that an empty piece changes nothing.
  for (std::size_t n : {0u, 1u, 7u, 300u, 0u, 5000u}) {
    const std::size_t take = std::min(n, pieces.size() - at);
    stream->Apply(reinterpret_cast<std::uint8_t*>(pieces.data()) + at, take);
    at += take;
  }
  ASSERT_EQ(at, pieces.size());
  std::string whole = data;
  crypto.Rc4(key, whole);
  EXPECT_EQ(pieces, whole);
}

}  // namespace
}  // namespace fl
