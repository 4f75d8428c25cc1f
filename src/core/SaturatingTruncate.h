#pragma once
// Float to integer towards zero, as the rules truncate: out-of-range values stop at the
// type's bounds and NaN gives 0, where a plain cast would be undefined.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

template <typename Int>
Int SaturatingTruncate(float v) {
  static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>);
  if (std::isnan(v)) return 0;
  constexpr Int lo = std::numeric_limits<Int>::min();
  constexpr Int hi = std::numeric_limits<Int>::max();
  // The bounds as floats: the lower one is exact, the upper one rounds up past the maximum.
  if (v <= static_cast<float>(lo)) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<Int>(v);
}

// a + b, stopping at the type's bounds instead of wrapping.
template <typename Int>
Int SaturatingAdd(Int a, Int b) {
  static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>);
  Int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
  return sum;
}
