#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The device: clock, time zone (TZ is honoured), language and the persistent data folder.
class Device {
 public:
  // The device clock, or the test clock while one is set.
  static int64_t NowUnixSeconds();
  static int64_t NowUnixMillis();

  // A test clock for scripted runs and tests: a fixed instant, or the real clock moved by an
  // offset. It lasts until cleared (the engine layer's reset clears it).
  struct TestClock {
    enum Kind { Fixed, Offset } kind = Fixed;
    int64_t millis = 0;  // the instant (Fixed) or the offset (Offset)
  };
  static void SetTestClock(TestClock clock);
  static void ClearTestClock();
  // Sets an offset that makes the clock read `unixMillis` now.
  static void SetTestClockNow(int64_t unixMillis);
  // Offset of local time from UTC at that instant, in seconds.
  static int64_t UtcOffsetSeconds(int64_t unixSeconds);
  // From LANG: "English" for English, "ChineseTraditional" for Traditional Chinese, and
  // "ChineseSimplified" for every other language.
  static std::string Language();

  // The run's data folder, set by the Runtime for as long as it lives (an empty path: none).
  static void SetDataDir(const std::filesystem::path& dir);
  // --data-dir, else $XDG_DATA_HOME/wuxia-idle, else ~/.local/share/wuxia-idle; throws
  // NoActiveRun outside a run.
  static const std::filesystem::path& DataDir();
  // The same, or an empty path outside a run.
  static std::filesystem::path FindDataDir();
  static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
