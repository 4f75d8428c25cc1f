#pragma once
// Boots the engine (and whatever game layers are linked) from an assets folder and a
// temporary data folder, steps frames, taps objects and reads texts and log lines.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>

#include "engine/host/Automation.h"
#include "engine/assets/AssetStore.h"
#include "engine/host/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace testing_support {

// Plain file access for setting up and inspecting files, outside the file layer under test.
inline void Put(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}
inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct HarnessOptions {
  std::filesystem::path assetsDir;  // empty: the shipped assets
  std::filesystem::path dataDir;    // empty: a fresh temporary folder
  std::string settingsFile;
  uint64_t seed = 12345;
  bool boot = false;  // load the boot scene at once
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  engine::Runtime& runtime() { return *runtime_; }
  engine::World& world() { return runtime_->world(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  bool Boot() { return runtime_->Boot(); }
  void Step(float dt = 1.0f / 60.0f, int frames = 1);
  // Steps frames of `dt` until `seconds` of unscaled time have passed.
  void Run(double seconds, float dt = 1.0f / 60.0f);
  // Steps frames of `dt`, sleeping a little between them, until `done` answers true or
  // `wallSeconds` of real time have passed (work of other threads: web answers). True when done.
  bool StepUntil(const std::function<bool()>& done, double wallSeconds = 5, float dt = 1.0f / 60.0f);
  bool Tap(const std::string& path) { return engine::Automation::Tap(path); }
  std::string Text(const std::string& path) { return engine::Automation::TextAt(path); }
  engine::LogCapture& log() { return log_; }

 private:
  engine::LogCapture log_;
  std::unique_ptr<TempDir> tempData_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

std::filesystem::path FixturePath(const std::string& relative);

}  // namespace testing_support
