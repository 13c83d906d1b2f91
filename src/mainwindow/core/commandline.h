#pragma once
// What the command line asks of the program at start-up: nothing, a web address for the text-tab
// import, or a document to open.
//
// The arguments are joined with blanks into one text, as the file associations pass a path
// unquoted. A text beginning "http://" or "https://" (any case) that is a web address with a host
// is taken for the import (IsWebAddress); anything else non-blank is a path.
#include <string>
#include <vector>

namespace fl {

struct StartupRequest {
  enum class Kind { None, WebAddress, Document };
  Kind What = Kind::None;
  std::string Text;  // the address without blanks around it, or the path as joined
  bool operator==(const StartupRequest&) const = default;
};

StartupRequest ReadCommandLine(const std::vector<std::string>& arguments);

// The absolute form of a path that exists (relative paths from the working folder); "" for a path
// that does not exist or is empty.
std::string GetLongFilename(const std::string& ShortName);

// The program that opens a file, by the last three letters of its name in upper case.
enum class DocumentEnding { Other, FLM, FL4, K4D, K4M };
DocumentEnding EndingOf(const std::string& path);

}  // namespace fl
