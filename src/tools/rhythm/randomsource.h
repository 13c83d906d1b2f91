#pragma once
// The random choices of the rhythm tools: a value uniform in [0, 1), and one of n items picked as the
// whole part of n times it. The tools take a RandomSource&, so that tests can script the draws.
#include <cstdint>
#include <random>

namespace fl {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A value r with 0 <= r < 1.
  virtual double Next() = 0;
};

// Uniform draws from a generator seeded from the clock.
class ClockSeededRandom : public RandomSource {
 public:
  ClockSeededRandom();
  double Next() override;

 private:
  std::mt19937_64 engine_;
};

// The whole part of n x r for the next r: 0 .. n - 1 (0 for n below 1).
int RandomIndex(RandomSource& random, int n);

}  // namespace fl
