#pragma once
// The ranking screens over the shipped templates, on the data fixture's tables with the
// ranking fixture's reward bands, texts and parameters laid over them, in a small scene with
// the panel manager, the platform object, a ranking button and the uploader; the platform is
// a fake whose ranking, user-information and friend-board answers the test scripts.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"

namespace ranking_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kRankPanel = "Canvas/OpenPanelMgr/UIWxRankPanel";
constexpr const char* kRewardPanel = "Canvas/OpenPanelMgr/UIWxRankRewardPanel";
constexpr const char* kAllPanel = "Canvas/OpenPanelMgr/UIAllRankPanel";
constexpr const char* kShouquan = "Canvas/OpenPanelMgr/UIShouquanPanel";

// The fake platform with what the ranking screens ask of it noted in one journal.
class RankPlatform : public FakePlatform {
 public:
  std::vector<std::string> calls;
  bool friendBoard = false;
  bool canRank = true;
  bool shouquanGiven = true;
  std::string nickName;
  RankType rankType = RankType::BI;
  std::optional<std::vector<RankListConfigItem>> allRankList;
  RankListConfigItem myRecord;
  // How GetUserInfo answers: success with the name and avatar below, failure, or never.
  enum class UserInfo { Success, Fail, Never } userInfo = UserInfo::Never;
  std::string userName = "name", userAvatar = "https://example.invalid/a.png";
  int pushedRank = -1;
  int showWxRanks = 0, hideWxRanks = 0, openRankUis = 0;

  void GetWorldRank(const RankCall& callback) override {
    calls.push_back("GetWorldRank");
    FakePlatform::GetWorldRank(callback);
  }
  void SetWorldRank(const Action& callback) override {
    calls.push_back("SetWorldRank");
    FakePlatform::SetWorldRank(callback);
  }
  bool IsHaveFriendRank() override {
    calls.push_back("IsHaveFriendRank");
    return friendBoard;
  }
  std::string GetPlayerNickName() override {
    calls.push_back("GetPlayerNickName");
    return nickName;
  }
  bool IsCanRank() override { return canRank; }
  bool IsShouquanNameAndIcon() override { return shouquanGiven; }
  RankType GetRankType() override { return rankType; }
  std::optional<std::vector<RankListConfigItem>> GetAllRankList() override { return allRankList; }
  RankListConfigItem GetMyRank() override { return myRecord; }
  void PushRank(int32_t data) override {
    calls.push_back("PushRank");
    pushedRank = data;
  }
  void ShowWxRank(engine::RawImage*) override {
    calls.push_back("ShowWxRank");
    ++showWxRanks;
  }
  void HideWxRank() override { ++hideWxRanks; }
  void OpenRankUI() override { ++openRankUis; }
  void GetUserInfo(const std::function<void(const std::string&, const std::string&)>& ok, const Action& fail,
                   bool) override {
    calls.push_back("GetUserInfo");
    if (userInfo == UserInfo::Success) ok(userName, userAvatar);
    else if (userInfo == UserInfo::Fail) fail();
  }
};

class RankPlatformScope {
 public:
  RankPlatformScope();
  ~RankPlatformScope();
  RankPlatform& fake() { return *fake_; }

 private:
  RankPlatform* fake_ = nullptr;
};

// One row of a ranking as the platform answers it.
RankItemData Row(int rank, int64_t score, const std::string& name, const std::string& userId = {},
                 const std::string& avatar = {});

class RankingWorld : public ::testing::Test {
 protected:
  RankingWorld();
  ~RankingWorld() override;

  // Lays the parameter values over the fixture's parameter table and loads the tables again.
  void SetParams(const std::map<std::string, std::string>& values);
  // Loads the fixture's scene (after the test has planted what it needs).
  void Enter();
  // Opens a panel by name through the panel manager and steps until it is there.
  engine::GameObject* Open(const std::string& name, bool blur = true);
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  // Finds inactive objects too.
  static engine::GameObject* Child(const std::string& root, const std::string& rel);
  std::string TextOf(const std::string& path) { return h.Text(path); }
  PlayerRank& ranks() { return PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank); }
  // Makes the player's world score `score` with `fullClears` full clears (fixture: 50 levels).
  void SetProgress(int fullClears, int curLevel);
  void SetClock(int year, int month, int day, int hour, int minute = 0, int second = 0);
  RankPlatform& fake() { return platform.fake(); }

  RankPlatformScope platform;
  testing_support::Harness h;
  std::vector<std::string> toasts;
};

}  // namespace ranking_test
