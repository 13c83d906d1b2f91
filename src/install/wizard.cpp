/*
 * Maps a progress percentage to the last lit segment of the step indicator, and builds the
 * completion page's text from an install report.
 */
#include "install/wizard.h"

#include <algorithm>
#include <cmath>

#include "install/installation.h"

namespace fl {

int ProgressSegmentIndex(int percent) {
  // Rounded here rather than by the floating-point rounding mode, which a library may change.
  const double exact = static_cast<double>(percent) / 100.0 * (kProgressSegmentCount - 1);
  double whole = std::floor(exact);
  const double fraction = exact - whole;
  // Above a half rounds up and an exact half goes to the even whole; then out-of-range input is
  // clamped, e.g. 99 gives 43.56, rounded to 44, and 150 gives 66, clamped to 44.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return std::clamp(static_cast<int>(whole), 0, kProgressSegmentCount - 1);
}

std::string CompletionText(const InstallReport& report) {
  if (report.Complete())
    return "Fretloom has been installed successfully. Would you like to launch it now?";
  // front() is read unchecked, so this path expects an incomplete report to hold at least one
  // failure.
  const InstallFailure& first = report.Failures.front();
  std::string text = "Fretloom could not be installed completely: ";
  text += report.Failures.size() == 1 ? std::string("1 item") : std::to_string(report.Failures.size()) + " items";
  text += " could not be written, the first " + first.Path.string() + " (" + first.Reason + ").";
  text += " Would you like to launch it now?";
  return text;
}

}  // namespace fl
