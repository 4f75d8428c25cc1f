#include "engine/platform/Device.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/core/CurrentInstance.h"

namespace engine {
namespace {
std::filesystem::path& DataDirSlot() {
  static std::filesystem::path p;
  return p;
}
}  // namespace

namespace {
std::optional<Device::TestClock>& TestClockSlot() {
  static std::optional<Device::TestClock> c;
  return c;
}

int64_t RealUnixMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t Device::NowUnixSeconds() {
  // Whole seconds towards the past, also before 1970.
  int64_t ms = NowUnixMillis();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t Device::NowUnixMillis() {
  const auto& c = TestClockSlot();
  if (!c) return RealUnixMillis();
  if (c->kind == TestClock::Fixed) return c->millis;
  return RealUnixMillis() + c->millis;
}

void Device::SetTestClock(TestClock clock) { TestClockSlot() = clock; }
void Device::ClearTestClock() { TestClockSlot().reset(); }
void Device::SetTestClockNow(int64_t unixMillis) {
  TestClockSlot() = TestClock{TestClock::Offset, unixMillis - RealUnixMillis()};
}


int64_t Device::UtcOffsetSeconds(int64_t unixSeconds) {
  tzset();
  time_t t = static_cast<time_t>(unixSeconds);
  struct tm local {};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

std::string Device::Language() {
  const char* l = std::getenv("LANG");
  const std::string s = l ? l : "";
  // The language code is what stands before the territory, codeset and modifier.
  const std::string code = s.substr(0, s.find_first_of("_-.@"));
  if (code == "en") return "English";
  if (code == "zh")
    for (const char* traditional : {"_TW", "_HK", "_MO", "Hant"})
      if (s.find(traditional) != std::string::npos) return "ChineseTraditional";
  // Every other language (and the C or POSIX locale) reads Simplified Chinese.
  return "ChineseSimplified";
}

void Device::SetDataDir(const std::filesystem::path& dir) { DataDirSlot() = dir; }

std::filesystem::path Device::DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "wuxia-idle";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local/share/wuxia-idle";
}

std::filesystem::path Device::FindDataDir() { return DataDirSlot(); }

const std::filesystem::path& Device::DataDir() {
  auto& p = DataDirSlot();
  // Never the player's folder by default: a program that writes outside a run is a fault.
  if (p.empty()) throw NoActiveRun("the data folder");
  return p;
}

}  // namespace engine
