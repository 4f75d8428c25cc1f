#pragma once
// What the reliability runs share: their size and seed from the environment (the short batch
// of `make test` unless told otherwise), the work folders they keep when they fail, and the
// figures they print.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace reliability {

// A whole number from the environment, or `fallback` when it is not set (or not a number).
inline uint64_t EnvCount(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  uint64_t out = 0;
  const char* end = v + std::char_traits<char>::length(v);
  auto [at, ec] = std::from_chars(v, end, out);
  return ec == std::errc() && at == end ? out : fallback;
}

// The seed of a run: WUXIA_RELIABILITY_SEED, else the fixed seed of the short batch.
inline uint64_t Seed() { return EnvCount("WUXIA_RELIABILITY_SEED", 20261228); }

// A fresh work folder for one run under the build tree; a failed run keeps it.
inline std::filesystem::path WorkFolder(const std::string& name) {
  std::filesystem::path p = std::filesystem::path(WUXIA_RELIABILITY_WORK) / name;
  std::error_code ec;
  std::filesystem::remove_all(p, ec);
  std::filesystem::create_directories(p);
  return p;
}

// Removes the work folder unless the test failed; says where it is when kept.
inline void DoneWith(const std::filesystem::path& folder) {
  if (::testing::Test::HasFailure()) {
    std::cout << "kept the data of the failed run in " << folder.string() << "\n";
    return;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// One line of figures, easy to find in a long log.
inline void Figures(const std::string& what, const std::string& text) {
  std::cout << "figures " << what << ": " << text << std::endl;
  ::testing::Test::RecordProperty(what, text);
}

}  // namespace reliability
