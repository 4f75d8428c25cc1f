#pragma once
// The returning player's screen (tests/fixtures/panels/offline): the offline-reward, sign-in
// and lucky-silver entries beside the panel manager, over the data fixture tables with the
// folder's sign-in table, texts, privileges and artifacts laid over them (its parameter rows
// are added to the data fixture's). The shipped panel templates are found behind the fixture.
// The fake platform holds the server-time answers when told to, and notes subscriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/OfflineReward.h"
#include "data/PlayerData.h"
#include "data/Qitiandenglu.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/core/FakePlatform.h"
#include "support/core/ToastRecorder.h"

namespace offline_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPanels = "Canvas/OpenPanelMgr";
constexpr const char* kOfflineBtn = "Canvas/R/OfflineRewardBtn";
constexpr const char* kSignInBtn = "Canvas/R/QiandaoBtn";
constexpr const char* kBaFangBtn = "Canvas/R/BaFangBtn";

class TimePlatform : public FakePlatform {
 public:
  // With holdTime the server-time requests wait for AnswerTime(); otherwise they answer at once.
  bool holdTime = false;
  std::vector<Action> timeRequests;
  bool canDingyue = true;
  std::vector<int32_t> subscriptions;

  void GetBiTime(const Action& callback) override {
    if (holdTime) timeRequests.push_back(callback);
    else if (callback) callback();
  }
  bool IsCanDingyueDenglu() override { return canDingyue; }
  void Dingyue(int32_t id) override { subscriptions.push_back(id); }
  // Answers the oldest request held.
  void AnswerTime() {
    ASSERT_FALSE(timeRequests.empty());
    Action a = timeRequests.front();
    timeRequests.erase(timeRequests.begin());
    if (a) a();
  }
};

class TimePlatformScope {
 public:
  TimePlatformScope();
  ~TimePlatformScope();
  TimePlatform& fake() { return *fake_; }

 private:
  TimePlatform* fake_ = nullptr;
};

class OfflineWorld : public ::testing::Test {
 protected:
  OfflineWorld();
  ~OfflineWorld() override;

  // Loads the fixture scene: the entries start and the start decision runs.
  void Enter();
  static engine::GameObject* Obj(const std::string& path) { return engine::GameObject::Find(path); }
  template <typename T>
  static T* Comp(const std::string& path) {
    engine::GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  std::string TextOf(const std::string& path) { return h.Text(path); }
  // An open panel (a live child of the panel manager) by name, or null.
  static engine::GameObject* Panel(const std::string& name);
  // The live blurred backdrops under the panel manager.
  static int Backdrops();
  static bool Shown(const std::string& path) { return Obj(path) != nullptr; }

  static OfflineReward& offline() { return PlayerData::GetDataForId<OfflineReward>(DataEnum::OfflineReward); }
  static Qitiandenglu& signIn() { return PlayerData::GetDataForId<Qitiandenglu>(DataEnum::Qitiandenglu); }
  static Currency& purse() { return PlayerData::GetCurrency(); }
  static int64_t Held(int id) { return purse().GetValue(id); }
  // The store of `seconds` away with its rewards, as the start-up computation leaves it.
  static void PlantReward(int64_t seconds, long yuqi, long fangshi, int32_t refreshes);
  // A player who had a sign-in document before this run (or one made in it, `isNew`).
  static void SetNewPlayer(bool isNew) { signIn().isNewPlayer = isNew; }
  // The sign-in at `day` with its reward open or taken.
  static void SetSignInDay(int day, bool open);

  TimePlatform& fake() { return platform.fake(); }
  const std::vector<std::string>& toasts() { return recorder->toasts(); }

  TimePlatformScope platform;
  testing_support::Harness h;
  std::unique_ptr<testing_support::ToastRecorder> recorder;
};

}  // namespace offline_test
