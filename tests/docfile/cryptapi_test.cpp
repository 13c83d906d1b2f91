/*
 * Checks clsCryptAPI against fixed known answers and against the key derivation and Rc4 of
 * SystemCryptoService. A phrase passed to a call, or set by Key, stays in force for later calls
 * that give none, while each call restarts the key stream. Phrases are taken as Windows-1252
 * bytes. File calls replace the destination as a whole and skip a missing source or a folder. They
 * throw CryptFileError on an empty source or an unwritable destination, and leave no extra files
 * behind.
 */
#include "docfile/cryptapi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tempfolder.h"

namespace fl {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Renders the string's bytes, taken as unsigned, as lowercase hex, two digits per byte.
std::string Hex(const std::string& bytes) {
  return ToLowerHex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(DocumentCipher, KnownAnswerOfTheShippedPassPhrase) {
  clsCryptAPI cipher;
  EXPECT_EQ(Hex(cipher.EncryptString("Fretloom 4.0\r\n", "pindol")), "91f7b9c8021acde483c805997779");
  // No phrase is given here, so the "pindol" of the call above is used.
  EXPECT_EQ(Hex(cipher.EncryptString(std::string(16, '\0'))), "d732d712e718654716afb25781781897");
  std::vector<std::uint8_t> bytes(16, 0);
  // Working in place on a byte vector, EncryptByte must match EncryptString.
  cipher.EncryptByte(bytes);
  EXPECT_EQ(ToLowerHex(bytes.data(), bytes.size()), "d732d712e718654716afb25781781897");
}

TEST(DocumentCipher, RoundTripsAnyBytesAndKeepsTheLength) {
  std::string data;
  // 131 is odd, so the low byte of i * 131 runs through all 256 values in every 256 steps.
  for (int i = 0; i < 70000; ++i) data.push_back(static_cast<char>((i * 131) & 0xFF));
  clsCryptAPI cipher;
  const std::string enciphered = cipher.EncryptString(data, "pindol");
  EXPECT_EQ(enciphered.size(), data.size());
  EXPECT_NE(enciphered, data);
  EXPECT_EQ(cipher.DecryptString(enciphered, "pindol"), data);
  // Every call starts the key stream afresh.
  EXPECT_EQ(cipher.EncryptString(data, "pindol"), enciphered);
  std::vector<std::uint8_t> bytes(data.begin(), data.end());
  // Decrypting under "other" and then encrypting with no phrase restores the data, since "other"
  // is kept.
  cipher.DecryptByte(bytes, "other");
  cipher.EncryptByte(bytes);  // the phrase "other" is still in force
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), data);
  EXPECT_EQ(cipher.EncryptString(""), "");
}

TEST(DocumentCipher, EmptyPasswordKeepsThePhraseSetBefore) {
  clsCryptAPI keyed;
  // Key only stores the phrase, so the next call without one gives the known answer.
  keyed.Key("pindol");
  EXPECT_EQ(Hex(keyed.EncryptString("Fretloom 4.0\r\n")), "91f7b9c8021acde483c805997779");
  // A phrase passed to a call replaces the stored one.
  keyed.EncryptString("x", "other");
  EXPECT_NE(Hex(keyed.EncryptString("Fretloom 4.0\r\n")), "91f7b9c8021acde483c805997779");

  // A new instance has no phrase: its key comes from the digest of nothing.
  clsCryptAPI unkeyed;
  std::string zeros(8, '\0');
  // The reference key is derived from an empty phrase and applied to the same eight zero bytes.
  const Rc4Key key = SystemCryptoService().DeriveRc4Key("");
  std::string expected = zeros;
  SystemCryptoService().Rc4(key, expected);
  EXPECT_EQ(unkeyed.EncryptString(zeros), expected);
}

TEST(DocumentCipher, PassPhraseIsDigestedAsWindows1252Bytes) {
  clsCryptAPI utf8Phrase;
  // é takes two bytes in UTF-8 but one in Windows-1252, and both paths must agree.
  const std::string viaText = utf8Phrase.EncryptString(std::string(8, '\0'), "caf\xC3\xA9");  // "café"
  std::string viaBytes(8, '\0');
  SystemCryptoService().Rc4(SystemCryptoService().DeriveRc4Key("caf\xE9"), viaBytes);
  EXPECT_EQ(viaText, viaBytes);
}

TEST(DocumentCipher, FilesAreTransformedIntoAnAtomicallyReplacedDestination) {
  TempFolder folder;
  const std::string plain = folder.Path("plain"), secret = folder.Path("secret"), back = folder.Path("back");
  WriteBytes(plain, "Fretloom 4.0\r\n");
  // The 14 bytes written are fewer, so a leftover tail would show if the file were only
  // overwritten in place.
  WriteBytes(back, std::string(1000, 'z'));  // longer than what replaces it
  clsCryptAPI cipher;
  cipher.EncryptFile(plain, secret, "pindol");
  EXPECT_EQ(Hex(ReadBytes(secret)), "91f7b9c8021acde483c805997779");
  // No phrase is given, so the "pindol" kept from EncryptFile decrypts.
  cipher.DecryptFile(secret, back);
  EXPECT_EQ(ReadBytes(back), "Fretloom 4.0\r\n");
  EXPECT_EQ(ReadBytes(plain), "Fretloom 4.0\r\n");
  // Source and destination may be one file.
  cipher.EncryptFile(back, back);
  EXPECT_EQ(ReadBytes(back), ReadBytes(secret));
  EXPECT_EQ(folder.Names().size(), 3u);
}

TEST(DocumentCipher, MissingOrEmptySourceLeavesTheDestinationAlone) {
  TempFolder folder;
  const std::string dest = folder.Path("dest");
  WriteBytes(dest, "keep me");
  clsCryptAPI cipher;
  cipher.Key("pindol");
  // A missing source is skipped before its phrase is taken, as the known answer below shows.
  cipher.EncryptFile(folder.Path("missing"), dest, "other");
  cipher.DecryptFile(folder.Folder(), dest);  // a folder counts as no file
  EXPECT_EQ(ReadBytes(dest), "keep me");
  // Skipping a missing file takes no pass phrase either.
  EXPECT_EQ(Hex(cipher.EncryptString("Fretloom 4.0\r\n")), "91f7b9c8021acde483c805997779");

  WriteBytes(folder.Path("empty"), "");
  // An empty source throws, and the destination keeps its bytes.
  EXPECT_THROW(cipher.EncryptFile(folder.Path("empty"), dest), CryptFileError);
  EXPECT_EQ(ReadBytes(dest), "keep me");

  WriteBytes(folder.Path("src"), "data");
  EXPECT_THROW(cipher.EncryptFile(folder.Path("src"), folder.Path("no/such/folder/dest")), CryptFileError);
  EXPECT_EQ(folder.Names().size(), 3u);  // dest, empty, src: no half-written file stays behind
}

}  // namespace
}  // namespace fl
