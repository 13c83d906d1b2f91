#pragma once
// A language file: one text per line, found by its line number alone (from 1). The language
// loader reads the current language file for every window it fills; the value box reads its
// three lines from the same file.
//
// Reading rules:
// - A line ends at a carriage return, a carriage return followed by a line feed, or a lone line
//   feed (so a line feed followed by a carriage return is two line ends). The end of the file ends
//   the last line; a line end at the very end adds no empty line. Nothing is trimmed.
// - A file that starts with a UTF-8 byte-order mark (dropped), or that is valid UTF-8 throughout,
//   is UTF-8; any other file is Windows-1252, the code page the language files were first written
//   in. Texts come out as UTF-8 either way.
// - At most kMaxBytes are read, against a wrong file picked as a language; a longer file keeps the
//   lines that end within them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

class LanguageFile {
 public:
  static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;
  enum class Encoding { Utf8, Windows1252 };

  // Reads a file. No value when it is missing, not a regular file or unreadable; error then holds
  // the reason.
  static std::optional<LanguageFile> Read(const std::filesystem::path& path, std::string* error = nullptr);
  // The same rules on bytes in memory (taken whole, whatever their size).
  static LanguageFile FromBytes(std::string_view bytes);

  LanguageFile() = default;

  std::size_t lineCount() const { return lines_.size(); }
  // Line n (from 1) as UTF-8; no value past the end (and for 0).
  std::optional<std::string> line(std::size_t n) const;
  // The same without a copy; the view lives as long as this file object.
  std::optional<std::string_view> lineView(std::size_t n) const;
  Encoding encoding() const { return encoding_; }

 private:
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
  };
  std::string text_;  // the whole file as UTF-8
  std::vector<Span> lines_;
  Encoding encoding_ = Encoding::Utf8;
};

// DataFolder()/CurrentLanguage.txt: the language in force, read by the loader and the value box.
std::filesystem::path CurrentLanguageFilePath();
// DataFolder()/Languages: one file per language, listed by the options window.
std::filesystem::path LanguagesFolder();

}  // namespace fl
