#pragma once
// Hands a web page, a mail link or one of the program's own documents to the desktop (the browser,
// the mail program, the viewer of that file type). Only these three kinds leave the program: an
// address from a bookmark file or a song is never run as a command and never opens anything else.
#include <filesystem>
#include <string>
#include <string_view>

namespace fl {

enum class ShellTargetKind {
  Refused,   // none of the kinds below
  WebPage,   // http:// or https:// with a host
  MailLink,  // mailto: with an address
  DataFile,  // an existing file inside the Data folder
};

struct ShellTarget {
  ShellTargetKind Kind = ShellTargetKind::Refused;
  std::string Url;                  // WebPage, MailLink: the text as given, blanks around it taken off
  std::filesystem::path File;       // DataFile: the file, with links and ".." resolved
  std::string Reason;               // Refused: why
};

// Decides what a text is. Control characters refuse any kind; a web address may hold no blank; a
// file must be given as an absolute path (or a file: URL of one) and lie inside dataFolder once
// symbolic links are followed.
ShellTarget CheckShellTarget(std::string_view target, const std::filesystem::path& dataFolder);

// True for a text beginning "http://" or "https://" (any letter case) that has a host and no
// blanks or control characters: a web address the program may fetch or show.
bool IsWebAddress(std::string_view text);

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the target when CheckShellTarget accepts it; false when it was refused or the desktop
  // could not open it. The program does not act on the result: nothing else happens either way.
  virtual bool Open(std::string_view target) = 0;
};

}  // namespace fl
