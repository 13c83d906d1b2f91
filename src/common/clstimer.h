#pragma once
// A stopwatch: the time between StartTimer and StopTimer as milliseconds with two decimals, written
// with the user's group and decimal separators ("1,234.57" in English, "1.234,57" in German).
#include <cstdint>
#include <locale>
#include <string>

#include "platform/clock.h"

namespace fl {

class clsTimer {
 public:
  // Separators from the user's locale (the C locale when the environment names none that exists).
  explicit clsTimer(Clock& clock);
  // Separators from the given locale.
  clsTimer(Clock& clock, const std::locale& locale);

  void StartTimer();
  void StopTimer();
  // The milliseconds between the last start and the last stop, "###,###,##0.00": at least one digit
  // before the decimal separator, two after it, digits grouped in thousands. A stop before the start
  // gives a negative time; without either, 0.00.
  std::string Elasped();
  // The same time as a number, rounded exactly as Elasped shows it. For callers that need the value:
  // reading the text back would depend on the separators.
  double ShownMs();

  // Fields, as the stopwatch keeps them.
  bool Available = false;
  std::int64_t Frequency = 0;   // counts per second
  std::int64_t StartCount = 0;
  std::int64_t StopCount = 0;
  std::int64_t ElapsedMs = 0;   // the last elapsed time, in ten-thousandths of a millisecond

  // "###,###,##0.00" of a value in hundredths, with these separators (UTF-8).
  static std::string FormatHundredths(std::int64_t hundredths, const std::string& groupSeparator,
                                      const std::string& decimalSeparator);

 private:
  void Compute();
  std::int64_t Hundredths() const;
  Clock& clock_;
  std::string group_;
  std::string decimal_;
};

}  // namespace fl
