#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The one shared random generator. Integer draws between a and b give a..b-1 (and, when
// a > b, b+1..a); float draws can give either bound.
class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int a, int b);
  // The same rule on 64-bit bounds (sums of weights); the same draws as Range where both fit.
  static int64_t Range64(int64_t a, int64_t b);
  static float Range(float a, float b);
  static float value();  // 0..1, both inclusive
  static std::mt19937_64& Engine();

  // Tests: the next draws answer these values in [0, 1] before the generator is asked again.
  // value() answers one as it stands, a float draw maps it onto its bounds, an integer draw
  // between a and b gives a + floor(u x (b - a)), at most b - 1.
  static void SetScript(std::deque<float> units);
  static void ClearScript();
};

}  // namespace engine
