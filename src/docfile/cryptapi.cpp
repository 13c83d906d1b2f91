/*
 * Every member comes down to one in-place RC4 pass: a password argument is taken first, then
 * EncryptDecrypt keys the cipher from the pass phrase. EncryptFile and DecryptFile share
 * TransformFile, which reads the whole source, transforms it in memory and writes the destination
 * atomically.
 */
#include "docfile/cryptapi.h"

#include <limits>

#include "common/windows1252.h"
#include "docfile/atomicfile.h"

namespace fl {

// The key is derived anew on each call from the current PassPhrase, so a Key or password given
// since the last call always takes effect.
void clsCryptAPI::EncryptDecrypt(std::uint8_t* data, std::size_t length) {
  const Rc4Key key = crypto_->DeriveRc4Key(Utf8ToWindows1252(PassPhrase));
  crypto_->Rc4(key, data, length);
}

// TakePassword must come first so that a password argument keys this stream rather than the phrase
// set before.
std::unique_ptr<Rc4Stream> clsCryptAPI::KeyStream(std::string_view password) {
  TakePassword(password);
  return crypto_->StartRc4(crypto_->DeriveRc4Key(Utf8ToWindows1252(PassPhrase)));
}

void clsCryptAPI::EncryptByte(std::vector<std::uint8_t>& data, std::string_view password) {
  TakePassword(password);
  EncryptDecrypt(data.data(), data.size());
}

void clsCryptAPI::DecryptByte(std::vector<std::uint8_t>& data, std::string_view password) {
  TakePassword(password);
  EncryptDecrypt(data.data(), data.size());
}

std::string clsCryptAPI::EncryptString(std::string text, std::string_view password) {
  TakePassword(password);
  EncryptDecrypt(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  return text;
}

std::string clsCryptAPI::DecryptString(std::string text, std::string_view password) {
  TakePassword(password);
  EncryptDecrypt(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  return text;
}

void clsCryptAPI::TransformFile(const std::string& source, const std::string& destination,
                                std::string_view password) {
  std::string bytes;
  // With no size limit, TooLarge cannot come back and any regular file is held whole in memory.
  const FileReadResult read = ReadWholeFile(source, std::numeric_limits<std::size_t>::max(), bytes);
  // No file at the source, or something that is no file (a folder, a pipe), is nothing to do.
  if (read.Outcome == FileReadResult::Status::Missing || read.Outcome == FileReadResult::Status::NotAFile) return;
  if (read.Outcome != FileReadResult::Status::Ok) throw CryptFileError(source, read.Reason);
  if (bytes.empty()) throw CryptFileError(source, "the file is empty");
  // Taken only here, after every throw and skip above, so a missing, unreadable or empty source
  // leaves the pass phrase as it was.
  TakePassword(password);
  EncryptDecrypt(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  // The destination is written only after the whole source is read and transformed, which lets it
  // be the source itself.
  const std::string failure = WriteFileAtomically(destination, bytes);
  if (!failure.empty()) throw CryptFileError(destination, failure);
}

void clsCryptAPI::EncryptFile(const std::string& source, const std::string& destination,
                              std::string_view password) {
  TransformFile(source, destination, password);
}

void clsCryptAPI::DecryptFile(const std::string& source, const std::string& destination,
                              std::string_view password) {
  TransformFile(source, destination, password);
}

}  // namespace fl
