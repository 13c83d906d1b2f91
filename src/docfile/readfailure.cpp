/*
 * Maps each ReadFailure kind to the report's number and description through one switch; None gives
 * number 0 and an empty description.
 */
#include "docfile/readfailure.h"

namespace fl {

ReadFailureInfo DescribeReadFailure(ReadFailure kind) {
  switch (kind) {
    case ReadFailure::None: return {0, ""};
    case ReadFailure::IndexOutOfRange: return {9, "Subscript out of range"};
    case ReadFailure::NotConvertible: return {13, "Type mismatch"};
    case ReadFailure::NumberOutOfRange: return {6, "Overflow"};
    case ReadFailure::MissingSeparator: return {5, "Invalid procedure call or argument"};
    case ReadFailure::SizeOverBudget: return {7, "Out of memory"};
    case ReadFailure::UnreadableFile: return {75, "Path/File access error"};
  }
  // Reached only for a value outside the named kinds, which then reports like None.
  return {0, ""};
}

}  // namespace fl
