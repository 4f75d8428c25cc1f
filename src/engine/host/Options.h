#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
  bool headless = false;
  bool realtime = false;
  std::optional<double> seconds;  // end after this much game time
  std::string script;
  std::string dataDir;
  std::string settingsFile;
  std::string assetsDir;  // defaults to the shipped assets
  std::optional<uint64_t> seed;
  int width = 540, height = 1200;
  bool help = false;
};

// Parses the command line; false with a message on bad input.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();

}  // namespace engine
