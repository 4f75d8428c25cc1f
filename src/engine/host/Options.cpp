/*
 * Turns the command line into an Options value, or into an error message for the first argument it
 * cannot take. ParseOptions walks the arguments once from left to right, and an option given twice
 * keeps its last value. Numbers go through ParseNumber, which accepts a text only as a whole.
 * After a failure the options read so far remain in the output.
 */
#include "engine/host/Options.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace engine {

// The default size named here repeats the one in Options, so the two must change together.
std::string UsageText() {
  return "Usage: wuxia-idle [options]\n"
         "  --headless          run without a window (60 frames per game second)\n"
         "  --realtime          headless at wall-clock speed instead of as fast as possible\n"
         "  --seconds N         end after N seconds of game time\n"
         "  --script FILE       run automation commands from FILE\n"
         "  --data-dir DIR      where saves and preferences live\n"
         "  --settings FILE     settings merged over assets/settings.json\n"
         "  --assets DIR        the content folder (default: the shipped assets)\n"
         "  --seed N            seed of the shared random generator\n"
         "  --size WxH          window size (default 540x1200)\n"
         "  --help              this text\n";
}

// The whole text, and finite: "nan" or "inf" seconds would never end a run.
template <typename T>
static bool ParseNumber(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // Without the end check "10s" would pass as 10. A number too large for the type comes back as an
  // error code.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves the loop index past it, so the loop does not
    // read the value as an option. Whatever follows is taken: "--script --help" names a script
    // file called "--help".
    auto value = [&](std::string& dst) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      dst = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") out.headless = true;
    else if (a == "--realtime") out.realtime = true;
    else if (a == "--help" || a == "-h") out.help = true;
    else if (a == "--script") { if (!value(out.script)) return false; }
    else if (a == "--data-dir") { if (!value(out.dataDir)) return false; }
    else if (a == "--settings") { if (!value(out.settingsFile)) return false; }
    else if (a == "--assets") { if (!value(out.assetsDir)) return false; }
    else if (a == "--seconds") {
      if (!value(v)) return false;
      double d = 0;
      if (!ParseNumber(v, d) || d < 0) {
        error = "--seconds takes a number of seconds";
        return false;
      }
      // Zero is stored as a limit too; no limit means the optional stays empty.
      out.seconds = d;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint64_t s = 0;
      // The unsigned type refuses a minus sign, so "-1" is an error rather than a huge seed.
      if (!ParseNumber(v, s)) {
        error = "--seed takes a whole number";
        return false;
      }
      out.seed = s;
    } else if (a == "--size") {
      if (!value(v)) return false;
      auto x = v.find('x');
      int w = 0, h = 0;
      // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for
      // the height and is refused.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 100 ||
          h < 100) {
        error = "--size takes WIDTHxHEIGHT";
        return false;
      }
      out.width = w;
      out.height = h;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace engine
