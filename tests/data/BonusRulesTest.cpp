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
#include "core/UIOpenPanelMgr.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "engine/scene/GameObject.h"
#include "data/Level.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/ZhenWuDian.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/EventRecorder.h"
#include "support/core/ToastRecorder.h"
#include "support/data/DataFixture.h"
#include "support/data/RecordingModules.h"

namespace {
using testing_support::DataFixture;
using testing_support::ModuleJournal;
using testing_support::RandomScript;

// The data and item fixture tables with what these rules read besides: names and texts, a
// fourth and fifth artifact (prices 8 and 2; the guest-rank kind), a duel talent, privilege
// levels 1 to 5 (level 1 a ratio bag bonus of 2.7 and reputation 0.25, level 2 two extra
// talents, level 3 a fixed 25), two packages, a reputation pouch used at once, and four
// levels with their seconds.
std::map<std::string, std::string> BonusTables() {
  auto tables = testing_support::FixtureTables("data/tables");
  // Where both sets have a file of the same name, the item table wins; the assignments below then
  // replace whole tables.
  for (auto& [file, text] : testing_support::FixtureTables("data/items")) tables[file] = text;
  {
    std::string& items = tables["currency_cf.json"];
    // The row goes in front of the last closing bracket, so it becomes the last element of the
    // list. Its leading comma needs at least one row before it.
    items.insert(items.rfind(']'), R"(,{"id": 40030, "item_id": 40030, "name": "声望袋", "type": 2, "quality": 3, "can_use": 2, "use_reward_item": 2, "user_reward_item_count": 10})");
  }
  // A value type of 1 is a fixed amount and 2 a ratio in hundredths. Artifacts 1 and 4 fill both
  // effect slots with the same kind, which lets the tests tell summing the slots from listing or
  // reporting the artifact twice.
  tables["shenqi_cf.json"] = R"({"root": [
    {"id": 1, "shenqi_id": 1, "name": "sq_1", "effect_desc": "sq_1_desc", "price": 0, "effect_type1": 2, "effect_value_type1": 1, "effect_value1": 2, "effect_type2": 2, "effect_value_type2": 1, "effect_value2": 2},
    {"id": 2, "shenqi_id": 2, "name": "sq_2", "effect_desc": "sq_2_desc", "price": 3, "effect_type1": 1, "add_attr1": 2, "effect_value_type1": 1, "effect_value1": 100},
    {"id": 3, "shenqi_id": 3, "name": "sq_3", "effect_desc": "sq_3_desc", "price": 5, "effect_type1": 1, "add_attr1": 2, "effect_value_type1": 2, "effect_value1": 50},
    {"id": 4, "shenqi_id": 4, "name": "sq_4", "effect_desc": "sq_4_desc", "price": 8, "effect_type1": 4, "effect_value_type1": 1, "effect_value1": 1, "effect_type2": 4, "effect_value_type2": 1, "effect_value2": 1},
    {"id": 5, "shenqi_id": 5, "name": "sq_5", "effect_desc": "sq_5_desc", "price": 2, "effect_type1": 6, "effect_value_type1": 2, "effect_value1": 5}
  ]})";
  // Equal weights of 10 give running sums of 10, 20, 30 and 40, which the scripted draws rely on.
  // Changing a weight or the row order changes which talents they pick.
  tables["talent_cf.json"] = R"({"root": [
    {"id": 1, "talent_id": 1, "type_id": 5, "name": "tf_1", "arg": 25, "weight": 10},
    {"id": 2, "talent_id": 2, "type_id": 5, "name": "tf_2", "arg": 150, "weight": 10},
    {"id": 3, "talent_id": 3, "type_id": 1, "name": "tf_3", "arg": 2, "weight": 10},
    {"id": 4, "talent_id": 4, "type_id": 4, "name": "tf_4", "arg": 1, "weight": 10}
  ]})";
  // Each level lists its own privileges and inherits none: level 3 has no reputation bonus
  // although level 1 does.
  tables["te_quan_lv_arg_cf.json"] = R"({"root": [
    {"id": 1, "lv": 1, "te_quan_type": 3, "arg": 270},
    {"id": 2, "lv": 1, "te_quan_type": 4, "arg": 25},
    {"id": 3, "lv": 2, "te_quan_type": 6, "arg": 2},
    {"id": 4, "lv": 3, "te_quan_type": 5, "arg": 25}
  ]})";
  // The argument type decides how an argument is read: with 1 it stands as it is, with 2 it is
  // divided by 100, so 270 of kind 3 means 2.7 and 25 of kind 4 means 0.25.
  tables["te_quan_type_cf.json"] = R"({"root": [
    {"lv": 1, "te_quan_type": 1, "arg_type": 1}, {"lv": 2, "te_quan_type": 2, "arg_type": 1},
    {"lv": 3, "te_quan_type": 3, "arg_type": 2}, {"lv": 4, "te_quan_type": 4, "arg_type": 2},
    {"lv": 5, "te_quan_type": 5, "arg_type": 1}, {"lv": 6, "te_quan_type": 6, "arg_type": 1},
    {"lv": 7, "te_quan_type": 7, "arg_type": 1}, {"lv": 8, "te_quan_type": 8, "arg_type": 1}
  ]})";
  // A row holds the price of reaching its level, not of leaving it: from level 0 to level 1 costs
  // 100, from 1 to 2 costs 200.
  tables["te_quan_lv_exp_cf.json"] = R"({"root": [
    {"lv": 1, "exp": 100}, {"lv": 2, "exp": 200}, {"lv": 3, "exp": 300}, {"lv": 4, "exp": 400}, {"lv": 5, "exp": 500}
  ]})";
  // Level 3 has an empty first pair in front of a filled one, to show that paying stops there.
  // Levels 2, 4 and 5 have no package at all.
  tables["te_quan_package_cf.json"] = R"({"root": [
    {"lv": 1, "item_id1": 4, "item_cnt1": 2, "item_id2": 18001, "item_cnt2": 1},
    {"lv": 3, "item_id1": 0, "item_cnt1": 0, "item_id2": 4, "item_cnt2": 9}
  ]})";
  // Distinct tens make a sum show which levels went into it; the table ends at level 4 on purpose,
  // so that a higher level can be tried.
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
    {"key": "tequan_lv_upgrade", "value": "特权等级提升"},
    {"key": "get_currency_pz", "value": "获得{0}+{1}"},
    {"key": "get_item_pz", "value": "获得{0}"}
  ]})";
  return tables;
}

// Tests plant documents, call a rule and compare the module, the pending save and the toasts.
// Calls into modules outside the rule under test are read from the journal that the recording
// modules write.
class BonusRules : public DataFixture {
 protected:
  BonusRules() {
    // Members are built before this body runs, so the harness has already been set up with the
    // item tables and this load comes after it.
    if (!testing_support::LoadConfigTables(BonusTables())) throw std::runtime_error("the bonus tables did not load");
    // The recording modules must be chosen before the first registry is built, since Build and
    // ResetAllInit make the modules.
    PlayerData::UseModules(testing_support::RecordingModules());
    ModuleJournal() = &journal;
    // The manager sits under the Canvas because the upgrade panel is later looked up at
    // Canvas/OpenPanelMgr.
    auto* mgr = engine::GameObject::Create("OpenPanelMgr", engine::GameObject::Find("Canvas"))->AddComponent<UIOpenPanelMgr>();
    mgr->useBlur = false;
  }
  // The global pointer refers to a member of this fixture and would dangle once the fixture is
  // gone.
  ~BonusRules() override { ModuleJournal() = nullptr; }

  ZhenWuDian& Hall() { return Module<ZhenWuDian>(DataEnum::ZhenWuDian); }
  Talent& Talents() { return Module<Talent>(DataEnum::Talent); }
  TeQuan& Privileges() { return Module<TeQuan>(DataEnum::TeQuan); }
  // at() throws when the module has no pending save, so comparing this text also proves that the
  // change was queued.
  std::string PendingText(DataEnum id) { return PlatformMgr::Instance()._saveCacheData.at(id); }
  // Counts whole entries that match exactly, so an entry with any further text would not be found.
  size_t Noted(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
  // A fresh registry over the documents planted.
  void Rebuild(const std::map<std::string, std::string>& docs) {
    // Old documents go first, then the new ones are planted, and only then is the registry reset,
    // because the modules load their documents when they are built.
    fake().stored.clear();
    Plant(docs);
    PlayerData::ResetAllInit();
    // Only the currency gets its post-load pass here. Tests that need the pass of another module,
    // such as the talents, call it themselves.
    PlayerData::GetCurrency().CtorLastCheck();
    // Flushed and cleared last, so that pending saves, journal entries and toasts seen afterwards
    // come from the rule under test.
    Flush();
    journal.clear();
    toasts.Clear();
  }
  // A purse of one currency.
  static std::string Purse(CurrencyEnum id, const std::string& amount) {
    // The amount is written as a string, as the currency holds big integers that a JSON number
    // might not carry exactly.
    return R"({"data":[{"configId":)" + std::to_string(static_cast<int>(id)) + R"(,"index":0,"bigCnt":")" + amount +
           R"("}],"index":1})";
  }
  mpz_class Held(CurrencyEnum id) { return PlayerData::GetCurrency().GetValue(id); }

  std::vector<std::string> journal;
  testing_support::Harness h{testing_support::HarnessOptions{testing_support::FixturePath("data/items")}};
  testing_support::ToastRecorder toasts;
  testing_support::EventRecorder events;
};

// ---- statistics

TEST_F(BonusRules, AFreshDocumentHoldsTheLargestFastPassTimeAndReadsItBack) {
  // The largest value stands for no clear yet, so that any real time is smaller and replaces it.
  Build();
  Flush();
  const std::string stored = fake().stored.at("ZhenWuDian");
  EXPECT_NE(stored.find(R"("fastPassTime":9223372036854775807)"), std::string::npos) << stored;
  // The new registry must read the number back digit for digit. Passing it through a double would
  // round it, as doubles are exact only up to 2^53.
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
    // Starting from 7 shows that the ticks are added to the stored time: five of them give 12.
    Rebuild({{"Level", c.level}, {"ZhenWuDian", R"({"gameTime":7})"}});
    for (int i = 1; i <= 4; ++i) CoreHooks::AddOnlineTime();
    // Four ticks must leave nothing pending; the save comes with the fifth, and only if the run is
    // counting.
    EXPECT_FALSE(Pending(DataEnum::ZhenWuDian));
    CoreHooks::AddOnlineTime();
    EXPECT_EQ(Hall()._Data.gameTime, 7 + c.counted);
    EXPECT_EQ(Pending(DataEnum::ZhenWuDian), c.counted > 0);
    if (c.counted) {
      // rfind with position 0 matches at the start of the text or nowhere, so this is a test for
      // the prefix.
      EXPECT_EQ(PendingText(DataEnum::ZhenWuDian).rfind(R"({"gameTime":12,)", 0), 0u);
      // The count starts again: the next save comes five ticks later.
      Flush();
      for (int i = 1; i <= 4; ++i) CoreHooks::AddOnlineTime();
      EXPECT_FALSE(Pending(DataEnum::ZhenWuDian));
    }
  }
}

// Time and power are judged apart. In the first case 100 beats 200 but power 400 does not beat
// 500; in the second it is the other way round; in the third the first clear replaces the largest
// value with 300.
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
    // The extra time of 1000 is there to be ignored: the first case must record 100, not 1100.
    Rebuild({{"ZhenWuDian", R"({"gameTime":)" + std::to_string(c.gameTime) + R"(,"fastPassTime":)" +
                                std::to_string(c.fastPassTime) + R"(,"maxPower":)" + std::to_string(c.maxPower) +
                                R"(,"passLvCnt":2,"extraTime":1000})"}});
    // Only attribute 1 answers with the power, so a rule that read another attribute would see 0.
    GameHooks::GetAttributeValue.Install([&c](int a) -> int64_t { return a == 1 ? c.power : 0; });
    Hall().PassLevel();
    EXPECT_EQ(Hall().GetFastTime(), c.fastAfter);
    EXPECT_EQ(Hall().GetMaxPower(), c.maxAfter);
    EXPECT_EQ(Hall().GetPassLvCnt(), 3);
    // The whole journal is compared, so both calls must come once, in this order, with no other
    // recorded call.
    EXPECT_EQ(journal, (std::vector<std::string>{"DuiJue.PassAllAddCnt", "ShiLi.AddMyShiLiValue"}));
    EXPECT_EQ(PendingText(DataEnum::ZhenWuDian), Hall().DocumentText());
  }
}

// The current level is not yet passed: at level 4 the seconds of 1, 2 and 3 are added, 10 + 20 +
// 30 = 60, and at level 1 there is nothing to add.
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
    // The flag is set even when nothing was added, so a player without silver does not get the
    // seconds at a later start either.
    EXPECT_TRUE(Hall()._Data.isCheckTime);
    // The game time answered includes the extra time; the run clock itself is 0 here.
    EXPECT_EQ(Hall().GetGameTime(), c.extraTime);
    // A second start changes nothing.
    Hall()._Data.extraTime = 99;
    // The 99 is a mark: if the pass added or recomputed anything, it would change.
    Hall().CtorLastCheck();
    EXPECT_EQ(Hall()._Data.extraTime, 99);
  }
}

TEST_F(BonusRules, TheRebirthRestartsTheRunClockAndSetsTheMarker) {
  Rebuild({{"ZhenWuDian", R"({"gameTime":50,"fastPassTime":40,"maxPower":9,"passLvCnt":2,"isCheckTime":true,)"
                          R"("extraTime":60,"shenQiList":[1]})"}});
  Hall().Restart();
  // Only the run clock goes back to zero and the marker is set. The records, the extra time and
  // the artifacts stay, as this module's restart does not give them up.
  EXPECT_EQ(Hall().DocumentText(), R"({"gameTime":0,"fastPassTime":40,"maxPower":9,"passLvCnt":2,"isCheckTime":true,)"
                                   R"("extraTime":60,"restartState":true,"shenQiList":[1]})");
  EXPECT_EQ(PendingText(DataEnum::ZhenWuDian), Hall().DocumentText());
  EXPECT_TRUE(Hall().GetRestartState());
  // The run clock now adds 0, which leaves the 60 extra seconds.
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
  // A fixed 100 and a ratio of 50 now meet on the same attribute, and the answer is 1.5 and not
  // 150. Adding a ratio changes the scale of the result, which callers have to expect.
  EXPECT_FLOAT_EQ(Hall().GetShenQiAttributeAdd(EAttribute::Atk), 1.5f);
  Hall().AddShenQi(1);
  // Both slots of artifact 1 add 2, which makes 4.
  EXPECT_EQ(Hall().GetShenQiEffectValueInt(EShenQiEffectType::BagCapacityAdd), 4);
  // Two slots of one kind still list the artifact once; a second entry would make the sum count it
  // twice.
  EXPECT_EQ(Hall().shenqiDic.at(EShenQiEffectType::BagCapacityAdd), std::vector<int32_t>{1});
  EXPECT_EQ(Noted("Shop.TrySetShenQiGuiBinLv"), 0u);
  // Both slots of artifact 4 are of the guest-rank kind: the shop hears it once.
  Hall().AddShenQi(4);
  EXPECT_EQ(Noted("Shop.TrySetShenQiGuiBinLv"), 1u);
  // The single notice does not drop a slot: both still count, 1 + 1.
  EXPECT_EQ(Hall().GetShenQiEffectValueInt(EShenQiEffectType::GuiBinChangeInitLv), 2);
  // The list keeps the order of buying, not of the ids. The refund on giving up depends on this
  // order.
  EXPECT_EQ(Hall().GetCurAllShenqiList(), (std::vector<int32_t>{2, 3, 1, 4}));
  EXPECT_EQ(PendingText(DataEnum::ZhenWuDian), Hall().DocumentText());
  // An artifact without a row changes nothing.
  EXPECT_ANY_THROW(Hall().AddShenQi(77));
  // The throw must come before the artifact joins the list, so the count stays at 4.
  EXPECT_EQ(Hall().GetShenQiNum(), 4);
  // A new document forgets the sums with the collection.
  Hall().ClearData();
  // The sums are kept apart from the document, so clearing has to reset them as well.
  EXPECT_EQ(Hall().GetShenQiEffectValueInt(EShenQiEffectType::BagCapacityAdd), 0);
  EXPECT_EQ(Hall().GetShenQiAttributeAdd(EAttribute::Atk), 0.0f);
}

// ---- talents

TEST_F(BonusRules, ARebirthDrawsOneTalentOrWithThePrivilegeUpToThreeDistinctOnes) {
  // Without a privilege one talent is drawn; level 2 adds two, so three draws are made. A talent
  // drawn in the same rebirth is not drawn again, while one held from the last run may return,
  // except that a single draw passes over the first held talent when it can.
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
    // For the draws 0.5, 0, 0.5: floor(20.5) is 20 and row 2 reaches it with a sum of 20; 0 gives
    // row 1; the second 20 finds row 2 already drawn and moves on to row 3.
    RandomScript script(c.draws);
    Talents().Restart();
    EXPECT_EQ(Talents().GetCurTalent(), c.drawn);
    // The flag stays up until InitTalent has done the follow-up.
    EXPECT_TRUE(Talents()._Data.initTalentState);
    EXPECT_EQ(PendingText(DataEnum::Talent), Talents().DocumentText());
    // The new talents count at once.
    EXPECT_TRUE(Talents().ContainsTalent(HelperMgr::Get<TalentHelper>().GetTalentType(c.drawn.back())));
  }
}

// The draw needs three things at once: at least one full clear, an empty talent list and a level
// not yet passed. Each of the last three cases breaks one of them. A single talent is announced by
// name, several by their number.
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
    // Loads the kinds of the talents already held; toasts it may raise are cleared before the
    // check.
    Talents().CtorLastCheck();
    toasts.Clear();
    RandomScript script({0.0f, 0.0f, 0.0f});
    Talents().CheckTalentNeedRefresh();
    EXPECT_EQ(Talents().GetCurTalent(), c.drawn);
    EXPECT_EQ(toasts.toasts(), c.toasts);
    // The expected toasts tell whether a draw took place. The drawn list cannot, since in the
    // third case it holds the talent that was there before.
    EXPECT_EQ(Pending(DataEnum::Talent), !c.toasts.empty());
    // The drawn talents answer at once, without another start.
    if (!c.toasts.empty()) {
      // Talent 1 is among the drawn ones in both cases that reach this line, and it is of this
      // kind.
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
  // A draw of 1 lands on the last row, talent 4, and a draw of 0 on the first, talent 1, which
  // does not concern the duels.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Rebuild({{"ZhenWuDian", R"({"passLvCnt":1})"}});
    RandomScript script({c.draw});
    Talents().CheckTalentNeedRefresh();
    // The draw raises the flag and this call uses it up: it tells the duels if their talent was
    // drawn, then clears the flag and saves. Called without the flag it returns with no effect,
    // which the second call shows.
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
  // The kinds are filled from the stored ids by this pass. The assertion after it makes sure there
  // is something for the removal to take away.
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
  EXPECT_FLOAT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::YuQiBurstTimeExtraAdd), 25);  // FixedValue 25
  EXPECT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::GetShengWangExtraAdd), 0.0f);       // not granted at level 3
  // The reputation bonus missing at level 3 is there at level 1, so a level's privileges replace
  // those of the one before.
  Rebuild({{"TeQuan", R"({"teQuanLv":1})"}});
  EXPECT_FLOAT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::GetShengWangExtraAdd), 0.25f);  // Ratio 25
  // A ratio of 270 gives 2.7 here; cutting off the fraction is left to the bag.
  EXPECT_FLOAT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::BagCapacityAdd), 2.7f);
}

// The search goes down from the player's level to the first one not claimed, so level 5 with only
// 5 claimed offers 4. When all are claimed, the own level is answered with no dot. The order of
// the claims does not matter, nor does a claimed level above the own one.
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
  // A number as the key asks about that one level, the empty key about all of them. A key that is
  // not a number answers false and does not throw.
  EXPECT_FALSE(Privileges().CheckRed("3"));
  EXPECT_TRUE(Privileges().CheckRed("4"));
  EXPECT_FALSE(Privileges().CheckRed("four"));
}

// ---- payments: artifacts, privilege experience, packages, reputation and the bag

TEST_F(BonusRules, BuyingAnArtifactTakesItsPriceUnlessFreeAndShowsItsNameThenItsEffect) {
  struct Case {
    const char* owned;
    const char* tokens;
    int id;
    bool isFree;
    bool bought;
    const char* tokensAfter;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {"[]", "0", 1, true, true, "0", {"获得神器：乾坤袋", "背包容量+4"}},  // the free first artifact
      {"[1]", "5", 2, false, true, "2", {"获得神器：玄铁令", "攻击+100"}},
      {"[1]", "3", 2, false, true, "0", {"获得神器：玄铁令", "攻击+100"}},
      {"[1]", "2", 2, false, false, "2", {"真武符不足"}},
      {"[1,2]", "9", 2, false, false, "9", {}},  // owned: silently refused
  };
  // Artifact 2 costs 3: with 5 tokens 2 are left, with exactly 3 none, and 2 are too few. The free
  // artifact is bought with an empty purse.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.owned) + " " + c.tokens + " " + std::to_string(c.id));
    Rebuild({{"ZhenWuDian", std::string(R"({"shenQiList":)") + c.owned + "}"}, {"Currency", Purse(CurrencyEnum::ZhenWuFu, c.tokens)}});
    const size_t before = Hall().GetShenQiNum();
    EXPECT_EQ(Hall().BuyShenQi(c.id, c.isFree), c.bought);
    EXPECT_EQ(Held(CurrencyEnum::ZhenWuFu), mpz_class(c.tokensAfter));
    EXPECT_EQ(toasts.toasts(), c.toasts);
    EXPECT_EQ(static_cast<size_t>(Hall().GetShenQiNum()), before + (c.bought ? 1 : 0));
    // A refusal must leave no save behind, whether for lack of tokens or because the artifact is
    // already owned.
    EXPECT_EQ(Pending(DataEnum::ZhenWuDian), c.bought);
  }
}

// The first artifact is the first in the list, not the one with the lowest id. With prices 3, 5
// and 8, the list 2, 3, 4 gives back 5 + 8 = 13, and 4, 2, 3 gives back 3 + 5 = 8.
TEST_F(BonusRules, GivingUpTheArtifactsRefundsAllButTheFirstPrice) {
  struct Case {
    const char* owned;
    const char* refund;
  };
  const Case cases[] = {{"[2,3,4]", "13"}, {"[2]", "0"}, {"[4,2,3]", "8"}, {"[]", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    Rebuild({{"ZhenWuDian", std::string(R"({"shenQiList":)") + c.owned + "}"}, {"Currency", Purse(CurrencyEnum::ZhenWuFu, "1")}});
    Hall().ResetShenQiToInitState();
    // The purse starts with 1 token, so a refund that replaced the amount would show.
    EXPECT_EQ(Held(CurrencyEnum::ZhenWuFu), mpz_class(c.refund) + 1);
    EXPECT_EQ(Hall().GetShenQiNum(), 0);
    EXPECT_TRUE(Hall().shenqiDic.empty());
    EXPECT_EQ(Hall().GetShenQiAttributeAdd(EAttribute::Atk), 0.0f);
    EXPECT_EQ(PendingText(DataEnum::ZhenWuDian), Hall().DocumentText());
    if (std::string(c.refund) == "0") {
      // A refund of nothing raises no toast, though the reset itself is still done and saved.
      EXPECT_TRUE(toasts.toasts().empty());
    } else {
      EXPECT_EQ(toasts.toasts(), std::vector<std::string>{std::string("获得真武符+") + c.refund});
    }
  }
  // The automatic-use item 40310 does it through the currency, and is not kept itself.
  Rebuild({{"ZhenWuDian", R"({"shenQiList":[1,4]})"}, {"Currency", Purse(CurrencyEnum::ZhenWuFu, "0")}});
  PlayerData::GetCurrency().AddValue(40310, 1, true);
  EXPECT_EQ(Hall().GetShenQiNum(), 0);
  // Artifact 1 comes first and is not refunded, which leaves the 8 of artifact 4.
  EXPECT_EQ(Held(CurrencyEnum::ZhenWuFu), 8);
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(40310), 0);
}

// One call loops through the levels: 650 pays 100, 200 and 300, and the remaining 50 do not cover
// the 400 of level 4. There is a toast for each level, but one event and one panel for the whole
// climb.
TEST_F(BonusRules, PrivilegeExperienceRaisesEveryLevelItCoversInOneCallAndOpensThePanelOnce) {
  std::vector<int> panelInits;
  // The hook notes the level before the climb, which is how the test counts the panels opened.
  DataHooks::TeQuanUpgradePanelInit.Install([&panelInits](engine::GameObject* panel, int oldLv) {
    EXPECT_EQ(panel->name(), "UITeQuanUpgradePanel");
    panelInits.push_back(oldLv);
  });
  Rebuild({{"Currency", Purse(CurrencyEnum::TeQuanEXP, "650")}});
  events.Clear();
  EXPECT_TRUE(Privileges().CheckUpgrade(true));
  EXPECT_EQ(Privileges().GetTeQuanLv(), 3);
  EXPECT_EQ(Held(CurrencyEnum::TeQuanEXP), 50);  // 100 + 200 + 300 spent
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>(3, "特权等级提升"));
  EXPECT_EQ(events.Count(CV_EventType::TeQuanLvUpgrade), 1u);
  EXPECT_FLOAT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::YuQiBurstTimeExtraAdd), 25);  // level 3's privileges
  EXPECT_EQ(Privileges().GetTeQuanAdd(ETeQuanType::GetShengWangExtraAdd), 0.0f);
  EXPECT_EQ(PendingText(DataEnum::TeQuan), R"({"teQuanLv":3,"alreadyGetTeQuanList":[]})");
  // The panel opens over the following frames, so the harness has to step before the hook's notes
  // are read.
  h.Step(1.0f / 60, 6);
  EXPECT_EQ(panelInits, std::vector<int>{0});
  // Removed before the last case opens the panel again; the step after it lets the removal take
  // effect.
  engine::GameObject::Destroy(engine::GameObject::Find("Canvas/OpenPanelMgr/UITeQuanUpgradePanel"));
  h.Step();
  // Too little for the next level: nothing moves.
  EXPECT_FALSE(Privileges().CheckUpgrade(true));
  // At the last level nothing moves and the experience stays.
  Rebuild({{"TeQuan", R"({"teQuanLv":5})"}, {"Currency", Purse(CurrencyEnum::TeQuanEXP, "9999")}});
  EXPECT_FALSE(Privileges().CheckUpgrade(true));
  EXPECT_EQ(Privileges().GetTeQuanLv(), 5);
  EXPECT_EQ(Held(CurrencyEnum::TeQuanEXP), 9999);
  EXPECT_TRUE(toasts.toasts().empty());
  // Experience added through the currency raises the level, the panel with it.
  Rebuild({{"TeQuan", R"({"teQuanLv":1})"}});
  // No CheckUpgrade is called here: adding the experience triggers it. The 200 are exactly the
  // price of level 2 and are spent in full.
  PlayerData::GetCurrency().AddValue(static_cast<int>(CurrencyEnum::TeQuanEXP), 200, true);
  EXPECT_EQ(Privileges().GetTeQuanLv(), 2);
  EXPECT_EQ(Held(CurrencyEnum::TeQuanEXP), 0);
  h.Step(1.0f / 60, 6);
  // The new entry is 1, the level before this upgrade.
  EXPECT_EQ(panelInits, (std::vector<int>{0, 1}));
}

TEST_F(BonusRules, APackagePaysItsPairsOnceAndALevelWithoutOneCountsAsClaimed) {
  Rebuild({{"TeQuan", R"({"teQuanLv":5})"}});
  EXPECT_TRUE(Privileges().GetPackageReward(1));
  EXPECT_EQ(Held(CurrencyEnum::ZhenWuFu), 2);
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(18001), 1);
  // A currency is announced with its amount, an item by its coloured name alone. The toasts follow
  // the order of the pairs.
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"获得真武符+2", "获得" + GameHooks::GetCurrencyColorName(18001)}));
  // The claim is recorded, so asking again pays nothing and answers false.
  EXPECT_FALSE(Privileges().GetPackageReward(1));
  EXPECT_EQ(Held(CurrencyEnum::ZhenWuFu), 2);
  // The pairs stop at the first empty one.
  toasts.Clear();
  // The first pair of this package is empty, so the 9 tokens of the second are never paid, yet the
  // call succeeds and the level counts as claimed.
  EXPECT_TRUE(Privileges().GetPackageReward(3));
  EXPECT_EQ(Held(CurrencyEnum::ZhenWuFu), 2);
  EXPECT_TRUE(toasts.toasts().empty());
  // Level 2 has no package: nothing to pay, and its red dot clears.
  EXPECT_TRUE(Privileges().CheckRed("2"));
  // Without being recorded as claimed, a level that has no package would keep its red dot for
  // good.
  EXPECT_TRUE(Privileges().GetPackageReward(2));
  EXPECT_FALSE(Privileges().CheckRed("2"));
  // Claims are stored in the order they were made, not sorted.
  EXPECT_EQ(PendingText(DataEnum::TeQuan), R"({"teQuanLv":5,"alreadyGetTeQuanList":[1,3,2]})");
  // Refused are levels below 1 and those above the player's own, which is 5.
  for (int lv : {0, 6, -1}) EXPECT_FALSE(Privileges().GetPackageReward(lv)) << lv;
}

// The two bonuses are added together and the product is truncated before it joins the base of 10:
// 17.5 becomes 17 and gives 27, 2.5 becomes 2 and gives 12. A level 0 player has no privilege
// bonus.
TEST_F(BonusRules, AReputationRewardUsedAtOnceGrowsByTheTalentAndThePrivilege) {
  struct Case {
    const char* talents;
    int privilegeLv;
    int64_t reputation;
  };
  const Case cases[] = {
      {"[]", 0, 10},
      {"[]", 1, 12},     // 10 x 0.25 = 2.5, truncated
      {"[2]", 1, 27},    // 10 x (1.5 + 0.25) = 17.5
      {"[3]", 0, 10},    // a talent of another kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.talents) + " " + std::to_string(c.privilegeLv));
    Rebuild({{"Talent", std::string(R"({"talentIdList":)") + c.talents + "}"},
             {"TeQuan", R"({"teQuanLv":)" + std::to_string(c.privilegeLv) + "}"}});
    // The bonus is looked up by kind, and for planted talents the kinds are filled by this pass.
    Talents().CtorLastCheck();
    PlayerData::GetCurrency().AddValue(40030, 1, true);
    EXPECT_EQ(Held(CurrencyEnum::ShengWang), c.reputation);
  }
}

TEST_F(BonusRules, TheBagHoldsTheArtifactsBonusAndThePrivilegesTruncated) {
  Rebuild({{"ZhenWuDian", R"({"shenQiList":[1]})"}, {"TeQuan", R"({"teQuanLv":1})"}});
  // The artifact adds 2 + 2, and of the privilege's 2.7 the whole 2 counts, so the fixed 50 grows
  // to 56.
  EXPECT_EQ(Module<Bag>(DataEnum::Bag).GetBagCapacity(), 50 + 4 + 2);
  Rebuild({});
  // With neither bonus, the level's own capacity is left, so nothing carries over from the
  // registry before.
  EXPECT_EQ(Module<Bag>(DataEnum::Bag).GetBagCapacity(), 50);
}

}  // namespace
