#pragma once
// The FTP upload wizard's rules without its window: the server details it starts from and keeps,
// the list of files to send, the texts it shows, and the transfer, one file after another, each
// under its own name into the folder the login opens.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/internet.h"
#include "platform/prompter.h"

namespace fl {

// The main window's settings that hold the server details; Save writes them, and the settings
// file keeps them (the password protected, never in clear).
struct UploadSettings {
  std::string& FtpAddress;
  std::string& FtpUser;
  std::string& FtpPassword;
  std::uint8_t& FtpBinaryMode;  // 1 binary, anything else ASCII
};

// The files of the second step: the names shown and the full paths they are sent from, entry for
// entry.
struct UploadFileList {
  std::vector<std::string> Names;
  std::vector<std::string> Paths;
};

// The question of the "..." button: several files may be chosen.
FileQuestion UploadFileQuestion();

// Appends the files chosen in one round (full paths): the name without its folder, and the path.
// The same file may be added twice.
void AddUploadFiles(UploadFileList& files, const std::vector<std::string>& chosen);

// Removes entry index from both lists; an index outside them removes nothing.
void RemoveUploadFile(UploadFileList& files, int index);

// The mode the put is made with: the ASCII type, or the unstated type (a binary transfer), each
// with the no-cache flag.
std::int32_t UploadMode(bool binary);

// The caption once an address is typed: str_UploadTo, a blank and the address.
std::string UploadCaption(const kvex_frmUploadMessages& texts, const std::string& address);

// The progress line before file index (from 0) of count: str_UploadingFile, index + 1, str_Of,
// count, "...".
std::string UploadProgressText(const kvex_frmUploadMessages& texts, std::size_t index, std::size_t count);

// Sends one file: Result is 1 when the server took the whole file, else 0.
void FtpUploadFile(Internet& net, const std::string& Server, const std::string& User, const std::string& Password,
                   const std::string& RemoteName, const std::string& LocalName, std::int32_t Mode,
                   std::int32_t& Result);

// Sends every file of the list in order, each tried whatever became of the ones before;
// beforeEach(index) runs before file index is sent. True when every file was sent.
bool UploadAll(Internet& net, const UploadFileList& files, const std::string& Server, const std::string& User,
               const std::string& Password, std::int32_t Mode, const std::function<void(std::size_t index)>& beforeEach);

}  // namespace fl
