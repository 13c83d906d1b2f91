#pragma once
// A program folder of its own for one test (Data and Data/My Chords beneath it), removed with
// everything in it afterwards; the program folder points at it while the test runs.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

#include "common/folders.h"

namespace fl::chordtest {

class ProgramFolderForTest {
 public:
  ProgramFolderForTest() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fl-chords-XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    previous_ = ProgramFolder();
    SetProgramFolder(root_);
    std::filesystem::create_directories(root_ / "Data");
  }
  ~ProgramFolderForTest() {
    SetProgramFolder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ProgramFolderForTest(const ProgramFolderForTest&) = delete;
  ProgramFolderForTest& operator=(const ProgramFolderForTest&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Data() const { return root_ / "Data"; }
  std::filesystem::path Chords() const { return root_ / "Data" / "My Chords"; }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The built-in table as the program ships it, from the source tree.
inline std::filesystem::path ShippedBuiltInTable() {
  return std::filesystem::path(FL_SOURCE_DIR) / "data" / "BuiltInChords.txt";
}

}  // namespace fl::chordtest
