#include "scalestest.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/folders.h"

namespace fl::test {

ProgramFolderTest::ProgramFolderTest() : saved_(ProgramFolder()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fl-scales-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  root_ = pattern;
  std::filesystem::create_directories(root_ / "Data");
  SetProgramFolder(root_);
}

ProgramFolderTest::~ProgramFolderTest() {
  SetProgramFolder(saved_);
  std::error_code ec;
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(root_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::filesystem::path SourceDataFolder() { return FL_SOURCE_DATA_DIR; }

ScaleDiagram ScaleWith(std::initializer_list<std::pair<int, int>> cells, std::int16_t strings) {
  ScaleDiagram d;
  d.Strings = strings;
  d.Tunings = {64, 59, 55, 50, 45, 40, 35};
  for (const auto& [p, s] : cells) d.Values[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] = true;
  return d;
}

}  // namespace fl::test
