// The registry's whole-game sequences, observed through recording modules: which module hook
// runs, in which order, and what the registry does around them.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/AdsFinishData.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/Setup.h"
#include "support/data/DataFixture.h"
#include "support/data/RecordingModules.h"

namespace {
using testing_support::DataFixture;
using testing_support::GoldenDocument;
using testing_support::ModuleJournal;
using testing_support::ModuleKeys;
using testing_support::ScriptedNewDays;

// The recorder modules, the fake platform and the two hooks all append to one journal, so the
// order of calls from different sources can be compared as a single list.
class Sequences : public DataFixture {
 protected:
  Sequences() {
    // The recorders go in before a test calls Build() or touches the registry, so that
    // construction is journaled too.
    PlayerData::UseModules(testing_support::RecordingModules());
    ModuleJournal() = &journal;
    fake().journal = &journal;
    DataHooks::GuidMgrClear.Install([this] { journal.push_back("GuidMgr.Clear"); });
    DataHooks::ClearMission.Install([this] { journal.push_back("UIMissionMgr.ClearMission"); });
  }
  // The journal dies with the fixture, while the pointer and the scripted day answers live outside
  // it. Left as they are, a later test could meet a dangling pointer or a leftover answer.
  ~Sequences() override {
    ModuleJournal() = nullptr;
    ScriptedNewDays().clear();
  }
  // The journal from here on.
  void Start() { journal.clear(); }
  // Filters by ending and keeps journal order. An entry must be longer than the suffix:
  // ".InitData" picks "Bag.InitData" and passes over "SaveData EnterCnt".
  std::vector<std::string> Only(const std::string& suffix) const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
    return out;
  }
  // "Bag" with "InitData" gives "Bag.InitData". The result follows the order of the keys, so
  // comparing it with the journal checks order as well as presence.
  static std::vector<std::string> Each(const std::vector<std::string>& keys, const std::string& what) {
    std::vector<std::string> out;
    for (const auto& k : keys) out.push_back(k + "." + what);
    return out;
  }

  std::vector<std::string> journal;
};

// There is no Start() here, because the entries under test are written during Build().
TEST_F(Sequences, ConstructionBuildsEveryDefaultInRegistrationOrder) {
  Build();
  EXPECT_EQ(Only(".InitData"), Each(ModuleKeys(), "InitData"));
}

TEST_F(Sequences, ThePostLoadPassRunsLoginTimeCurrencyAndTalentFirstThenEveryOtherThenTheDayCheck) {
  Build();
  // One scripted answer serves the single day check that ends the pass; false keeps the NextDay
  // calls out of the expected list.
  ScriptedNewDays() = {false};
  Start();
  PlayerData::Instance().CtorLastCheck();
  // The login-time capture writes its stamps at once, past the save cache.
  std::vector<std::string> expected = {"LoginTime.CtorLastCheck", "SaveData LoginTime", "Currency.CtorLastCheck",
                                       "Talent.CtorLastCheck"};
  // Only Currency and LoginTime are left out of this loop. Talent is not, so its check is expected
  // a second time, at its own place in ModuleKeys().
  for (const auto& key : ModuleKeys()) {
    if (key != "Currency" && key != "LoginTime") expected.push_back(key + ".CtorLastCheck");
    // The shop's check applies an artifact's starting guest level as its last step.
    if (key == "Shop") expected.push_back("Shop.TrySetShenQiGuiBinLv");
  }
  expected.push_back("LoginTime.CheckNextDay");
  EXPECT_EQ(journal, expected);
  EXPECT_TRUE(PlayerData::Instance().IsAllReady());
}

TEST_F(Sequences, TheDailyFanOutRunsOnlyWhenTheDayChanged) {
  Build();
  // Each CheckNextDay() call takes one answer in turn: the first call sees the same day, the
  // second a new one.
  ScriptedNewDays() = {false, true};
  Start();
  PlayerData::Instance().CheckNextDay();
  EXPECT_EQ(journal, std::vector<std::string>{"LoginTime.CheckNextDay"});
  Start();
  PlayerData::Instance().CheckNextDay();
  std::vector<std::string> expected = {"LoginTime.CheckNextDay"};
  for (const auto& e : Each(ModuleKeys(), "NextDay")) expected.push_back(e);
  EXPECT_EQ(journal, expected);
}

// The call is gated by the post-load pass: the same call that journals nothing at first reaches
// exactly two modules once CtorLastCheck() has run.
TEST_F(Sequences, TheOneSecondCallIsIdleBeforeTheFirstPostLoadPass) {
  Build();
  Start();
  PlayerData::Instance().TimeSToCall();
  EXPECT_TRUE(journal.empty());
  ScriptedNewDays() = {false};
  PlayerData::Instance().CtorLastCheck();
  Start();
  PlayerData::Instance().TimeSToCall();
  EXPECT_EQ(journal, (std::vector<std::string>{"Fangshi.GetAwardFromTime", "WuXue.CheckUpgradeDirty"}));
}

TEST_F(Sequences, ClearingResetsEveryModuleThenTheGuideThenWritesEnterCntAtOnce) {
  // Level and Setup are then planted away from their defaults, so matching the golden text at the
  // end takes a real reset.
  PlantGoldens();
  fake().stored["Level"] = R"({"curLevel":9,"catchCnt":2,"isPassLv":false,"fightBgId":3})";
  fake().stored["Setup"] = R"({"sound":false,"music":false,"zhenping":false,"xingneng":0,"is_rank_sq":true})";
  Build();
  // Fixes the draw for the second InitData pass, since a default document holding a random value
  // can match its golden text only when the draw is known.
  testing_support::RandomScript again({0.5f});
  Start();
  PlayerData::Instance().ClearData();
  std::vector<std::string> expected = Each(ModuleKeys(), "InitData");
  expected.push_back("GuidMgr.Clear");
  expected.push_back("SaveData EnterCnt");
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(fake().stored.at("EnterCnt"), "");
  // Every module holds its default document and the cache is about to write it.
  for (const auto& key : ModuleKeys()) {
    DataEnum id = *DataEnumFromName(key);
    EXPECT_EQ(PlayerData::Instance().GetDataForId(id).DocumentText(), GoldenDocument(key)) << key;
    // Looking the id up with at() also fails the test when a module queued no document at all.
    EXPECT_EQ(PlatformMgr::Instance()._saveCacheData.at(id), GoldenDocument(key)) << key;
  }
}

TEST_F(Sequences, RebirthClearsTheRestartListThenTheMissionBarThenRunsTheFiveHooks) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "platform ready" : "platform not ready");
    fake().ready = ready;
    // Each round needs a rebuilt registry, or the second would start from what the first Restart()
    // left behind.
    PlayerData::ResetAllInit();
    Start();
    PlayerData::Instance().Restart();
    std::vector<std::string> expected = {"Xianzhi.InitData",   "Bag.InitData",      "Shop.InitData",
                                         "OfflineReward.InitData", "Mission.InitData", "Fangshi.InitData",
                                         "LoginTime.InitData", "UIMissionMgr.ClearMission",
                                         // The currency's hook resets the martial arts.
                                         "ZhenWuDian.Restart", "Currency.Restart", "WuXue.InitData", "Level.Restart",
                                         "Talent.Restart",     "Equipment.Restart", "SaveData EnterCnt",
                                         "SaveCloudCacahe"};
    // Only the cloud reset depends on the platform being ready; all the steps before it are the
    // same in both rounds.
    if (ready) expected.push_back("ResetCloudData");
    EXPECT_EQ(journal, expected);
  }
}

TEST_F(Sequences, RebirthKeepsTheModulesOutsideItsList) {
  PlantGoldens();
  // The assertion compares whole text, so this document must read exactly as the module writes it.
  fake().stored["Setup"] = R"({"sound":false,"music":true,"zhenping":true,"xingneng":1,"is_rank_sq":true,"isAwardTG":false,"ispe":false,"isKeep":2})";
  fake().stored["AdsFinishData"] = R"({"Cnt":12})";
  fake().stored["Bag"] = R"({"bagLv":4})";
  Build();
  PlayerData::Instance().Restart();
  EXPECT_EQ(PlayerData::GetDataForId<::Setup>(DataEnum::Setup).DocumentText(), fake().stored.at("Setup"));
  EXPECT_EQ(PlayerData::GetDataForId<AdsFinishData>(DataEnum::AdsFinishData).GetCnt(), 12);
  // Bag is on the restart list and falls back to its default, which shows that the restart ran
  // while the other two modules kept their data.
  EXPECT_EQ(PlayerData::Instance().GetDataForId(DataEnum::Bag).DocumentText(), GoldenDocument("Bag"));
}

class Registry : public DataFixture {};

TEST_F(Registry, IdsWithoutAModuleAndWrongClassesAreTypedErrors) {
  Build();
  for (DataEnum id : {DataEnum::Bass, DataEnum::Advert})
    EXPECT_THROW(PlayerData::Instance().GetDataForId(id), DataNotFoundError) << DataEnumName(id);
  // The lookup fails before the class is considered: a missing module asked for with a wrong class
  // is still reported as not found.
  EXPECT_THROW(PlayerData::GetDataForId<Currency>(DataEnum::Advert), DataNotFoundError);
  // The advert purchase counts and the share counter are modules the widgets reach.
  EXPECT_EQ(PlayerData::Instance().GetDataForId(DataEnum::AdsCntBuy).Key(), "AdsCntBuy");
  EXPECT_EQ(PlayerData::Instance().GetDataForId(DataEnum::Share).Key(), "Share");
  EXPECT_THROW(PlayerData::GetDataForId<Currency>(DataEnum::Share), DataInvalidCastError);
  EXPECT_THROW(PlayerData::GetDataForId<Currency>(DataEnum::Level), DataInvalidCastError);
  EXPECT_THROW(PlayerData::GetDataForId<Level>(DataEnum::Currency), DataInvalidCastError);
  // Comparing addresses shows that typed and untyped access reach the same object, not a copy.
  EXPECT_EQ(&PlayerData::GetDataForId<Level>(DataEnum::Level), &PlayerData::Instance().GetDataForId(DataEnum::Level));
  EXPECT_EQ(&PlayerData::GetCurrency(), &PlayerData::Instance().GetDataForId(DataEnum::Currency));
}

}  // namespace
