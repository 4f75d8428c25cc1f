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

int Random::Range(int a, int b) {
  if (a == b) return a;
  float u;
  if (NextScripted(u)) {
    int64_t span = a < b ? static_cast<int64_t>(b) - a : static_cast<int64_t>(a) - b;
    int64_t step = std::min<int64_t>(static_cast<int64_t>(static_cast<double>(u) * static_cast<double>(span)), span - 1);
    return a < b ? static_cast<int>(a + step) : static_cast<int>(b + 1 + step);
  }
  if (a < b) return a + static_cast<int>(Below(static_cast<uint64_t>(static_cast<int64_t>(b) - a)));
  // Reversed bounds: (b, a].
  return b + 1 + static_cast<int>(Below(static_cast<uint64_t>(static_cast<int64_t>(a) - b)));
}

float Random::value() {
  float u;
  if (NextScripted(u)) return u;
  // 2^24 + 1 equally spaced values so both 0 and 1 can come out.
  return static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
