/*
 * Turns the start-up arguments into a request and classifies document paths. ReadCommandLine
 * decides between nothing, a web address and a document path. GetLongFilename makes a path
 * absolute and requires that it exists. EndingOf picks the handling program by the name's last
 * three letters.
 */
#include "mainwindow/core/commandline.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/shell.h"

namespace fl {

StartupRequest ReadCommandLine(const std::vector<std::string>& arguments) {
  std::string joined;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += arguments[i];
  }
  // No arguments, or only blanks and tabs, give Kind::None.
  const std::size_t first = joined.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = joined.find_last_not_of(" \t");
  const std::string trimmed = joined.substr(first, last - first + 1);
  if (IsWebAddress(trimmed)) return {StartupRequest::Kind::WebAddress, trimmed};
  // The path keeps the blanks around it, exactly as joined. For example, {"My", "Song.fl4"}
  // becomes "My Song.fl4".
  return {StartupRequest::Kind::Document, joined};
}

std::string GetLongFilename(const std::string& ShortName) {
  if (ShortName.empty()) return {};
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(ShortName, ec);
  // Any filesystem error counts as a missing file, and "" is returned.
  if (ec || !std::filesystem::exists(absolute, ec) || ec) return {};
  return absolute.lexically_normal().string();
}

DocumentEnding EndingOf(const std::string& path) {
  if (path.size() < 3) return DocumentEnding::Other;
  // The comparison ignores case: "song.fl4" yields "FL4".
  std::string tail = path.substr(path.size() - 3);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
  if (tail == "FLM") return DocumentEnding::FLM;
  if (tail == "FL4") return DocumentEnding::FL4;
  if (tail == "K4D") return DocumentEnding::K4D;
  if (tail == "K4M") return DocumentEnding::K4M;
  return DocumentEnding::Other;
}

}  // namespace fl
