/*
 * Gives the clock-seeded uniform draws and turns a draw in [0, 1) into an index among n items.
 */
#include "tools/rhythm/randomsource.h"

#include <chrono>
#include <cmath>

namespace fl {

// The seed mixes the counts of the steady and system clocks with XOR.
ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
              static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

double ClockSeededRandom::Next() { return std::generate_canonical<double, 53>(engine_); }

int RandomIndex(RandomSource& random, int n) {
  if (n < 1) return 0;
  const double r = random.Next();
  // Example: n = 4 and r = 0.6 give floor(2.4) = 2.
  const int k = static_cast<int>(std::floor(static_cast<double>(n) * r));
  // A source that strays outside [0, 1) still picks an item.
  return k < 0 ? 0 : (k >= n ? n - 1 : k);
}

}  // namespace fl
