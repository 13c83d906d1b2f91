#pragma once
// What the two halves of the FL4 reader share: the line source, and the way a line is compared
// with the values a field lists.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/document.h"
#include "document/numbers.h"

namespace fl::legacy {

// The lines of a document, read forward one at a time. A line ends at CR LF, LF or CR; the last
// line needs no end. A read past the end of the file fails and is counted; what is read past the
// end sets nothing.
class LineSource {
 public:
  explicit LineSource(std::string_view bytes) : bytes_(bytes) {}

  // Reads the next line into the buffer; false at the end of the file.
  bool Next();
  std::string_view Line() const { return line_; }
  // The number of the line in the buffer, from 1.
  std::int64_t LineNumber() const { return number_; }
  std::int64_t PastEnd() const { return pastEnd_; }
  // The bytes of the file behind the line in the buffer.
  std::size_t BytesLeft() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::string_view line_;
  std::int64_t number_ = 0;
  std::int64_t pastEnd_ = 0;
};

// A line that a field compares with the values it lists: store(i) runs for the listed value i that
// the line's number equals, and nothing for a number that is not listed. The old reader met a line
// that is not a number by going on with the statement that each failed test guarded, so such a line
// runs every store, in order, and the last one stands; files it wrote rely on nothing else.
template <std::size_t N, class Store>
void Compared(std::string_view line, const std::array<double, N>& values, Store store) {
  const std::optional<double> number = ParseNumber(line);
  for (std::size_t i = 0; i < N; ++i) {
    if (!number || *number == values[i]) store(i);
  }
}

// Reads beat record (26 lines) of beat k of bar b of track t into the song. Every line is read
// whether or not the beat exists, so the file stays in step; a missing beat takes nothing, and
// neither does a line past the end of the file.
void ReadBeatRecord(LineSource& lines, Document& doc, std::int16_t t, std::int16_t b, std::int16_t k);

}  // namespace fl::legacy
