/*
 * Pins down what the offline platform layer SDKBass answers and how the PlatformMgr facade passes
 * calls on to its layer. The OfflinePlatform tests call SDKBass directly and show which requests
 * answer inside the call and which stay unanswered. The Facade tests go through PlatformMgr, with
 * a fake whose counters they read or a probe that holds callbacks back. PlatformMgr is a singleton
 * that gets its layer when the instance is built, so a changed factory only counts after the
 * instance is reset.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "support/core/FakePlatform.h"
#include "core/AAManager.h"
#include "core/CoreHooks.h"
#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"

namespace {

TEST(OfflinePlatform, FixedAnswers) {
  SDKBass p;
  struct Case {
    const char* what;
    bool got, expected;
  } cases[] = {
      {"IsCebianlan", p.IsCebianlan(), true},
      {"IsShowRuanZhu", p.IsShowRuanZhu(), false},
      {"IsGM", p.IsGM(), true},
      {"IsReady", p.IsReady(), true},
      {"IsCanRank", p.IsCanRank(), false},
      {"IsCanTianjiaZhuomian", p.IsCanTianjiaZhuomian(), false},
      {"IsTianjiaZhuomian", p.IsTianjiaZhuomian(), false},
      {"IsShowGameClub", p.IsShowGameClub(), true},
      {"IsCanShare", p.IsCanShare(), true},
      {"IsCanCebianlan", p.IsCanCebianlan(), true},
      {"IsShouquanNameAndIcon", p.IsShouquanNameAndIcon(), true},
      {"IsCanYaoqing", p.IsCanYaoqing(), true},
      {"IsCanDingyueUpdate", p.IsCanDingyueUpdate(), true},
      {"IsCanDingyueDenglu", p.IsCanDingyueDenglu(), true},
      {"IsCanShiliRank", p.IsCanShiliRank(), true},
      {"IsCanShowTGBox", p.IsCanShowTGBox(), false},
      {"SdkInit", p.SdkInit(), true},
      {"IsHaveFriendRank", p.IsHaveFriendRank(), false},
      {"IsNeiGou", p.IsNeiGou(), false},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(p.GetWatingDataTime(), 5.0f);
  EXPECT_EQ(p.GetPlatformOpenId(), "");
  EXPECT_EQ(p.GetPlayerNickName(), "");
  EXPECT_EQ(p.GetPlayerIconPath(), "");
  // The rank type is real state, unlike the fixed flags above: it starts as BI and reads back
  // whatever was set.
  EXPECT_EQ(p.GetRankType(), SDKBass::RankType::BI);
  p.SetRankType(SDKBass::RankType::SDK);
  EXPECT_EQ(p.GetRankType(), SDKBass::RankType::SDK);
  EXPECT_EQ(p.curTimeZone, ETimeZone::China);
  EXPECT_FALSE(p.GetAllRankList().has_value());
  RankListConfigItem mine = p.GetMyRank();
  EXPECT_EQ(mine.id, 0);
  EXPECT_EQ(mine.score, 0);
  EXPECT_EQ(mine.add_ex, 0);
  EXPECT_TRUE(mine.name.empty());
  EXPECT_EQ(p.GetPaomaDengRankName(), "");
  EXPECT_EQ(p.GetPaomaDengWuLinName(), "");
}

TEST(OfflinePlatform, NothingIsStored) {
  SDKBass p;
  p.SaveData("Currency", "{\"x\":1}", true);
  p.SaveDataNoCloud("Bag", "{}");
  // Saved keys and keys that were never saved load alike, as a present but empty string. Code that
  // only checks has_value() will take that for a stored document, so it must cope with empty text.
  for (const char* key : {"Currency", "Bag", "EnterCnt", "anything"}) {
    auto got = p.LoadData(key);
    ASSERT_TRUE(got.has_value()) << key;
    EXPECT_EQ(*got, "") << key;
  }
}

TEST(OfflinePlatform, AdvertsAndSharesAreGrantedInsideTheCall) {
  SDKBass p;
  int rewards = 0;
  // The counter is read as soon as the call returns, with no frame stepped, so a reward delivered
  // later would fail here.
  p.PlayAds([&] { ++rewards; }, "ads_yuqi_unlock", "");
  EXPECT_EQ(rewards, 1);
  p.GotoShare([&] { ++rewards; });
  EXPECT_EQ(rewards, 2);
  p.PlayAds(nullptr, "ads_duiJue", "");  // no callback: nothing to grant
  bool claimed = false;
  p.GetBuChang(1, [&](bool ok) { claimed = ok; });
  EXPECT_TRUE(claimed);
}

// One counter serves the whole test: the three ranking reads bring it to 3, the next four calls to
// 7, and the group that never answers must leave it at 7.
TEST(OfflinePlatform, RankingCallbacksAnsweredOrNot) {
  SDKBass p;
  int answered = 0;
  std::shared_ptr<RankData> rank;
  std::shared_ptr<std::vector<ShiLiRankItemData>> shili;
  auto count = [&] { ++answered; };
  auto keepRank = [&](std::shared_ptr<RankData> r) {
    rank = std::move(r);
    ++answered;
  };

  p.GetWorldRank(keepRank);
  ASSERT_EQ(answered, 1);
  ASSERT_TRUE(rank);
  EXPECT_TRUE(rank->list.empty());
  EXPECT_FALSE(rank->me.has_value());

  // Dropping the first result keeps it from satisfying the check below if the second request
  // answered with a null pointer.
  rank.reset();
  p.GetZJShiLianRank(10010, keepRank, 1, 100);
  EXPECT_EQ(answered, 2);
  EXPECT_TRUE(rank && rank->list.empty());

  p.GetShiLiRank([&](std::shared_ptr<std::vector<ShiLiRankItemData>> l) {
    shili = std::move(l);
    ++answered;
  });
  EXPECT_EQ(answered, 3);
  EXPECT_TRUE(shili && shili->empty());

  p.SetShiLiRank(count);
  p.SetZJShiLianRank(10010, count);
  p.GetBiTime(count);
  p.GetBiTimeNoNextDay(count);
  EXPECT_EQ(answered, 7);

  // These never answer offline.
  p.SetWorldRank(count);
  p.GetWuLinDaHuiRank(keepRank, 1, 100);
  p.SetWuLinDaHuiRank(count, true);
  p.GetInviteInfo([&](auto) { ++answered; });
  p.PayToPlatform(6, count);
  p.GetUserInfo([&](const std::string&, const std::string&) { ++answered; }, count, true);
  EXPECT_EQ(answered, 7);

  // Empty callbacks are simply not called.
  p.GetWorldRank(nullptr);
  p.SetShiLiRank(nullptr);
  p.GetShiLiRank(nullptr);
  p.GetBiTime(nullptr);
}

TEST(OfflinePlatform, CompensationSampleByteForByte) {
  SDKBass p;
  std::string text;
  p.RequstBuChang([&](const std::string& t) { text = t; });
  // The comparison is on the exact text, so a changed field order or an added space fails even
  // where the JSON means the same.
  EXPECT_EQ(text,
            "{\"data\":[{\"id\":1,\"desc\":\"系统bug\",\"content\":[{\"value\":1,\"data\":1},{\"value\":1,\"data\":40020},"
            "{\"value\":1,\"data\":3}]},{\"id\":2,\"desc\":\"系统2bug\",\"content\":[{\"value\":1,\"data\":1}]}]}");
}

TEST(OfflinePlatform, ClockIsTheDeviceLocalTime) {
  SDKBass p;
  DateTime before = DateTime::Now();
  DateTime now = p.GetCurNowTime();
  DateTime after = DateTime::Now();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  int64_t unixNow = engine::Device::NowUnixSeconds();
  // Counts seconds from the Unix epoch to the local wall-clock reading as though it were UTC, so
  // the difference from real Unix time is the zone offset, for example 28800 at UTC+8. The 2 s
  // tolerance covers the fraction cut off by the division and the gap between the two readings.
  int64_t local = (now.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
  EXPECT_NEAR(static_cast<double>(local - unixNow), static_cast<double>(engine::Device::UtcOffsetSeconds(unixNow)), 2.0);
}

TEST(OfflinePlatform, SkipToGameMarksItAndRaisesTheEvent) {
  SDKBass p;
  std::vector<std::string> got;
  static int owner;
  EventAction listener =
      EventAction::Bind(&owner, [&](const std::string& a, const std::string& b, const std::string& c) { got = {a, b, c}; });
  EventManager::Instance().AddEventListener(CV_EventType::FlushGetAwardTGBox, listener);
  p.SkipToGame();
  // The lambda writes to a local vector, so it must be unregistered before the test returns.
  // Removing it straight after SkipToGame also proves that the event was raised inside that call.
  EventManager::Instance().RemoveEventListener(CV_EventType::FlushGetAwardTGBox, listener);
  EXPECT_TRUE(p.isSkipOk);
  EXPECT_EQ(got, (std::vector<std::string>{"", "", ""}));
}

TEST(Facade, RunsOnTheOfflinePlatformWithoutAFactory) {
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
  // typeid of the dereferenced pointer gives the dynamic type, so even a class derived from
  // SDKBass would fail here.
  EXPECT_EQ(typeid(*PlatformMgr::Instance()._CurSDKBass), typeid(SDKBass));
  EXPECT_EQ(PlatformMgr::Instance()._curLoadModel, LOAD_MODEL::AA);
  EXPECT_TRUE(PlatformMgr::Instance()._saveCacheTime.empty());
  EXPECT_TRUE(PlatformMgr::Instance().IsGM());
  PlatformMgr::ResetInstance();
}

TEST(Facade, InitPlatformTwiceCallsBackTwiceAndInitialisesOnce) {
  FakePlatformScope platform;
  // Removes a manager left by an earlier test, so HasInstance below shows that InitPlatform made
  // one.
  AAManager::ResetInstance();
  int tableLoads = 0, configCalls = 0;
  // Calls finish before returning, which is why the callback count can be checked right after
  // InitPlatform. The second InitPlatform must reach its callback without running this hook again.
  CoreHooks::LoadConfigTables.Install([&](const std::function<void()>& finish) {
    ++tableLoads;
    finish();
  });
  platform.mgr().InitPlatform([&] { ++configCalls; });
  EXPECT_EQ(configCalls, 1);  // the table load is synchronous
  EXPECT_TRUE(platform.mgr().IsInit);
  EXPECT_TRUE(AAManager::HasInstance());
  platform.mgr().InitPlatform([&] { ++configCalls; });
  EXPECT_EQ(configCalls, 2);
  EXPECT_EQ(tableLoads, 1);
  EXPECT_EQ(platform.fake().initCount, 1);
}

TEST(Facade, TableLoadThatFailsDoesNotCallBack) {
  FakePlatformScope platform;
  CoreHooks::LoadConfigTables.Install([](const std::function<void()>&) {});  // a malformed table stops the load
  bool called = false;
  platform.mgr().InitPlatform([&] { called = true; });
  EXPECT_FALSE(called);
}

TEST(Facade, ShakeFollowsTheVibrationSwitch) {
  FakePlatformScope platform;
  bool on = false;
  // Captures the switch by reference, so the next Shake sees the flipped variable without a new
  // Install.
  CoreHooks::IsZhenping.Install([&] { return on; });
  platform.mgr().Shake();
  EXPECT_EQ(platform.fake().shakes, 0);
  on = true;
  platform.mgr().Shake();
  EXPECT_EQ(platform.fake().shakes, 1);
}

TEST(Facade, NowTimeIsThePlatformClock) {
  FakePlatformScope platform;
  platform.fake().now = DateTime(2024, 3, 7, 21, 5, 1, DateTimeKind::Local);
  EXPECT_EQ(PlatformMgr::NowTime(), DateTime(2024, 3, 7, 21, 5, 1));
  platform.fake().now.reset();
  EXPECT_EQ(PlatformMgr::NowTime().Kind(), DateTimeKind::Local);
}

// A platform layer that answers unlike the offline defaults: it records every call with its
// arguments, holds the callbacks until the test answers them, and gives the opposite flags. A
// facade that answered by itself would show in every line below.
class ProbePlatform : public SDKBass {
 public:
  std::vector<std::string> calls;
  std::vector<Action> pending;
  std::vector<RankCall> pendingRanks;

  void PlayAds(const Action& call, const std::string& scene, const std::string& sceneEx) override {
    calls.push_back("PlayAds " + scene + "/" + sceneEx);
    pending.push_back(call);
  }
  void GetWorldRank(const RankCall& callback) override {
    calls.push_back("GetWorldRank");
    pendingRanks.push_back(callback);
  }
  void GetZJShiLianRank(int32_t bossId, const RankCall& callback, int32_t start, int32_t end) override {
    calls.push_back("GetZJShiLianRank " + std::to_string(bossId) + " " + std::to_string(start) + ".." + std::to_string(end));
    pendingRanks.push_back(callback);
  }
  void SetZJShiLianRank(int32_t bossId, const Action& callback) override {
    calls.push_back("SetZJShiLianRank " + std::to_string(bossId));
    pending.push_back(callback);
  }
  void GetBiTime(const Action& callback) override {
    calls.push_back("GetBiTime");
    pending.push_back(callback);
  }
  void PushRank(int32_t data) override { calls.push_back("PushRank " + std::to_string(data)); }
  void EventRecord(const std::string& key) override { calls.push_back("EventRecord " + key); }
  void Update() override { calls.push_back("Update"); }
  void SaveCloudCacahe(bool isReset, bool noCheckReady) override {
    // Writes both flags as words. The test passes only true and expects "reset check", so the
    // facade has to supply false for noCheckReady.
    calls.push_back(std::string("SaveCloudCacahe ") + (isReset ? "reset" : "keep") + (noCheckReady ? " nocheck" : " check"));
  }
  bool IsReady() override { return false; }
  bool IsNeiGou() override { return true; }
  bool IsCebianlan() override { return false; }
  bool IsHaveFriendRank() override { return true; }
  std::string GetPlatformOpenId() override { return "probe-open-id"; }
};

TEST(Facade, ForwardsToThePlatformLayer) {
  ProbePlatform* probe = nullptr;
  // The raw pointer is taken before ownership leaves with the return value, and it is usable only
  // while the manager instance built below lives.
  PlatformMgr::SetPlatformFactory([&] {
    auto p = std::make_unique<ProbePlatform>();
    probe = p.get();
    return p;
  });
  PlatformMgr::ResetInstance();
  PlatformMgr& m = PlatformMgr::Instance();
  ASSERT_NE(probe, nullptr);

  int done = 0;
  std::vector<int> ranks;
  auto rankCall = [&](std::shared_ptr<RankData> data) { ranks.push_back(data ? data->list.at(0).rank : -1); };
  m.PlayAds([&] { ++done; }, "ads_shop_upgrade", "ex");
  m.GetWorldRank(rankCall);
  m.GetZJShiLianRank(20010, rankCall, 1, 3);
  m.SetZJShiLianRank(30010, [&] { ++done; });
  m.GetBiTime([&] { ++done; });
  m.PushRank(77);
  m.EventRecord("_qz_app_open");
  m.Update();
  m.SaveCloudCacahe(true);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"PlayAds ads_shop_upgrade/ex", "GetWorldRank", "GetZJShiLianRank 20010 1..3",
                                                    "SetZJShiLianRank 30010", "GetBiTime", "PushRank 77",
                                                    "EventRecord _qz_app_open", "Update", "SaveCloudCacahe reset check"}));
  // Nothing answers until the layer does, and then its own answer arrives.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(ranks.empty());
  // Three plain callbacks are held, from PlayAds, SetZJShiLianRank and GetBiTime, and they take
  // done from 0 to 3.
  for (auto& call : probe->pending) call();
  int rank = 41;
  // The ranks 42 and 43 are made up here, so finding them in the list shows that the layer's own
  // data came through, in the order answered.
  for (auto& call : probe->pendingRanks) {
    auto data = std::make_shared<RankData>();
    data->list.push_back({++rank, 9, {}});
    call(data);
  }
  EXPECT_EQ(done, 3);
  EXPECT_EQ(ranks, (std::vector<int>{42, 43}));
  EXPECT_FALSE(m.IsReady());
  EXPECT_TRUE(m.IsNeiGou());
  EXPECT_FALSE(m.IsCebianlan());
  EXPECT_TRUE(m.IsHaveFriendRank());
  EXPECT_EQ(m.GetPlatformOpenId(), "probe-open-id");

  // The installed factory captures the local probe by reference, so leaving it in place would let
  // a later rebuild write to a variable that is gone. Resetting the instance afterwards drops the
  // layer that the factory made.
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
}

}  // namespace
