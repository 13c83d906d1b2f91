#pragma once
// The two run-time errors of the song procedures: an index outside a list, and a value that does
// not fit its 16-bit field. Both are raised before anything has changed.
#include <stdexcept>
#include <string>

namespace fl {

class IndexError : public std::out_of_range {
 public:
  explicit IndexError(const std::string& what) : std::out_of_range(what) {}
};

class OverflowError : public std::overflow_error {
 public:
  explicit OverflowError(const std::string& what) : std::overflow_error(what) {}
};

}  // namespace fl
