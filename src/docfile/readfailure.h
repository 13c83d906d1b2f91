#pragma once
// Why a document could not be read: one table of failure kinds, each with the number and the
// description that the read-error report shows.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace fl {

enum class ReadFailure : std::uint8_t {
  None,
  IndexOutOfRange,   // a track, bar, beat, string or list index outside the lists
  NotConvertible,    // a value that is not a number or a truth value of its field
  NumberOutOfRange,  // a number too large for its field
  MissingSeparator,  // a field whose separator (or closing '>') is missing
  SizeOverBudget,    // a file or song larger than the reader takes
  UnreadableFile,    // the file cannot be opened, read, or is empty
};

struct ReadFailureInfo {
  std::int32_t Number;
  const char* Description;
};

// The report's number and description of a failure kind.
ReadFailureInfo DescribeReadFailure(ReadFailure kind);

// Thrown inside the reader, caught where it ends the reading.
class ReadError : public std::runtime_error {
 public:
  explicit ReadError(ReadFailure kind, const std::string& what = {})
      : std::runtime_error(what.empty() ? DescribeReadFailure(kind).Description : what), Kind(kind) {}
  ReadFailure Kind;
};

}  // namespace fl
