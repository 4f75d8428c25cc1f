// The rules of the bonus sources: the rebirth hall's run statistics and artifacts, the talents
// drawn at each rebirth and the privilege levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "config/HelperMgr.h"
#include "config/TalentHelper.h"
#include "core/CoreHooks.h"
#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/ZhenWuDian.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/ToastRecorder.h"
#include "support/data/DataFixture.h"
#include "support/data/RecordingModules.h"

namespace {
using testing_support::DataFixture;
using testing_support::ModuleJournal;
using testing_support::RandomScript;

// The data fixture tables with what these rules read besides: names and texts, a fourth and
// fifth artifact (prices 8 and 2; the guest-rank kind), a duel talent, a level granting two
// extra talents, and four levels with their seconds.
std::map<std::string, std::string> BonusTables() {
  auto tables = testing_support::FixtureTables("data/tables");
  tables["shenqi_cf.json"] = R"({"root": [
    {"id": 1, "shenqi_id": 1, "name": "sq_1", "effect_desc": "sq_1_desc", "price": 0, "effect_type1": 2, "effect_value_type1": 1, "effect_value1": 2, "effect_type2": 2, "effect_value_type2": 1, "effect_value2": 2},
    {"id": 2, "shenqi_id": 2, "name": "sq_2", "effect_desc": "sq_2_desc", "price": 3, "effect_type1": 1, "add_attr1": 2, "effect_value_type1": 1, "effect_value1": 100},
    {"id": 3, "shenqi_id": 3, "name": "sq_3", "effect_desc": "sq_3_desc", "price": 5, "effect_type1": 1, "add_attr1": 2, "effect_value_type1": 2, "effect_value1": 50},
    {"id": 4, "shenqi_id": 4, "name": "sq_4", "effect_desc": "sq_4_desc", "price": 8, "effect_type1": 4, "effect_value_type1": 1, "effect_value1": 1, "effect_type2": 4, "effect_value_type2": 1, "effect_value2": 1},
    {"id": 5, "shenqi_id": 5, "name": "sq_5", "effect_desc": "sq_5_desc", "price": 2, "effect_type1": 6, "effect_value_type1": 2, "effect_value1": 5}
  ]})";
  tables["talent_cf.json"] = R"({"root": [
    {"id": 1, "talent_id": 1, "type_id": 5, "name": "tf_1", "arg": 25, "weight": 10},
    {"id": 2, "talent_id": 2, "type_id": 5, "name": "tf_2", "arg": 150, "weight": 10},
    {"id": 3, "talent_id": 3, "type_id": 1, "name": "tf_3", "arg": 2, "weight": 10},
    {"id": 4, "talent_id": 4, "type_id": 4, "name": "tf_4", "arg": 1, "weight": 10}
  ]})";
  tables["te_quan_lv_arg_cf.json"] = R"({"root": [
    {"id": 1, "lv": 1, "te_quan_type": 3, "arg": 5},
    {"id": 2, "lv": 1, "te_quan_type": 4, "arg": 25},
    {"id": 3, "lv": 2, "te_quan_type": 6, "arg": 2},
    {"id": 4, "lv": 3, "te_quan_type": 3, "arg": 25}
  ]})";
  tables["level_cf.json"] = R"({"root": [
    {"id": 1, "pass_level_time": 10}, {"id": 2, "pass_level_time": 20},
    {"id": 3, "pass_level_time": 30}, {"id": 4, "pass_level_time": 40}
  ]})";
  tables["lang1_cf.json"] = R"({"root": [
    {"key": "sq_1", "value": "乾坤袋"}, {"key": "sq_1_desc", "value": "背包容量+4"},
    {"key": "sq_2", "value": "玄铁令"}, {"key": "sq_2_desc", "value": "攻击+100"},
    {"key": "tf_1", "value": "天赋一"},
    {"key": "zhen_wu_fu_lack", "value": "真武符不足"},
    {"key": "get_shenqi_pz", "value": "获得神器：{0}"},
    {"key": "first_refresh_talent_tip", "value": "获得天赋：{0}"},
    {"key": "first_refresh_multi_talent_tip", "value": "获得{0}个天赋"},
    {"key": "tequan_lv_upgrade", "value": "特权等级提升"}
  ]})";
  return tables;
}

class BonusRules : public DataFixture {
 protected:
  BonusRules() {
    if (!testing_support::LoadConfigTables(BonusTables())) throw std::runtime_error("the bonus tables did not load");
    PlayerData::UseModules(testing_support::RecordingModules());
    ModuleJournal() = &journal;
  }
  ~BonusRules() override { ModuleJournal() = nullptr; }

  ZhenWuDian& Hall() { return Module<ZhenWuDian>(DataEnum::ZhenWuDian); }
  Talent& Talents() { return Module<Talent>(DataEnum::Talent); }
  TeQuan& Privileges() { return Module<TeQuan>(DataEnum::TeQuan); }
  bool Pending(DataEnum id) { return PlatformMgr::Instance()._saveCacheTime.count(id) != 0; }
  std::string PendingText(DataEnum id) { return PlatformMgr::Instance()._saveCacheData.at(id); }
  size_t Noted(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
  // A fresh registry over the documents planted.
  void Rebuild(const std::map<std::string, std::string>& docs) {
    fake().stored.clear();
    Plant(docs);
    PlayerData::ResetAllInit();
    Flush();
    journal.clear();
  }

  std::vector<std::string> journal;
  testing_support::Harness h;
  testing_support::ToastRecorder toasts;
};

// ---- statistics

TEST_F(BonusRules, AFreshDocumentHoldsTheLargestFastPassTimeAndReadsItBack) {
  Build();
  Flush();
  const std::string stored = fake().stored.at("ZhenWuDian");
  EXPECT_NE(stored.find(R"("fastPassTime":9223372036854775807)"), std::string::npos) << stored;
  PlayerData::ResetAllInit();
  EXPECT_EQ(Hall().GetFastTime(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Hall().DocumentText(), stored);
}

TEST_F(BonusRules, TheRunClockCountsOnlineSecondsOfARunningRunAndSavesEveryFifth) {
  struct Case {
    const char* level;
    int64_t counted;  // after five ticks
  };
  const Case cases[] = {
      {R"({"curLevel":3})", 5},
      {R"({"curLevel":50})", 5},                 // the last level of the run
      {R"({"curLevel":3,"isPassLv":true})", 0},  // the run is cleared
      {R"({"curLevel":51})", 0},                 // beyond the last level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Rebuild({{"Level", c.level}, {"ZhenWuDian", R"({"gameTime":7})"}});
    for (int i = 1; i <= 4; ++i) CoreHooks::AddOnlineTime();
    EXPECT_FALSE(Pending(DataEnum::ZhenWuDian));
    CoreHooks::AddOnlineTime();
    EXPECT_EQ(Hall()._Data.gameTime, 7 + c.counted);
    EXPECT_EQ(Pending(DataEnum::ZhenWuDian), c.counted > 0);
    if (c.counted) {
      EXPECT_EQ(PendingText(DataEnum::ZhenWuDian).rfind(R"({"gameTime":12,)", 0), 0u);
      // The count starts again: the next save comes five ticks later.
      Flush();
      for (int i = 1; i <= 4; ++i) CoreHooks::AddOnlineTime();
      EXPECT_FALSE(Pending(DataEnum::ZhenWuDian));
    }
  }
}

TEST_F(BonusRules, AFullClearKeepsTheFastestTimeAndTheBestPowerAndCountsOneMore) {
  struct Case {
    int64_t gameTime, fastPassTime, maxPower, power;
    int64_t fastAfter, maxAfter;
  };
  const Case cases[] = {
      {100, 200, 500, 400, 100, 500},
      {300, 200, 500, 600, 200, 600},
      {300, std::numeric_limits<int64_t>::max(), 0, 0, 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameTime);
    Rebuild({{"ZhenWuDian", R"({"gameTime":)" + std::to_string(c.gameTime) + R"(,"fastPassTime":)" +
                                std::to_string(c.fastPassTime) + R"(,"maxPower":)" + std::to_string(c.maxPower) +
                                R"(,"passLvCnt":2,"extraTime":1000})"}});
    GameHooks::GetAttributeValue.Install([&c](int a) -> int64_t { return a == 1 ? c.power : 0; });
    Hall().PassLevel();
    EXPECT_EQ(Hall().GetFastTime(), c.fastAfter);
    EXPECT_EQ(Hall().GetMaxPower(), c.maxAfter);
    EXPECT_EQ(Hall().GetPassLvCnt(), 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"DuiJue.PassAllAddCnt", "ShiLi.AddMyShiLiValue"}));
    EXPECT_EQ(PendingText(DataEnum::ZhenWuDian), Hall().DocumentText());
  }
}

TEST_F(BonusRules, TheBackFillAddsTheSecondsOfThePassedLevelsOnceForAPlayerWithSilver) {
  struct Case {
    const char* silver;
    const char* hall;
    int level;
    int64_t extraTime;
  };
  const Case cases[] = {
      {"5", "{}", 4, 10 + 20 + 30},
      {"0", "{}", 4, 0},
      {"5", "{}", 1, 0},
      {"5", "{}", 9, 10 + 20 + 30 + 40},  // levels beyond the table add nothing
      {"5", R"({"isCheckTime":true,"extraTime":7})", 4, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.silver) + " " + c.hall + " " + std::to_string(c.level));
    Rebuild({{"Currency", std::string(R"({"data":[{"configId":1,"index":0,"bigCnt":")") + c.silver + R"("}],"index":1})"},
             {"Level", R"({"curLevel":)" + std::to_string(c.level) + "}"},
             {"ZhenWuDian", c.hall}});
    PlayerData::GetCurrency().CtorLastCheck();
    Hall().CtorLastCheck();
    EXPECT_EQ(Hall()._Data.extraTime, c.extraTime);
    EXPECT_TRUE(Hall()._Data.isCheckTime);
    EXPECT_EQ(Hall().GetGameTime(), c.extraTime);
    // A second start changes nothing.
    Hall()._Data.extraTime = 99;
    Hall().CtorLastCheck();
    EXPECT_EQ(Hall()._Data.extraTime, 99);
  }
}

TEST_F(BonusRules, TheRebirthRestartsTheRunClockAndSetsTheMarker) {
  Rebuild({{"ZhenWuDian", R"({"gameTime":50,"fastPassTime":40,"maxPower":9,"passLvCnt":2,"isCheckTime":true,)"
                          R"("extraTime":60,"shenQiList":[1]})"}});
  Hall().Restart();
  EXPECT_EQ(Hall().DocumentText(), R"({"gameTime":0,"fastPassTime":40,"maxPower":9,"passLvCnt":2,"isCheckTime":true,)"
                                   R"("extraTime":60,"restartState":true,"shenQiList":[1]})");
  EXPECT_EQ(PendingText(DataEnum::ZhenWuDian), Hall().DocumentText());
  EXPECT_TRUE(Hall().GetRestartState());
  EXPECT_EQ(Hall().GetGameTime(), 60);
  Hall().ResetRestartState();
  EXPECT_FALSE(Hall().GetRestartState());
  EXPECT_EQ(PendingText(DataEnum::ZhenWuDian), Hall().DocumentText());
}

// ---- artifacts

TEST_F(BonusRules, AnAddedArtifactCountsAtOnceAndAGuestRankArtifactTellsTheShopOnce) {
  Rebuild({});
  Hall().AddShenQi(2);
  EXPECT_FLOAT_EQ(Hall().GetShenQiAttributeAdd(EAttribute::Atk), 100);
  Hall().AddShenQi(3);
  EXPECT_FLOAT_EQ(Hall().GetShenQiAttributeAdd(EAttribute::Atk), 1.5f);
  Hall().AddShenQi(1);
  EXPECT_EQ(Hall().GetShenQiEffectValueInt(EShenQiEffectType::BagCapacityAdd), 4);
  EXPECT_EQ(Hall().shenqiDic.at(EShenQiEffectType::BagCapacityAdd), std::vector<int32_t>{1});
  EXPECT_EQ(Noted("Shop.TrySetShenQiGuiBinLv"), 0u);
  // Both slots of artifact 4 are of the guest-rank kind: the shop hears it once.
  Hall().AddShenQi(4);
  EXPECT_EQ(Noted("Shop.TrySetShenQiGuiBinLv"), 1u);
  EXPECT_EQ(Hall().GetShenQiEffectValueInt(EShenQiEffectType::GuiBinChangeInitLv), 2);
  EXPECT_EQ(Hall().GetCurAllShenqiList(), (std::vector<int32_t>{2, 3, 1, 4}));
  EXPECT_EQ(PendingText(DataEnum::ZhenWuDian), Hall().DocumentText());
  // An artifact without a row changes nothing.
  EXPECT_ANY_THROW(Hall().AddShenQi(77));
  EXPECT_EQ(Hall().GetShenQiNum(), 4);
  // A new document forgets the sums with the collection.
  Hall().ClearData();
  EXPECT_EQ(Hall().GetShenQiEffectValueInt(EShenQiEffectType::BagCapacityAdd), 0);
  EXPECT_EQ(Hall().GetShenQiAttributeAdd(EAttribute::Atk), 0.0f);
}

// ---- talents

TEST_F(BonusRules, ARebirthDrawsOneTalentOrWithThePrivilegeUpToThreeDistinctOnes) {
  struct Case {
    const char* held;
    int privilegeLv;
    std::deque<float> draws;
    std::vector<int32_t> drawn;
  };
  // Four talents of weight 10: a draw u picks the first row whose running sum reaches
  // floor(u x 41).
  const Case cases[] = {
      {"[]", 0, {0.0f}, {1}},
      {"[1]", 0, {0.0f}, {2}},          // never the held first talent while another qualifies
      {"[2,1]", 0, {0.3f}, {3}},        // r = 12: row 2 is held first, row 3 follows
      {"[4]", 0, {1.0f}, {1}},          // r = 40: only the held one qualifies, the first row is drawn
      {"[1]", 2, {0.0f, 0.0f, 0.0f}, {1, 2, 3}},  // earlier talents are not left out
      {"[]", 2, {1.0f, 1.0f, 1.0f}, {4}},         // picks that find only drawn rows add nothing
      {"[]", 2, {0.5f, 0.0f, 0.5f}, {2, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.held) + " lv " + std::to_string(c.privilegeLv));
    Rebuild({{"Talent", std::string(R"({"talentIdList":)") + c.held + "}"},
             {"TeQuan", R"({"teQuanLv":)" + std::to_string(c.privilegeLv) + "}"}});
    RandomScript script(c.draws);
    Talents().Restart();
    EXPECT_EQ(Talents().GetCurTalent(), c.drawn);
    EXPECT_TRUE(Talents()._Data.initTalentState);
    EXPECT_EQ(PendingText(DataEnum::Talent), Talents().DocumentText());
    // The new talents count at once.
    EXPECT_TRUE(Talents().ContainsTalent(HelperMgr::Get<TalentHelper>().GetTalentType(c.drawn.back())));
  }
}

TEST_F(BonusRules, TheFirstDrawComesOnlyWithAFullClearNoTalentsAndARunInProgress) {
  struct Case {
    const char* talents;
    int passLvCnt;
    bool isPassLv;
    int privilegeLv;
    std::vector<int32_t> drawn;
    std::vector<std::string> toasts;
  };
  const std::string named = "获得天赋：" + GlobalFunc::GetColorName("天赋一", EQuality::Red, true);
  const Case cases[] = {
      {"[]", 1, false, 0, {1}, {named}},
      {"[]", 1, false, 2, {1, 2, 3}, {"获得3个天赋"}},
      {"[3]", 1, false, 0, {3}, {}},
      {"[]", 0, false, 0, {}, {}},
      {"[]", 1, true, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.talents) + " " + std::to_string(c.passLvCnt) + " " + std::to_string(c.isPassLv));
    Rebuild({{"Talent", std::string(R"({"talentIdList":)") + c.talents + "}"},
             {"ZhenWuDian", R"({"passLvCnt":)" + std::to_string(c.passLvCnt) + "}"},
             {"Level", std::string(R"({"isPassLv":)") + (c.isPassLv ? "true" : "false") + "}"},
             {"TeQuan", R"({"teQuanLv":)" + std::to_string(c.privilegeLv) + "}"}});
    Talents().CtorLastCheck();
    toasts.Clear();
    RandomScript script({0.0f, 0.0f, 0.0f});
    Talents().CheckTalentNeedRefresh();
    EXPECT_EQ(Talents().GetCurTalent(), c.drawn);
    EXPECT_EQ(toasts.toasts(), c.toasts);
    EXPECT_EQ(Pending(DataEnum::Talent), !c.toasts.empty());
    // The drawn talents answer at once, without another start.
    if (!c.toasts.empty()) {
      EXPECT_TRUE(Talents().ContainsTalent(ETalentType::GetShengWangFanBei));
    }
  }
}

TEST_F(BonusRules, TheFollowUpOfAFirstDrawOfTheDuelTalentGivesTheDuelsItsAttempts) {
  struct Case {
    float draw;
    size_t duelCalls;
  };
  const Case cases[] = {{1.0f, 1}, {0.0f, 0}};  // talent 4 (duel attempts), talent 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Rebuild({{"ZhenWuDian", R"({"passLvCnt":1})"}});
    RandomScript script({c.draw});
    Talents().CheckTalentNeedRefresh();
    Talents().InitTalent();
    EXPECT_EQ(Noted("DuiJue.InitTalent"), c.duelCalls);
    EXPECT_FALSE(Talents()._Data.initTalentState);
    EXPECT_EQ(PendingText(DataEnum::Talent), Talents().DocumentText());
    // Once the follow-up has run, it does nothing more.
    Talents().InitTalent();
    EXPECT_EQ(Noted("DuiJue.InitTalent"), c.duelCalls);
  }
}

TEST_F(BonusRules, RemovingTheTalentsEmptiesTheListAndTheKinds) {
  Rebuild({{"Talent", R"({"curTalentId":0,"initTalentState":false,"talentIdList":[1,3]})"}});
  Talents().CtorLastCheck();
  ASSERT_TRUE(Talents().ContainsTalent(ETalentType::OfflineRewardTimeLimit));
  Talents().RemoveTalent();
  EXPECT_TRUE(Talents().GetCurTalent().empty());
  EXPECT_FALSE(Talents().ContainsTalent(ETalentType::OfflineRewardTimeLimit));
  EXPECT_EQ(PendingText(DataEnum::Talent), R"({"curTalentId":0,"initTalentState":false,"talentIdList":[]})");
}

// ---- privileges

TEST_F(BonusRules, APrivilegeReadsItsValueByTheKindsValueType) {
  Rebuild({{"TeQuan", R"({"teQuanLv":3})"}});
  EXPECT_FLOAT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::BagCapacityAdd), 25);  // FixedValue 25
  EXPECT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::GetShengWangExtraAdd), 0.0f);   // not granted at level 3
  Rebuild({{"TeQuan", R"({"teQuanLv":1})"}});
  EXPECT_FLOAT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::GetShengWangExtraAdd), 0.25f);  // Ratio 25
}

TEST_F(BonusRules, TheOfferedPackageIsTheHighestUnclaimedLevelAndTheDotsFollowTheClaims) {
  struct Case {
    int lv;
    const char* claimed;
    int offered;
    bool red;
  };
  const Case cases[] = {
      {5, "[1,2,3,5]", 4, true}, {5, "[1,2,3,4,5]", 5, false}, {5, "[5,4,3,2,1]", 5, false},
      {5, "[5]", 4, true},       {0, "[]", 0, false},          {3, "[]", 3, true},
      {3, "[1,2,3,7]", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lv) + " " + c.claimed);
    Rebuild({{"TeQuan", R"({"teQuanLv":)" + std::to_string(c.lv) + R"(,"alreadyGetTeQuanList":)" + c.claimed + "}"}});
    EXPECT_EQ(Privileges().GetCanRewardMaxLv(), c.offered);
    EXPECT_EQ(Privileges().CheckRed(""), c.red);
  }
  Rebuild({{"TeQuan", R"({"teQuanLv":5,"alreadyGetTeQuanList":[1,2,3,5]})"}});
  EXPECT_FALSE(Privileges().CheckRed("3"));
  EXPECT_TRUE(Privileges().CheckRed("4"));
  EXPECT_FALSE(Privileges().CheckRed("four"));
}

}  // namespace
