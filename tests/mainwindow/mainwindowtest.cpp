/*
 * Implements the shared test helpers: a temporary folder made on construction and removed with all
 * its contents on destruction, whole-file binary reads and writes, paths into the test data
 * folder, and a two-bar song built through the document editing calls.
 */
#include "mainwindowtest.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "document/songlists.h"
#include "platform/settingsstore.h"

namespace fl::test {

TempFolder::TempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "fl-mainwindow-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in tmpl's buffer in place, so tmpl then names the created folder.
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = tmpl;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::filesystem::path TestData(const std::string& name) { return std::filesystem::path(FL_MAINWINDOW_TEST_DATA) / name; }

Document RiffSong() {
  Document doc;
  EditState state;
  const MemorySettingsStore noDefaults;
  NewDocument(doc, state, noDefaults, "Times New Roman", 22);
  AppendBar(doc, state);
  doc.Info.Title = "Riff";
  doc.Tracks[0].Header.Name = "Riff";
  const char* frets[2][8] = {{"0", "0", "3", "0", "5", "0", "3", "2"}, {"0", "0", "3", "0", "5", "3", "0", ""}};
  for (int b = 0; b < 2; ++b) {
    // Each bar is resized before the loop sets eight beats' durations and one note's fret.
    ResizeBeats(doc, state, 0, static_cast<std::int16_t>(b), 7);
    std::vector<Beat>& beats = doc.Tracks[0].Bars[static_cast<std::size_t>(b)].Beats();
    for (int i = 0; i < 8; ++i) {
      beats[static_cast<std::size_t>(i)].Duration = 3;
      beats[static_cast<std::size_t>(i)].Notes[5].Fret = frets[b][i];
    }
  }
  return doc;
}

}  // namespace fl::test
