// What the modules make of a loaded document before any rule runs: the lookup maps, the lists
// grown to the tables, the merged older forms, and the plain queries other parts read.
#include <gtest/gtest.h>

#include <limits>

#include "config/ConfigHooks.h"
#include "core/CoreHooks.h"
#include "core/GameHooks.h"
#include "data/Currency.h"
#include "data/Fangshi.h"
#include "data/Level.h"
#include "data/LingLongTa.h"
#include "data/Setup.h"
#include "data/Shop.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/WuXue.h"
#include "data/Xianzhi.h"
#include "data/YaoQingReward.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;
using testing_support::GoldenDocument;

// Loads chosen documents and checks the answers the modules then give, both directly and through
// the ConfigHooks, CoreHooks and GameHooks that other parts call. Each test plants its documents
// over the golden ones, builds the registry and queries the modules. Some answers need a second
// step: the maps of Currency and Talent are filled by CtorLastCheck, not by loading. Tests that
// load again use ResetAllInit, after which module references have to be fetched anew.
class ModuleQueries : public DataFixture {
 protected:
  // Only the store is filled here. The registry must stay unbuilt, because the settings test asks
  // its first questions before one exists.
  ModuleQueries() { PlantGoldens(); }
};

TEST_F(ModuleQueries, CurrencyDropsRecordsTheItemTableDoesNotKnowAndCountsTheRest) {
  // Six records are planted and 99999 is the one the item table lacks, so five remain. The two
  // 18001 records hold one item each and stay separate, but GetValue adds them up to 2.
  Plant({{"Currency",
          R"({"data":[{"configId":1,"index":0,"bigCnt":"123456789012345678901234567890"},{"configId":2,"index":1,"bigCnt":"77"},)"
          R"({"configId":99999,"index":2,"cnt":1},{"configId":18001,"index":3,"cnt":1},{"configId":18001,"index":4,"cnt":1},)"
          R"({"configId":30010,"index":5,"cnt":1,"isNew":true}],"index":6})"}});
  Build();
  Currency& c = PlayerData::GetCurrency();
  ASSERT_EQ(c.GetAllItems().size(), 5u);
  EXPECT_FALSE(Pending(DataEnum::Currency));
  // The maps come with the post-load pass.
  EXPECT_EQ(c.GetValue(18001), 0);
  c.CtorLastCheck();
  EXPECT_EQ(c.GetValue(18001), 2);
  EXPECT_EQ(c.GetValue(30010), 1);
  EXPECT_EQ(c.GetValue(0), 0);
  EXPECT_EQ(c.GetValue(2), 77);
  EXPECT_EQ(c.GetValue(3), 0);  // a currency without a record
  EXPECT_EQ(c.GetValue(CurrencyEnum::YinLiang), mpz_class("123456789012345678901234567890"));
  // Beyond the 64-bit form the amount answers its largest value.
  EXPECT_EQ(c.GetValue(1), std::numeric_limits<int64_t>::max());
  // The check means at least this many: the exact amount passes and one more fails. Both numbers
  // are far beyond 64 bits, so the comparison must use the full amount and not the capped one.
  EXPECT_TRUE(c.CheckCnt(CurrencyEnum::YinLiang, mpz_class("123456789012345678901234567890")));
  EXPECT_FALSE(c.CheckCnt(CurrencyEnum::YinLiang, mpz_class("123456789012345678901234567891")));
  EXPECT_TRUE(c.CheckCnt(18001, 2));
  EXPECT_FALSE(c.CheckCnt(18001, 3));
  // The two 18001 records and the 30010 one; the currencies 1 and 2 are not bag items.
  EXPECT_EQ(c.GetAllBagItemNum(), 3);
  EXPECT_EQ(c.GetItemIdWithIndex(4), 18001);
  // Index 2 belonged to the dropped 99999 and now answers 0. The index is the stored field and not
  // a position: index 5 is found in the last of five records.
  EXPECT_EQ(c.GetItemIdWithIndex(2), 0);
  EXPECT_EQ(c.GetItemWithIndex(5), c.GetAllItems().back());
  // A type without records answers a null pointer, not an empty list, so callers have to test it
  // before use, as the assert below does.
  EXPECT_EQ(c.GetItemsWithType(EBagItemType::QiWu), nullptr);
  ASSERT_NE(c.GetItemsWithType(EBagItemType::Material), nullptr);
  EXPECT_EQ(c.GetItemsWithType(EBagItemType::Material)->size(), 2u);
  // The table readers see the same holdings.
  EXPECT_EQ(ConfigHooks::ItemValue(18001), 2);
  EXPECT_EQ(ConfigHooks::ItemIdsWithType(EBagItemType::Material), (std::vector<int>{18001, 18001}));
}

TEST_F(ModuleQueries, CounterAndFeatureListsGrowToTheirTablesKeepingWhatIsStored) {
  // Two counters and three flags are stored, while the tables ask for 16 and 14. Added counters go
  // to the end with a count of 0 and an id one above their position, so position 15 holds id 16.
  Plant({{"Xianzhi", R"({"day":0,"_list":[{"id":1,"cnt":5},{"id":2,"cnt":3}]})"},
         {"SystemOpen", R"({"data":[true,false,true]})"}});
  Build();
  auto& x = PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi);
  ASSERT_EQ(x._Data._list.size(), 16u);
  EXPECT_EQ(x._Data._list[0].cnt, 5);
  EXPECT_EQ(x._Data._list[1].cnt, 3);
  EXPECT_EQ(x._Data._list[15].id, 16);
  EXPECT_EQ(x._Data._list[15].cnt, 0);
  auto& s = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  ASSERT_EQ(s._data.data.size(), 14u);
  EXPECT_TRUE(s.IsOpen(ESystemType::Shop));
  EXPECT_FALSE(s.IsOpen(ESystemType::GuiBinLing));
  EXPECT_TRUE(s.IsOpen(ESystemType::WuXue));
  EXPECT_FALSE(s.IsOpen(ESystemType::WuXueTaYin));
  EXPECT_TRUE(s.IsOpen(static_cast<ESystemType>(15)));  // beyond the list counts as open
}

TEST_F(ModuleQueries, LiveCountersFollowTheirModulesAndStoredOnesTheirSlots) {
  // The slot of LevelId (id 6) holds 99 on purpose: reading must answer 7, the current level, and
  // ignore the slot. MissionFinishId is the mission before the current one, 102 - 1 = 101.
  // LoginDay and ShareCnt do come from their slots, and ids without a counter answer 0.
  Plant({{"Level", R"({"curLevel":7,"catchCnt":0,"isPassLv":true,"fightBgId":1})"},
         {"Mission", R"({"curMissionId":102})"},
         {"Fangshi", R"({"data":[{"id":1,"lv":3},{"id":0,"lv":0},{"id":3,"lv":2}],"get_time":0})"},
         {"ZhenWuDian", R"({"passLvCnt":2})"},
         {"WuXue", R"({"jian":[{"id":30010,"lv":4,"curAttribute1Value":10}]})"},
         {"Xianzhi", R"({"day":0,"_list":[{"id":1,"cnt":2},{"id":2,"cnt":1},{"id":3,"cnt":0},{"id":4,"cnt":0},)"
                     R"({"id":5,"cnt":0},{"id":6,"cnt":99}]})"}});
  Build();
  auto& x = PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi);
  struct Case {
    XianZhiEnum id;
    int value;
  };
  const Case cases[] = {
      {XianZhiEnum::LoginDay, 2},  {XianZhiEnum::ShareCnt, 1},           {XianZhiEnum::LevelId, 7},
      {XianZhiEnum::ShopLv, 0},    {XianZhiEnum::LiuYunJianFaLevel, 4},  {XianZhiEnum::MissionFinishId, 101},
      {XianZhiEnum::FangShi_KeZhanLevel, 3}, {XianZhiEnum::FangShi_DangPuLevel, 0},
      {XianZhiEnum::FangShi_YueFangLevel, 2}, {XianZhiEnum::IsPassLv, 1}, {XianZhiEnum::AllPassCnt, 2},
      {XianZhiEnum::None, 0},      {static_cast<XianZhiEnum>(17), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(x.GetXianzhiValue(c.id), c.value) << static_cast<int>(c.id);
  EXPECT_EQ(ConfigHooks::XianzhiValue(XianZhiEnum::LevelId), 7);
  // Adding to a live counter writes its slot, but reading still follows the module.
  PlayerData::FinishiXianzhi(XianZhiEnum::LevelId, 1);
  // The sum starts from the live value, 7 + 1 = 8, and not from the stored 99, which would have
  // given 100.
  EXPECT_EQ(x._Data._list[5].cnt, 8);
  EXPECT_EQ(x.GetXianzhiValue(XianZhiEnum::LevelId), 7);
  PlayerData::FinishiXianzhi(XianZhiEnum::ShareCnt, 2);
  EXPECT_EQ(x.GetXianzhiValue(XianZhiEnum::ShareCnt), 3);
  EXPECT_TRUE(Pending(DataEnum::Xianzhi));
}

TEST_F(ModuleQueries, TheOlderOneTalentFormJoinsTheListAndIsSaved) {
  // The single id 3 is appended to the list [1,2] and curTalentId goes back to 0, which leaves
  // nothing to merge in the saved text.
  Plant({{"Talent", R"({"curTalentId":3,"initTalentState":false,"talentIdList":[1,2]})"}});
  Build();
  auto& t = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
  EXPECT_EQ(t.GetCurTalent(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(PlatformMgr::Instance()._saveCacheData.at(DataEnum::Talent),
            R"({"curTalentId":0,"initTalentState":false,"talentIdList":[1,2,3]})");
  // The kinds map comes with the post-load pass; a later talent of a kind replaces the value.
  EXPECT_FALSE(t.ContainsTalent(ETalentType::GetShengWangFanBei));
  t.CtorLastCheck();
  // The same value has two readings: 150 as a whole number and 150 * 0.01 = 1.5 as a factor. A
  // kind that no talent provides answers 0 in the float form.
  EXPECT_EQ(t.GetTalentValueInt(ETalentType::GetShengWangFanBei), 150);
  EXPECT_FLOAT_EQ(t.GetTalentValueFloat(ETalentType::GetShengWangFanBei), 1.5f);
  EXPECT_EQ(t.GetTalentValueInt(ETalentType::OfflineRewardTimeLimit), 2);
  EXPECT_FALSE(t.ContainsTalent(ETalentType::DuiJueExtraAdsCnt));
  EXPECT_EQ(t.GetTalentValueFloat(ETalentType::DuiJueExtraAdsCnt), 0.0f);
}

TEST_F(ModuleQueries, TheInvitationsAreAlwaysOpen) {
  Plant({{"YaoQingReward", R"({"alreadyFinishStage":2,"noRewardIDList":[11,12],"releaseOpenDay":3})"}});
  Build();
  auto& y = PlayerData::GetDataForId<YaoQingReward>(DataEnum::YaoQingReward);
  EXPECT_TRUE(y.IsOpen());
  // The current stage is the one after the last finished stage, 2 + 1 = 3.
  EXPECT_EQ(y.GetCurStage(), 3);
  EXPECT_EQ(y.GetCurProcess(), 2);
}

TEST_F(ModuleQueries, ArtifactEffectsAreSummedPerSlot) {
  // Effects are added slot by slot, so artifact 1 alone gives 2 + 2 = 4. For Atk the order of the
  // list matters: [2,3] and [3,2] both add up to 150, but the last artifact decides how the sum is
  // read, as a ratio (150 * 0.01 = 1.5) or as a fixed 150.
  struct Case {
    const char* list;
    int bagCapacity;
    float atk;
  };
  // Artifact 1: BagCapacityAdd 2 in both slots; 2: Atk fixed 100; 3: Atk ratio 50.
  const Case cases[] = {
      {"[1]", 4, 0}, {"[2,3]", 0, 1.5f}, {"[3,2]", 0, 150}, {"[1,2]", 4, 100}, {"[]", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Plant({{"ZhenWuDian", std::string(R"({"shenQiList":)") + c.list + "}"}});
    PlayerData::ResetAllInit();
    auto& z = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
    EXPECT_EQ(z.GetShenQiEffectValueInt(EShenQiEffectType::BagCapacityAdd), c.bagCapacity);
    EXPECT_FLOAT_EQ(z.GetShenQiEffectValueRatio(EShenQiEffectType::BagCapacityAdd), c.bagCapacity * 0.01f);
    EXPECT_FLOAT_EQ(z.GetShenQiAttributeAdd(EAttribute::Atk), c.atk);
    EXPECT_EQ(z.GetShenQiAttributeAdd(EAttribute::Speed), 0.0f);
    EXPECT_EQ(z.ContainEffectTypeShenQi(EShenQiEffectType::BagCapacityAdd), c.bagCapacity > 0);
    if (c.bagCapacity) {
      // The artifact is listed once under the effect, although both of its slots carry it.
      EXPECT_EQ(z.shenqiDic.at(EShenQiEffectType::BagCapacityAdd), std::vector<int32_t>{1});
    }
  }
  // An artifact the table no longer holds stays owned and does nothing.
  Plant({{"ZhenWuDian", R"({"shenQiList":[77,1]})"}});
  // Ownership and effects are separate: 77 counts among the two owned artifacts, while the
  // capacity of 4 comes from artifact 1 alone.
  PlayerData::ResetAllInit();
  auto& z = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
  EXPECT_TRUE(z.ContainShenQi(77));
  EXPECT_EQ(z.GetShenQiNum(), 2);
  EXPECT_EQ(z.GetShenQiEffectValueInt(EShenQiEffectType::BagCapacityAdd), 4);
  EXPECT_TRUE(log.Contains("Artifact 77", engine::LogLevel::Warning));
  EXPECT_TRUE(ConfigHooks::ContainShenQiEffect(EShenQiEffectType::BagCapacityAdd));
}

TEST_F(ModuleQueries, PrivilegesAreThoseOfTheCurrentLevelOnly) {
  Plant({{"TeQuan", R"({"teQuanLv":1,"alreadyGetTeQuanList":[1]})"}});
  Build();
  auto& t = PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan);
  EXPECT_FLOAT_EQ(t.GetTeQuanAdd(ETeQuanType::BagCapacityAdd), 5);         // a fixed value
  EXPECT_FLOAT_EQ(t.GetTeQuanAdd(ETeQuanType::GetShengWangExtraAdd), 0.25f);  // a ratio
  EXPECT_EQ(t.GetTeQuanAdd(ETeQuanType::OfflineRewardExtraAdd), 0.0f);
  EXPECT_TRUE(t.IsAlreadyGetPackage(1));
  EXPECT_FALSE(t.IsAlreadyGetPackage(2));
  // Clearing takes effect at once, without a reload: the bonus of 5 read above is gone.
  t.ClearData();
  EXPECT_EQ(t.GetTeQuanAdd(ETeQuanType::BagCapacityAdd), 0.0f);
}

TEST_F(ModuleQueries, FightBackgroundsAreClampedToOneToEleven) {
  // The pairs cover both limits themselves, 1 and 11, and values outside them on each side, a
  // negative one included.
  for (auto [stored, shown] : std::initializer_list<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {11, 11}, {15, 11}, {-3, 1}}) {
    Plant({{"Level", R"({"fightBgId":)" + std::to_string(stored) + "}"}});
    PlayerData::ResetAllInit();
    EXPECT_EQ(PlayerData::GetDataForId<Level>(DataEnum::Level).GetFightBGId(), shown) << stored;
  }
}

TEST_F(ModuleQueries, MartialArtsAreFoundByIdAndSortedWithTheActiveArtFirst) {
  Plant({{"WuXue", R"({"jian":[{"id":30030,"lv":2},{"id":30010,"lv":5},{"id":30020,"lv":1}],)"
                   R"("qingGong":[{"id":40010,"lv":3}],"learnRedWuXue":[30030],"equipWeaponWuXueId":30020})"}});
  Build();
  auto& w = PlayerData::GetDataForId<WuXue>(DataEnum::WuXue);
  EXPECT_EQ(w.GetWuXueLevel(30010), 5);
  EXPECT_EQ(w.GetWuXueLevel(40010), 3);
  EXPECT_EQ(w.GetWuXueLevel(99), 0);
  EXPECT_TRUE(w.IsHaveWuXueType(EWuXueType::QingGong));
  EXPECT_FALSE(w.IsHaveWuXueType(EWuXueType::Dao));
  EXPECT_TRUE(w.ContainRedWuXue(30030));
  std::vector<int32_t> ids;
  // This has to run before the sorted query below, which reorders the stored list. Here the jian
  // arts still stand in their stored order, followed by the qingGong art.
  for (const auto& a : w.GetAllWuXue()) ids.push_back(a->id);
  EXPECT_EQ(ids, (std::vector<int32_t>{30030, 30010, 30020, 40010}));
  ids.clear();
  // The active art 30020 leads although its level 1 is the lowest; 30010 (level 5) and 30030
  // (level 2) follow.
  for (const auto& a : w.GetWuXueList(EWuXueType::Jian, true)) ids.push_back(a->id);
  EXPECT_EQ(ids, (std::vector<int32_t>{30020, 30010, 30030}));
  // The sort is of the stored list itself.
  EXPECT_EQ(w._Data.jian.front()->id, 30020);
  // Without an active weapon art the default art takes its place (unsaved).
  w._Data.equipWeaponWuXueId = 0;
  // After the sort 30010 is second in the list, so the answer is not simply the first art held.
  EXPECT_EQ(w.GetSafeQiYongWeaponWuXue(), 30010);
}

TEST_F(ModuleQueries, TheTowerTellsEmptySlotsFromLockedOnes) {
  Build();
  auto& t = PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa);
  // Full means that no unlocked slot is empty, which also holds when there are no slots at all.
  EXPECT_TRUE(t.CheckMax());  // no slot unlocked
  Plant({{"LingLongTa", R"({"list":[{"slotId":1,"saveItem":{"configId":40001,"index":9,"cnt":1}},{"slotId":2},)"
                        R"({"slotId":3,"saveItem":{"configId":0}}]})"}});
  PlayerData::ResetAllInit();
  // The reset replaced the modules, so t must not be used any more and a new reference is taken.
  auto& u = PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa);
  EXPECT_FALSE(u.CheckMax());
  EXPECT_TRUE(u.isUnlock(2));
  EXPECT_FALSE(u.isUnlock(4));
  EXPECT_EQ(u.GetSlotSaveItem(4), nullptr);
  // A locked slot answers null and an unlocked empty one an item with configId 0, so callers can
  // tell them apart. Slot 2 was stored without a saveItem and reads the same way as slot 3.
  ASSERT_NE(u.GetSlotSaveItem(2), nullptr);
  EXPECT_EQ(u.GetSlotSaveItem(2)->configId, 0);
  auto saving = u.GetSavingItemList();
  ASSERT_EQ(saving.size(), 1u);
  EXPECT_EQ(saving[0]->index, 9);
}

TEST_F(ModuleQueries, TheTrialsBossOfTheDayAndTheStoredBestDamage) {
  Plant({{"ZJShiLian", R"({"challengePersonRandValue":1.25,"bossHurt":[{"bossId":10010,"hurt":50003,)"
                       R"("lastGetRewardTime":"3/5/2024 9:00:00 AM"}]})"}});
  Build();
  auto& z = PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian);
  // A Thursday: no boss opens today, the next to open (Friday's) is the boss of the day.
  EXPECT_EQ(z.GetBossId(), 30010);
  // The answer drops the last digit of the stored 50003, while the document text below keeps the
  // full number.
  EXPECT_EQ(z.GetBossHurt(10010), 5000);
  EXPECT_EQ(z.GetBossHurt(20010), 0);
  EXPECT_EQ(z.GetLastGetRewardDateTime(10010), "3/5/2024 9:00:00 AM");
  EXPECT_EQ(z.GetLastGetRewardDateTime(20010), "");
  EXPECT_EQ(z.GetMyRank(), 9999);
  EXPECT_EQ(z.DocumentText(),
                                  R"({"challengePersonRandValue":1.25,"bossHurt":[{"bossId":10010,"hurt":50003,)"
                                  R"("lastGetRewardTime":"3/5/2024 9:00:00 AM"}],"isGetRankReward":false,"rewardLookRed":false})");
}

TEST_F(ModuleQueries, TheSettingsSwitchesAnswerTheCoreAsAFreshGameUntilTheRegistryExists) {
  // These answers differ from the record defaults: an empty Setup document reads sound and music
  // as false, but without a registry both count as on.
  EXPECT_TRUE(CoreHooks::IsMuisc());
  EXPECT_TRUE(CoreHooks::IsSound());
  EXPECT_TRUE(CoreHooks::IsZhenping());
  EXPECT_EQ(GameHooks::GetXingneng(), 0);
  EXPECT_FALSE(GameHooks::IsPlayerDataCreated());
  EXPECT_EQ(ConfigHooks::BagLv(), 1);  // a fresh bag
  EXPECT_FALSE(PlayerData::HasInstance());  // asking built nothing
  // All planted values except music differ from the answers above, so the checks below can pass
  // only if the hooks now ask the modules.
  Plant({{"Setup", R"({"sound":false,"music":true,"zhenping":false,"xingneng":-1})"}, {"Bag", R"({"bagLv":3})"}});
  Build();
  EXPECT_TRUE(GameHooks::IsPlayerDataCreated());
  EXPECT_TRUE(CoreHooks::IsMuisc());
  EXPECT_FALSE(CoreHooks::IsSound());
  EXPECT_FALSE(CoreHooks::IsZhenping());
  EXPECT_EQ(GameHooks::GetXingneng(), -1);
  EXPECT_EQ(ConfigHooks::BagLv(), 3);
}

TEST_F(ModuleQueries, ShopEntriesAreFoundByIndex) {
  // Both entries share id 1001, so only the index tells them apart, and the lock on 4 must not
  // reach 5.
  Plant({{"Shop", R"({"shopItems":[{"index":4,"id":1001,"isLock":true,"weight":160},{"index":5,"id":1001}],)"
                  R"("lockShopIndex":[4],"shopLv":1,"releaseRefreshCnt":2,"yuGouItems":[18001]})"}});
  Build();
  auto& s = PlayerData::GetDataForId<Shop>(DataEnum::Shop);
  EXPECT_EQ(s.shopIndexDic.size(), 2u);
  EXPECT_EQ(s.shopIndexDic.at(4), s.GetShopItems().front());
  EXPECT_TRUE(s.IsLockItem(4));
  EXPECT_FALSE(s.IsLockItem(5));
  EXPECT_TRUE(s.IsYuGouItem(18001));
  EXPECT_EQ(s.GetShopLv(), 1);
  EXPECT_FALSE(s.isNew);  // a stored shop draws no first offer
  EXPECT_EQ(PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).GetLv(3), 0);
  // Stall ids end at 3. Beyond that the query throws instead of answering level 0, so callers must
  // keep to the range.
  EXPECT_THROW(PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).GetLv(4), std::out_of_range);
}

}  // namespace
