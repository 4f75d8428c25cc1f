#pragma once
// The trial ranking panels over the shipped templates, on the data fixture's tables with the
// trial-ranking fixture's bosses, boards, full-clear extras and texts laid over them, in a small
// scene with the panel manager, the platform object and the timer service. The platform is a
// fake whose rankings, server time, authorisation and nickname the test sets; its ranking
// uploads and downloads are noted in one journal, in order.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace trialrank_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kRankPanel = "Canvas/OpenPanelMgr/UIZJShiLianRankPanel";
constexpr const char* kRewardPanel = "Canvas/OpenPanelMgr/UIZJShiLianRankRewardPanel";
constexpr const char* kShouquan = "Canvas/OpenPanelMgr/UIShouquanPanel";
// Fixture bosses: 剑尊 on Monday (board 1: 1, 2-3, 4-10), 刀尊 on Wednesday (board 2: 1, 2-5),
// 枪尊 on Saturday (board 3: 1, 2-20).
constexpr int kJianZun = 10010, kDaoZun = 20010, kQiangZun = 30010;

class TrialRankPlatform : public FakePlatform {
 public:
  std::vector<std::string> calls;
  bool shouquanGiven = true;
  std::string nickName;

  void GetZJShiLianRank(int32_t bossId, const RankCall& callback, int32_t start, int32_t end) override {
    calls.push_back("read " + std::to_string(bossId) + " " + std::to_string(start) + "-" + std::to_string(end));
    FakePlatform::GetZJShiLianRank(bossId, callback, start, end);
  }
  void SetZJShiLianRank(int32_t bossId, const Action& callback) override {
    calls.push_back("upload " + std::to_string(bossId));
    FakePlatform::SetZJShiLianRank(bossId, callback);
  }
  bool IsShouquanNameAndIcon() override { return shouquanGiven; }
  std::string GetPlayerNickName() override { return nickName; }
};

class TrialRankPlatformScope {
 public:
  TrialRankPlatformScope();
  ~TrialRankPlatformScope();
  TrialRankPlatform& fake() { return *fake_; }

 private:
  TrialRankPlatform* fake_ = nullptr;
};

RankItemData Row(int rank, int64_t score, const std::string& name);
// A ranking of `listSize` rows (ranks 1.., names "p1"..) and, when `myRank` is set, the own row.
RankData Board(size_t listSize, std::optional<int> myRank, int64_t myScore = 7);

class TrialRankWorld : public ::testing::Test {
 protected:
  TrialRankWorld();
  ~TrialRankWorld() override;

  // Loads the fixture's scene (after the test has planted what it needs).
  void Enter();
  // Opens a panel by name as the boss page does, hands it `bossId`, and steps until it shows.
  engine::GameObject* OpenWithBoss(const std::string& name, int bossId);
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  // Finds inactive objects too.
  static engine::GameObject* Child(const std::string& root, const std::string& rel);
  static bool Shown(const std::string& root, const std::string& rel);
  std::string TextOf(const std::string& root, const std::string& rel);
  ZJShiLian& trial() { return PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian); }
  void SetFullClears(int n);
  void SetClock(int year, int month, int day, int hour, int minute = 0, int second = 0);
  // Keeps `board` as the ranking last read, for `bossId`.
  void StoreRanking(int bossId, const RankData& board);
  TrialRankPlatform& fake() { return platform.fake(); }

  TrialRankPlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
};

}  // namespace trialrank_test
