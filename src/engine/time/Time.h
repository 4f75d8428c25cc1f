#pragma once
#include <cstdint>

namespace engine {

// The clocks of the current world. Scaled time follows the global time scale; unscaled time
// and the fixed step (0.02 s) do not, so fixed-step work goes on while the time scale is 0.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static int64_t frameCount();
  static float fixedDeltaTime();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
