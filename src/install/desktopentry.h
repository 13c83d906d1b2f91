#pragma once
// Desktop entry files (.desktop): the launchers and file-type handlers of the freedesktop desktops,
// and what the installer writes in place of shell links and file-type registrations.
#include <string>
#include <string_view>
#include <vector>

namespace fl {

struct DesktopEntry {
  std::string Name;
  std::string Comment;                 // left out when empty
  std::vector<std::string> Command;    // the program and its fixed arguments, unquoted
  bool TakesFile = false;              // the document's path follows the command (%f)
  std::string Icon;                    // a path or an icon name; left out when empty
  std::string WorkingFolder;           // Path=; left out when empty
  std::vector<std::string> MimeTypes;  // the types the entry opens
  std::string Categories;              // "AudioVideo;Audio;" style; left out when empty
  bool NoDisplay = false;              // a handler only: not shown in the menu
};

// True when text holds no control character, so that it can stand in a desktop entry, a file-type
// definition or the manifest, all of which are read line by line.
bool FitsDesktopEntry(std::string_view text);

// A value of a string key: backslash, line break, tab and carriage return escaped, and a leading
// blank as \s, so that the reader gets the text back unchanged.
std::string EscapeDesktopString(std::string_view text);

// One argument of an Exec line, before the string escaping: in double quotes when it holds a
// reserved character (or is empty), with ", `, $ and \ escaped inside; every % doubled, because a
// single % starts a field code.
std::string QuoteExecArgument(std::string_view argument);

// Text for an XML file the desktop reads (a MIME package, a menu file): &, <, >, " and ' escaped.
std::string EscapeXml(std::string_view text);

// The whole file, "[Desktop Entry]" first, lines ended by "\n".
std::string DesktopEntryText(const DesktopEntry& entry);

}  // namespace fl
