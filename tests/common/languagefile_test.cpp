/*
 * Tests the language file reader: lines split at any line end, numbered from one, and the file
 * read as UTF-8 when all of it is valid, otherwise as Windows-1252 and converted. Files come from
 * a temporary folder removed afterwards; reading refuses missing files, folders and named pipes,
 * stops at a byte limit keeping only whole lines, and the current-language path follows the data
 * folder.
 */
#include "common/languagefile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/folders.h"

namespace fl {
namespace {

// Lines are numbered from 1 to lineCount inclusive.
std::vector<std::string> LinesOf(const LanguageFile& file) {
  std::vector<std::string> lines;
  for (std::size_t n = 1; n <= file.lineCount(); ++n) lines.push_back(*file.line(n));
  return lines;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fl_languagefile_XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the pattern in place, hence the writable buffer.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    // Binary mode writes the bytes as given, with no line-end translation.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};

// LF, CR LF and a lone CR each end a line; a final line end adds no empty line, LF followed by CR
// is two ends, and blanks inside lines are kept.
TEST(LanguageFile, SplitsLinesAtEveryKindOfLineEnd) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Row> rows = {
      {"LF", "a\nb\nc", {"a", "b", "c"}},
      {"LF, final end", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\nc", {"a", "b", "c"}},
      {"CR LF, final end", "a\r\nb\r\n", {"a", "b"}},
      {"CR", "a\rb\rc\r", {"a", "b", "c"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty file", "", {}},
      {"one line end", "\n", {""}},
      {"CR LF pairs only", "\r\n\r\n", {"", ""}},
      {"blank lines", "a\n\n\nb\n", {"a", "", "", "b"}},
      {"blanks at the edges kept", "  a \n\tb\t\r\n ", {"  a ", "\tb\t", " "}},
  };
  for (const Row& row : rows) {
    const LanguageFile file = LanguageFile::FromBytes(row.bytes);
    EXPECT_EQ(LinesOf(file), row.lines) << row.name;
  }
}

TEST(LanguageFile, LineNumbersStartAtOneAndEndWithTheFile) {
  const LanguageFile file = LanguageFile::FromBytes("first\nsecond\n");
  EXPECT_EQ(file.lineCount(), 2u);
  EXPECT_FALSE(file.line(0).has_value());
  EXPECT_EQ(file.line(1), "first");
  EXPECT_EQ(file.line(2), "second");
  EXPECT_FALSE(file.line(3).has_value());
  EXPECT_FALSE(file.lineView(3).has_value());
}

// A single invalid sequence makes the whole file Windows-1252, converted to UTF-8; a byte-order
// mark is dropped and forces UTF-8, where a bad byte becomes the replacement sequence shown.
TEST(LanguageFile, ChoosesUtf8OrWindows1252PerFile) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string firstLine;
    LanguageFile::Encoding encoding;
  };
  const std::vector<Row> rows = {
      {"UTF-8 with byte-order mark, mark dropped", "\xEF\xBB\xBF" "caf\xC3\xA9\n", "caf\xC3\xA9", LanguageFile::Encoding::Utf8},
      {"UTF-8 without mark", "caf\xC3\xA9\n\xE2\x82\xAC", "caf\xC3\xA9", LanguageFile::Encoding::Utf8},
      {"Windows-1252 euro sign", "\x80 5\n", "\xE2\x82\xAC 5", LanguageFile::Encoding::Windows1252},
      {"Windows-1252 e acute", "caf\xE9", "caf\xC3\xA9", LanguageFile::Encoding::Windows1252},
      // One invalid sequence anywhere makes the whole file Windows-1252, the valid-looking line too.
      {"invalid UTF-8 read as Windows-1252", "\xC3\xA9\nna\xEFve", "\xC3\x83\xC2\xA9", LanguageFile::Encoding::Windows1252},
      {"mark before malformed UTF-8", "\xEF\xBB\xBF" "a\xFF" "b", "a\xEF\xBF\xBD" "b", LanguageFile::Encoding::Utf8},
  };
  for (const Row& row : rows) {
    const LanguageFile file = LanguageFile::FromBytes(row.bytes);
    EXPECT_EQ(file.line(1), row.firstLine) << row.name;
    EXPECT_EQ(file.encoding(), row.encoding) << row.name;
  }
  // Conversion applies to every line, not only the first.
  EXPECT_EQ(LanguageFile::FromBytes("caf\xE9\nna\xEFve").line(2), "na\xC3\xAFve");
}

TEST(LanguageFile, ReadsAFileFromDisk) {
  TempFolder folder;
  const auto path = folder.write("lang.txt", "one\r\ntwo\r\n");
  std::string error = "untouched";
  const std::optional<LanguageFile> file = LanguageFile::Read(path, &error);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(LinesOf(*file), (std::vector<std::string>{"one", "two"}));
}

// A missing file fails with its name in the message; a folder in its place fails too; the error
// pointer may be left out.
TEST(LanguageFile, MissingFileOrFolderInItsPlaceIsNotRead) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(LanguageFile::Read(folder.path() / "missing.txt", &error).has_value());
  EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;

  std::filesystem::create_directory(folder.path() / "CurrentLanguage.txt");
  error.clear();
  EXPECT_FALSE(LanguageFile::Read(folder.path() / "CurrentLanguage.txt", &error).has_value());
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(LanguageFile::Read(folder.path() / "missing.txt").has_value());  // no error wanted

  // A named pipe that nobody writes to is refused at once instead of waiting for a writer.
  const std::filesystem::path pipe = folder.path() / "pipe.txt";
  // Without the regular-file check, opening this pipe would wait for a writer.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  error.clear();
  EXPECT_FALSE(LanguageFile::Read(pipe, &error).has_value());
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// 1640 short lines fit under kMaxBytes; the run of x's crosses the limit with no line end, so that
// partial line is dropped and the later lines are never reached.
TEST(LanguageFile, ReadsAtMostFourMebibytesAndOnlyWholeLines) {
  TempFolder folder;
  std::string lines;
  for (int n = 1; n <= 1640; ++n) lines += "line " + std::to_string(n) + "\n";
  // A wrong file: the language lines, then more than the limit without a line end.
  const auto tooLong = folder.write("big.txt", lines + std::string(LanguageFile::kMaxBytes, 'x') + "\nlast\n");
  const std::optional<LanguageFile> file = LanguageFile::Read(tooLong);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->lineCount(), 1640u);
  EXPECT_EQ(file->line(1640), "line 1640");

  // Exactly at the limit the file is whole, last line included.
  std::string exact = lines;
  // Filled to exactly kMaxBytes with no final line end, the unterminated last line is still kept:
  // 1641 lines ending in z.
  exact += std::string(LanguageFile::kMaxBytes - exact.size() - 1, 'y') + "z";
  const std::optional<LanguageFile> whole = LanguageFile::Read(folder.write("exact.txt", exact));
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->lineCount(), 1641u);
  EXPECT_EQ(whole->lineView(1641)->back(), 'z');
}

// Both paths are built on the data folder; the old program folder is restored for later tests.
TEST(LanguageFile, CurrentLanguageFileLiesInTheDataFolder) {
  const std::filesystem::path before = ProgramFolder();
  SetProgramFolder("/opt/fretloom");
  EXPECT_EQ(CurrentLanguageFilePath(), std::filesystem::path("/opt/fretloom/Data/CurrentLanguage.txt"));
  EXPECT_EQ(LanguagesFolder(), std::filesystem::path("/opt/fretloom/Data/Languages"));
  SetProgramFolder(before);
}

}  // namespace
}  // namespace fl
