#pragma once
// A scriptable platform layer for the core tests: records what the facade hands it and
// answers with what the test sets.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PlatformMgr.h"
#include "core/SDKBass.h"

class FakePlatform : public SDKBass {
 public:
  struct Write {
    std::string key, data;
    bool cloud;
    double atTime;  // unscaled seconds of the world when written
  };
  std::vector<Write> writes;
  std::map<std::string, std::string> stored;
  std::optional<DateTime> now;
  int initCount = 0;
  int cloudSaves = 0;
  int updates = 0;
  int shakes = 0;
  std::function<double()> clock;

  void Init() override { ++initCount; }
  void Update() override { ++updates; }
  void Shake() override { ++shakes; }
  // Keys whose write throws, as a full disk would.
  std::set<std::string> failingKeys;

  void SaveData(const std::string& key, const std::string& data, bool cloud) override {
    if (failingKeys.count(key)) throw std::runtime_error("no space left for " + key);
    writes.push_back({key, data, cloud, clock ? clock() : 0});
    stored[key] = data;
  }
  std::optional<std::string> LoadData(const std::string& key) override {
    auto it = stored.find(key);
    if (it == stored.end()) return std::nullopt;
    return it->second;
  }
  void SaveCloudCacahe(bool, bool) override { ++cloudSaves; }
  DateTime GetCurNowTime() override { return now ? *now : SDKBass::GetCurNowTime(); }
};

// Installs a fresh facade on a FakePlatform for the life of the object.
class FakePlatformScope {
 public:
  FakePlatformScope() {
    PlatformMgr::SetPlatformFactory([this] {
      auto p = std::make_unique<FakePlatform>();
      fake_ = p.get();
      return p;
    });
    PlatformMgr::ResetInstance();
    PlatformMgr::Instance();
  }
  ~FakePlatformScope() {
    PlatformMgr::SetPlatformFactory(nullptr);
    PlatformMgr::ResetInstance();
  }
  FakePlatform& fake() { return *fake_; }
  PlatformMgr& mgr() { return PlatformMgr::Instance(); }

 private:
  FakePlatform* fake_ = nullptr;
};

// Sets TZ for the life of the object.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz);
  ~ZoneScope();

 private:
  std::optional<std::string> old_;
};
