/*
 * Classifies a text as a web address, a mail link, a file inside the Data folder, or refused,
 * trying the kinds in that order after blanks are trimmed and control characters refused. Web and
 * mail texts are judged by their shape only. A file must exist, and both it and the Data folder
 * are made canonical, so links and ".." cannot lead out of the folder.
 */
#include "platform/shell.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fl {
namespace {

// Only spaces and tabs are trimmed; other control characters stay and are refused afterwards.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool HasControl(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

bool HasBlank(std::string_view s) { return s.find(' ') != std::string_view::npos; }

// Only s is lowered, so prefix must be written in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

bool IsHostChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 pass for UTF-8 host names, as do '%' and the sub-delimiters.
  return std::isalnum(u) || u >= 0x80 || std::string_view("-._~%!$&'()*+,;=").find(c) != std::string_view::npos;
}

// The host of "scheme://authority/...": the authority without user information and port.
bool HasValidHost(std::string_view afterSlashes) {
  const std::size_t end = afterSlashes.find_first_of("/?#");
  std::string_view authority = afterSlashes.substr(0, end);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    // A bracketed host needs at least one character inside, so "[]" or a missing ']' is refused;
    // inside, only hex digits, ':' and '.' count.
    if (close == std::string_view::npos || close < 2) return false;
    for (char c : authority.substr(1, close - 1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
    }
    host = authority.substr(0, close + 1);
  } else {
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return false;
    // A host made only of dots, such as "." or "..", names no machine.
    if (std::all_of(host.begin(), host.end(), [](char c) { return c == '.'; })) return false;
  }
  // An empty port, as in "example.org:", passes. Five digits at most keep stoi in range before the
  // 65535 limit, so "65536" is refused.
  if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return !port.empty() ? std::stoi(std::string(port)) <= 65535 : true;
}

bool IsMailLink(std::string_view text) {
  if (!StartsWithNoCase(text, "mailto:")) return false;
  std::string_view rest = text.substr(7);
  const std::string_view address = rest.substr(0, rest.find('?'));
  const std::size_t at = address.find('@');
  // The '@' needs something on each side: "mailto:@x" and "mailto:a@" are refused.
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
  // The subject after '?' may hold blanks ("?Subject=Technical Enquiry"); the address may not.
  return !HasBlank(address) && address.find_first_of("<>\"\\") == std::string_view::npos;
}

std::string PercentDecoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A '%' not followed by two hex digits is copied as it is; "%2F" decodes to '/'.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

ShellTarget Refuse(std::string reason) {
  ShellTarget t;
  t.Reason = std::move(reason);
  return t;
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  if (HasControl(text) || HasBlank(text)) return false;
  std::size_t skip = 0;
  if (StartsWithNoCase(text, "http://")) skip = 7;
  else if (StartsWithNoCase(text, "https://")) skip = 8;
  else return false;
  return HasValidHost(text.substr(skip));
}

ShellTarget CheckShellTarget(std::string_view target, const std::filesystem::path& dataFolder) {
  const std::string_view text = TrimBlanks(target);
  if (text.empty()) return Refuse("nothing to open");
  if (HasControl(text)) return Refuse("the text holds control characters");
  if (IsWebAddress(text)) {
    ShellTarget t;
    t.Kind = ShellTargetKind::WebPage;
    t.Url = std::string(text);
    return t;
  }
  if (IsMailLink(text)) {
    ShellTarget t;
    t.Kind = ShellTargetKind::MailLink;
    t.Url = std::string(text);
    return t;
  }
  std::string path;
  if (StartsWithNoCase(text, "file://")) {
    std::string_view rest = text.substr(7);
    if (!rest.empty() && rest.front() != '/') {
      if (!StartsWithNoCase(rest, "localhost/")) return Refuse("a file on another machine");
      rest.remove_prefix(9);
    }
    path = PercentDecoded(rest);
  } else if (!text.empty() && text.front() == '/') {
    path = std::string(text);
  } else {
    return Refuse("neither a web page, a mail link nor a file of the Data folder");
  }
  std::error_code ec;
  const std::filesystem::path data = std::filesystem::canonical(dataFolder, ec);
  // An empty or missing Data folder fails here, before the file is looked at.
  if (ec) return Refuse("there is no Data folder");
  const std::filesystem::path file = std::filesystem::canonical(path, ec);
  if (ec) return Refuse("no such file");
  // Folders are refused as well, so the Data folder itself cannot be opened.
  if (!std::filesystem::is_regular_file(file, ec)) return Refuse("not a file");
  // Compares whole path components, so "/d/data2/x" is not inside "/d/data" although its text
  // begins the same.
  const auto [dataEnd, fileAt] = std::mismatch(data.begin(), data.end(), file.begin(), file.end());
  if (dataEnd != data.end()) return Refuse("the file is outside the Data folder");
  ShellTarget t;
  t.Kind = ShellTargetKind::DataFile;
  t.File = file;
  return t;
}

}  // namespace fl
