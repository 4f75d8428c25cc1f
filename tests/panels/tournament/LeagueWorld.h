#pragma once
// The tournament and regional panels over the shipped templates, on the data fixture's tables
// with the ranking fixture's and the league fixture's (tests/fixtures/panels/tourney: five
// regions, regional bands, texts, the regional gate's lock text) laid over them, in a small
// scene with both entries, the panel manager, the timer manager and the toast stack. The
// platform notes every time, upload and read request in one journal and answers each kind at
// once, when the test releases it, or never.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/ShiLi.h"
#include "data/WuLinDaHui.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace league_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";

inline std::string PanelPath(const std::string& name) { return std::string(kPanels) + "/" + name; }

class LeaguePlatform : public FakePlatform {
 public:
  enum class How { AtOnce, Later, Never };
  How timeHow = How::AtOnce, uploadHow = How::AtOnce, readHow = How::AtOnce;
  // "time", "upload", "read", with "CheckClean" noted before the first request that finds
  // the watched module's clean check done.
  std::vector<std::string> journal;
  std::function<bool()> cleaned;
  bool shouquanGiven = true;
  bool canShiLi = true;
  std::string nickName, iconPath;
  // A ranking download without any list (a malformed answer).
  bool nullList = false;

  void GetBiTime(const Action& callback) override { Handle("time", timeHow, callback); }
  void GetBiTimeNoNextDay(const Action& callback) override { Handle("time", timeHow, callback); }
  void SetWuLinDaHuiRank(const Action& callback, bool isReset) override {
    Handle(std::string("upload wulin ") + (isReset ? "reset" : "keep"), uploadHow, callback);
  }
  void GetWuLinDaHuiRank(const RankCall& callback, int32_t start, int32_t end) override {
    auto data = nullList ? nullptr : std::make_shared<RankData>(wuLinRank);
    Handle("read wulin " + std::to_string(start) + "-" + std::to_string(end), readHow, [callback, data] {
      if (callback) callback(data);
    });
  }
  void SetShiLiRank(const Action& callback) override { Handle("upload shili", uploadHow, callback); }
  void GetShiLiRank(const ShiLiRankCall& callback) override {
    auto list = nullList ? nullptr : std::make_shared<std::vector<ShiLiRankItemData>>(provinceScores);
    Handle("read shili", readHow, [callback, list] {
      if (callback) callback(list);
    });
  }
  bool IsShouquanNameAndIcon() override { return shouquanGiven; }
  bool IsCanShiliRank() override { return canShiLi; }
  std::string GetPlayerNickName() override { return nickName; }
  std::string GetPlayerIconPath() override { return iconPath; }

  // Answers the held requests whose journal name starts with `kind`, oldest first.
  void Release(const std::string& kind);
  size_t Held(const std::string& kind) const;

 private:
  struct Held_ {
    std::string name;
    Action call;
  };
  std::vector<Held_> held_;
  bool sawClean_ = false;
  void Handle(const std::string& name, How how, const Action& call);
};

class LeaguePlatformScope {
 public:
  LeaguePlatformScope();
  ~LeaguePlatformScope();
  LeaguePlatform& fake() { return *fake_; }

 private:
  LeaguePlatform* fake_ = nullptr;
};

RankItemData Row(int rank, int64_t score, const std::string& name, const std::string& userId = {});
ShiLiRankItemData Province(const std::string& province, int64_t score);

class LeagueWorld : public ::testing::Test {
 protected:
  LeagueWorld();
  ~LeagueWorld() override;

  void SetParams(const std::map<std::string, std::string>& values);
  void Enter();
  // Opens a panel by name (with or without the backdrop) and steps until it has started.
  engine::GameObject* Open(const std::string& name, bool blur = true);
  void Frames(int n) { h.Step(kFrame, n); }
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  // Finds inactive objects too.
  static engine::GameObject* Child(const std::string& root, const std::string& rel);
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o.IsLive() && o->activeSelf(); }
  // Open children of the panel manager named `name`, and backdrops.
  static int OpenCount(const std::string& name);
  bool Tap(const std::string& path) {
    const bool reached = h.Tap(path);
    Frames(2);
    return reached;
  }
  void SetClock(int year, int month, int day, int hour, int minute = 0, int second = 0);
  // Full clears and the levels passed overall (fixture: 50 levels a run).
  void SetProgress(int fullClears, int curLevel);
  WuLinDaHui& tournament() { return PlayerData::GetDataForId<WuLinDaHui>(DataEnum::WuLinDaHui); }
  ShiLi& region() { return PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi); }
  int64_t Ingots() { return PlayerData::GetCurrency().GetValue(12); }
  LeaguePlatform& fake() { return platform.fake(); }
  // Lines of `level` or above that contain `part`.
  size_t LogCount(const std::string& part, engine::LogLevel level) const;

  engine::LogCapture log;
  LeaguePlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
};

}  // namespace league_test
