#pragma once
// Fixtures of the rhythm-tool tests: scripted random draws, messages that read as their keys, and
// small chord and pattern files in the test's program folder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "scalestest.h"
#include "tools/chords/chordfile.h"
#include "tools/rhythm/randomsource.h"

namespace fl::test {

// Returns the values given, in order, then keeps returning the last one (0 when none was given).
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
  void Add(double value) { values_.push_back(value); }
  double Next() override {
    ++draws;
    if (values_.empty()) return last_;
    last_ = values_.front();
    values_.pop_front();
    return last_;
  }
  int draws = 0;

 private:
  std::deque<double> values_;
  double last_ = 0;
};

// The draw that picks item k of n.
inline double Pick(int k, int n) { return (k + 0.5) / n; }

template <class Messages>
Messages KeyedMessages() {
  Messages texts;
  for (std::string_view key : texts.messageKeys()) texts.setMessage(key, std::string(key));
  return texts;
}

// A chord file of the library with these frets (index 0 the highest string).
inline void WriteChord(const std::filesystem::path& folder, const std::string& name, std::int16_t strings,
                       const std::array<std::string, 7>& frets) {
  ChordRecord chord;
  chord.StringCount = strings;
  chord.Frets = frets;
  chord.OpenNotes = kStandardOpenNotes;
  std::filesystem::create_directories(folder);
  SaveChord(folder, name, chord);
}

// A pattern file: eight header lines, then the lines given.
inline void WriteRhythms(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (int k = 1; k <= 8; ++k) bytes += "header " + std::to_string(k) + "\r\n";
  for (const std::string& line : lines) bytes += line + "\r\n";
  WriteFileBytes(path, bytes);
}

}  // namespace fl::test
