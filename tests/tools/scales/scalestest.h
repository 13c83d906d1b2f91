#pragma once
// Fixtures of the scale-tool tests: a program folder of their own, so that Data/My Scales and
// Data/My Tunings are the test's, and small file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/scales/scalefile.h"

namespace fl::test {

// Makes a fresh temporary folder the program folder for the test's life; the one before comes back
// afterwards.
class ProgramFolderTest : public ::testing::Test {
 protected:
  ProgramFolderTest();
  ~ProgramFolderTest() override;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path saved_;
  std::filesystem::path root_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// The folder data/ of the source tree (the Data folder as it ships).
std::filesystem::path SourceDataFolder();

// A scale with the given cells set (position, string) and the standard six-string tuning.
ScaleDiagram ScaleWith(std::initializer_list<std::pair<int, int>> cells, std::int16_t strings = 6);

}  // namespace fl::test
