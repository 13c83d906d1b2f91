/*
 * Builds the text of a desktop entry. Each command argument is quoted for the Exec line, and then
 * that line and the other string values pass through the string escaping; optional keys with empty
 * values are left out. FitsDesktopEntry and EscapeXml serve the other line-based and XML files the
 * installer writes.
 */
#include "install/desktopentry.h"

namespace fl {

bool FitsDesktopEntry(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Only bytes below 0x20 and 0x7F fail; bytes from 0x80 up, as in UTF-8 text, pass.
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::string EscapeDesktopString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case ' ':
        // Only a blank at the very start is escaped: " a b" becomes "\sa b", and inner blanks
        // stay.
        if (i == 0) {
          out += "\\s";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}

std::string QuoteExecArgument(std::string_view argument) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
  std::string out;
  if (quote) out += '"';
  for (const char c : argument) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
    // The % is doubled whether or not the argument is quoted: 50% mix becomes "50%% mix", quotes
    // included.
    if (c == '%') out += '%';
  }
  if (quote) out += '"';
  return out;
}

std::string EscapeXml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string DesktopEntryText(const DesktopEntry& entry) {
  std::string exec;
  for (const std::string& argument : entry.Command) {
    if (!exec.empty()) exec += ' ';
    exec += QuoteExecArgument(argument);
  }
  // %f is added after quoting, so it stays a field code and is not doubled.
  if (entry.TakesFile) exec += exec.empty() ? "%f" : " %f";

  std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  text += "Name=" + EscapeDesktopString(entry.Name) + "\n";
  if (!entry.Comment.empty()) text += "Comment=" + EscapeDesktopString(entry.Comment) + "\n";
  // The quoted line is escaped once more: an argument a\b comes out of quoting as "a\\b" and is
  // written "a\\\\b".
  text += "Exec=" + EscapeDesktopString(exec) + "\n";
  if (!entry.WorkingFolder.empty()) text += "Path=" + EscapeDesktopString(entry.WorkingFolder) + "\n";
  if (!entry.Icon.empty()) text += "Icon=" + EscapeDesktopString(entry.Icon) + "\n";
  text += "Terminal=false\n";
  if (!entry.MimeTypes.empty()) {
    text += "MimeType=";
    // Each type ends with ';', the last one too.
    for (const std::string& type : entry.MimeTypes) text += type + ";";
    text += "\n";
  }
  if (!entry.Categories.empty()) text += "Categories=" + entry.Categories + "\n";
  if (entry.NoDisplay) text += "NoDisplay=true\n";
  return text;
}

}  // namespace fl
