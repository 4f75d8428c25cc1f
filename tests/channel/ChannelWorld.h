#pragma once
// A run on the shipped settings with a channel layer on its temporary data folder, and
// helpers to plant and read save files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "channel/ChannelLayer.h"
#include "channel/ChannelTable.h"
#include "channel/Chuanshanjia.h"
#include "core/PlatformMgr.h"
#include "core/SaveSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "support/Harness.h"

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Warning lines of a capture.
inline size_t Warnings(const engine::LogCapture& log) {
  size_t n = 0;
  for (const auto& l : log.Lines())
    if (l.level == engine::LogLevel::Warning) ++n;
  return n;
}

class ChannelWorld : public ::testing::Test {
 protected:
  ChannelWorld() { layer = NewLayer(); }
  ~ChannelWorld() override { SaveSystem::ResetToDefaults(); }

  // A second layer on the same folder stands for the next run.
  std::unique_ptr<corvane::Chuanshanjia> NewLayer() {
    return std::make_unique<corvane::Chuanshanjia>(corvane::ChannelTable::FromSettings(h.runtime().settings()), h.dataDir());
  }
  std::filesystem::path File(const std::string& key) const { return h.dataDir() / ("bassDataTest2" + key); }
  std::string VersionText() { return engine::Prefs::Current().GetString("wx_data_version", "<none>"); }

  testing_support::Harness h;
  std::unique_ptr<corvane::Chuanshanjia> layer;
};
