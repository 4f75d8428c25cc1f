#pragma once
// Scripts the next answers of the shared random generator for the life of the object.
#include <deque>

#include "engine/platform/Random.h"

namespace testing_support {

class RandomScript {
 public:
  explicit RandomScript(std::deque<float> units = {}) { engine::Random::SetScript(std::move(units)); }
  ~RandomScript() { engine::Random::ClearScript(); }
  RandomScript(const RandomScript&) = delete;
  RandomScript& operator=(const RandomScript&) = delete;
  void Then(std::deque<float> units) { engine::Random::SetScript(std::move(units)); }
};

}  // namespace testing_support
