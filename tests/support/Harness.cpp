/*
 * Gives a test its own engine run and data folder. The constructor settles the folder, builds a
 * headless runtime on it and boots only on request; the stepping methods then drive frames by
 * hand.
 */
#include "support/Harness.h"

#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // create_directory answers false when the name is already taken, so another random name is
  // tried.
  for (int i = 0; i < 100; ++i) {
    auto p = base / ("wuxia-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions o) {
  if (o.dataDir.empty()) {
    tempData_ = std::make_unique<TempDir>();
    dataDir_ = tempData_->path();
  } else {
    dataDir_ = o.dataDir;
  }
  engine::Options opt;
  opt.headless = true;
  opt.dataDir = dataDir_.string();
  opt.assetsDir = o.assetsDir.string();
  opt.settingsFile = o.settingsFile;
  opt.seed = o.seed;
  runtime_ = std::make_unique<engine::Runtime>(opt);
  if (o.boot) runtime_->Boot();
}

// The runtime ends first, while its temporary data folder still exists.
Harness::~Harness() { runtime_.reset(); }

void Harness::Step(float dt, int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Step(dt);
}

void Harness::Run(double seconds, float dt) {
  double t = 0;
  // The small margin stops a sum that rounds just below `seconds` from costing an extra frame;
  // Run(1, 0.25f) makes four steps.
  while (t + 1e-9 < seconds) {
    runtime_->Step(dt);
    t += dt;
  }
}

bool Harness::StepUntil(const std::function<bool()>& done, double wallSeconds, float dt) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  // `done` is asked before the clock, so a condition that already holds passes without a frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    runtime_->Step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::filesystem::path FixturePath(const std::string& relative) {
  return std::filesystem::path(WUXIA_FIXTURES_DIR) / relative;
}

}  // namespace testing_support
