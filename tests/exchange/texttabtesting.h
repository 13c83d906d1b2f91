#pragma once
// What the tests of the text-tab import and the text exports share: songs, text in and out, and a
// folder of one's own.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

#include "document/model.h"
#include "exchange/texttab.h"
#include "platform/settingsstore.h"

namespace fl::texttabtest {

// A new song of one track and bar (4/4, a quarter rest), grown to the given numbers of tracks and
// bars, every list the same length.
inline Document Song(int tracks = 1, int bars = 1) {
  Document doc;
  EditState state;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Times New Roman", 22);
  for (int b = 1; b < bars; ++b) AppendBar(doc, state);
  for (int t = 1; t < tracks; ++t) doc.Tracks.push_back(doc.Tracks[0]);
  return doc;
}

inline TabText T(const std::string& utf8) { return TabTextFromUtf8(utf8); }
inline std::string U8(const TabText& text) { return TabTextToUtf8(text); }

inline const std::vector<Beat>& Beats(const Document& doc, int track, int bar) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats();
}

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fl-texttab-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  std::size_t Count() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_), {}));
  }

 private:
  std::string path_;
};

// A six-line staff under the given first line ("e|--5h7--|"): the other strings named B G D A E
// when the first line has a name, all blank, as long as the first. Each line ends in eol.
inline std::string Staff(const std::string& top, const std::string& eol = "\n") {
  const bool named = top.size() > 1 && top[1] == '|';
  std::string out = top + eol;
  for (const char name : std::string("BGDAE")) {
    std::string line = top;
    for (std::size_t k = named ? 1 : 0; k < line.size(); ++k) {
      if (line[k] != '|') line[k] = '-';
    }
    if (named) line[0] = name;
    out += line + eol;
  }
  return out;
}

inline void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fl::texttabtest
