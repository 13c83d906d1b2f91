/*
 * Keeps the wizard's chosen files as two vectors that are changed at the same index, builds its
 * texts and transfer mode, and sends the files through Internet::FtpPutFile. UploadAll walks the
 * lists by index and sends each path under its shown name.
 */
#include "exchange/upload.h"

#include <string_view>

namespace fl {

namespace {

// The file's name without its folder. Only '/' separates folders here: a backslash is part of a name,
// and cutting there would send the file under the name of another.
std::string NameWithoutFolder(std::string_view path) {
  // No '/' leaves the whole text: "a/b/song.flm" gives "song.flm", and "song.flm" stays as it is.
  const auto cut = path.find_last_of('/');
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

FileQuestion UploadFileQuestion() {
  FileQuestion question;
  question.Title = "Select File(s)...";
  question.Filter = "Fretloom Music|*.flm|All Files|*.*";
  question.MustExist = true;
  return question;
}

void AddUploadFiles(UploadFileList& files, const std::vector<std::string>& chosen) {
  for (const std::string& path : chosen) {
    // An empty choice is skipped in both lists, which keeps them entry for entry.
    if (path.empty()) continue;
    files.Paths.push_back(path);
    files.Names.push_back(NameWithoutFolder(path));
  }
}

void RemoveUploadFile(UploadFileList& files, int index) {
  // Bounded by Names; Paths is erased at the same index only when it reaches that far.
  if (index < 0 || static_cast<std::size_t>(index) >= files.Names.size()) return;
  files.Names.erase(files.Names.begin() + index);
  if (static_cast<std::size_t>(index) < files.Paths.size()) files.Paths.erase(files.Paths.begin() + index);
}

std::int32_t UploadMode(bool binary) {
  return (binary ? kFtpTransferTypeUnknown : kFtpTransferTypeAscii) | kFtpNoCacheWrite;
}

std::string UploadCaption(const kvex_frmUploadMessages& texts, const std::string& address) {
  return texts.str_UploadTo + " " + address;
}

std::string UploadProgressText(const kvex_frmUploadMessages& texts, std::size_t index, std::size_t count) {
  // Shown from 1: index 0 of 3 reads str_UploadingFile 1 str_Of 3...
  return texts.str_UploadingFile + " " + std::to_string(index + 1) + " " + texts.str_Of + " " +
         std::to_string(count) + "...";
}

void FtpUploadFile(Internet& net, const std::string& Server, const std::string& User, const std::string& Password,
                   const std::string& RemoteName, const std::string& LocalName, std::int32_t Mode,
                   std::int32_t& Result) {
  FtpLogin login;
  login.Server = Server;
  login.User = User;
  login.Password = Password;
  // Every outcome other than kUploadOk gives 0.
  Result = net.FtpPutFile(login, LocalName, RemoteName, Mode) == kUploadOk ? 1 : 0;
}

bool UploadAll(Internet& net, const UploadFileList& files, const std::string& Server, const std::string& User,
               const std::string& Password, std::int32_t Mode,
               const std::function<void(std::size_t index)>& beforeEach) {
  bool allSent = true;
  for (std::size_t i = 0; i < files.Names.size(); ++i) {
    if (beforeEach) beforeEach(i);
    std::int32_t result = 0;
    // The shown name is the remote name; an entry without a path keeps result at 0 and counts as
    // unsent.
    if (i < files.Paths.size()) FtpUploadFile(net, Server, User, Password, files.Names[i], files.Paths[i], Mode, result);
    if (result != 1) allSent = false;
  }
  return allSent;
}

}  // namespace fl
