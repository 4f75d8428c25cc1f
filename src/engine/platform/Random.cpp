#include "engine/platform/Random.h"

#include <algorithm>

namespace engine {
namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 g(std::random_device{}());
  return g;
}
std::deque<float>& Script() {
  static std::deque<float> script;
  return script;
}
bool NextScripted(float& u) {
  auto& s = Script();
  if (s.empty()) return false;
  u = s.front();
  s.pop_front();
  return true;
}
// Uniform in [0, n) without the bias of a plain modulo.
uint64_t Below(uint64_t n) {
  auto& g = Gen();
  uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t v;
  do v = g();
  while (v >= limit);
  return v % n;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }
void Random::SetScript(std::deque<float> units) { Script() = std::move(units); }
void Random::ClearScript() { Script().clear(); }
std::mt19937_64& Random::Engine() { return Gen(); }

int Random::Range(int a, int b) { return static_cast<int>(Range64(a, b)); }

int64_t Random::Range64(int64_t a, int64_t b) {
  if (a == b) return a;
  float u;
  if (NextScripted(u)) {
    // Scripted: a + floor(u x span), at most the last value of the range.
    const uint64_t span = a < b ? static_cast<uint64_t>(b) - static_cast<uint64_t>(a)
                                : static_cast<uint64_t>(a) - static_cast<uint64_t>(b);
    uint64_t step = static_cast<uint64_t>(static_cast<long double>(u) * static_cast<long double>(span));
    if (step > span - 1) step = span - 1;
    return a < b ? static_cast<int64_t>(static_cast<uint64_t>(a) + step)
                 : static_cast<int64_t>(static_cast<uint64_t>(b) + 1 + step);
  }
  // Differences in unsigned arithmetic: the span of two int64 bounds fits in 64 unsigned bits.
  if (a < b) return static_cast<int64_t>(static_cast<uint64_t>(a) + Below(static_cast<uint64_t>(b) - static_cast<uint64_t>(a)));
  // Reversed bounds: (b, a].
  return static_cast<int64_t>(static_cast<uint64_t>(b) + 1 + Below(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)));
}

float Random::value() {
  float u;
  if (NextScripted(u)) return u;
  // 2^24 + 1 equally spaced values so both 0 and 1 can come out.
  return static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
