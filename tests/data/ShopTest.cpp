// The shop's rules on fixture tables: the weighted draw and its count, locks, the refresh
// recovery, purchases, the shop and guest levels, the search and the rebirth.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "core/CoreHooks.h"
#include "core/GameHooks.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/Shop.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"
#include "support/config/ConfigFixture.h"
#include "support/core/EventRecorder.h"
#include "support/core/ToastRecorder.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;

// The data and item fixture tables with a shop of six levels (level 2 costs 500000), four
// goods (1004 is sold from level 2 on; 1003 sells a unique item), luck weights for blue items,
// five guest levels (needs 10, 20, 30, 1000; level 1 at 90 %), three artifacts (two more
// goods per refresh; free refreshes at 50 %; a start at guest level 2) and the shop's texts.
std::map<std::string, std::string> ShopTables() {
  auto tables = testing_support::FixtureTables("data/tables");
  // The item tables are copied second, so on a file name found in both sets they replace the data
  // version.
  for (auto& [file, text] : testing_support::FixtureTables("data/items")) tables[file] = text;
  std::string& items = tables["currency_cf.json"];
  // The last ']' closes the root array, so the new row goes in at its end and starts with a comma,
  // which needs an array that already has a row. If the file were not among the fixtures,
  // operator[] would make an empty string, rfind would give npos and insert would throw.
  items.insert(items.rfind(']'), R"(,{"id": 18003, "item_id": 18003, "name": "孤本", "type": 2, "quality": 3, "is_unique": true})");
  // The resume of a row is the price of reaching its lv, and its reward_refresh_cnt is paid on
  // arrival. Going from level 0 to 1 costs 300 and brings 2 refreshes; going from 1 to 2 costs
  // 500000 and brings 3. The 5 of the first row are what a shop has after a rebirth.
  tables["shop_lv_cf.json"] = R"({"root": [
    {"id": 1, "lv": 0, "resume": 0, "reward_refresh_cnt": 5}, {"id": 2, "lv": 1, "resume": 300, "reward_refresh_cnt": 2},
    {"id": 3, "lv": 2, "resume": 500000, "reward_refresh_cnt": 3}, {"id": 4, "lv": 3, "resume": 1000, "reward_refresh_cnt": 1},
    {"id": 5, "lv": 4, "resume": 1000, "reward_refresh_cnt": 1}, {"id": 6, "lv": 5, "resume": 1000, "reward_refresh_cnt": 1}
  ]})";
  tables["shop_item_pool_cf.json"] = R"({"root": [
    {"id": 1, "shop_id": 1001, "item_id": 18001, "sell_price": 100, "init_weight": 100, "add_weight": 0, "unlock_lv": 0},
    {"id": 2, "shop_id": 1002, "item_id": 18002, "sell_price": 200, "init_weight": 100, "add_weight": 0, "unlock_lv": 0},
    {"id": 3, "shop_id": 1003, "item_id": 18003, "sell_price": 50, "init_weight": 100, "add_weight": 0, "unlock_lv": 0},
    {"id": 4, "shop_id": 1004, "item_id": 30011, "sell_price": 10, "init_weight": 100, "add_weight": 10, "unlock_lv": 2}
  ]})";
  tables["shop_item_fuyuan_weight_cf.json"] = R"({"root": [{"id": 1, "quality": 3, "quality_arg": 15}]})";
  // A guest level is bought with the need_shengwang of its own row, so the needs add up: level 3
  // takes 10 + 20 + 30 = 60 in total. item_zhekou is the percentage of the price still paid, so
  // 100 means no discount.
  tables["guibin_cf.json"] = R"({"root": [
    {"id": 1, "lv": 0, "need_shengwang": 0, "item_zhekou": 100, "ads_refresh_reward_cnt": 2},
    {"id": 2, "lv": 1, "need_shengwang": 10, "item_zhekou": 90, "ads_refresh_reward_cnt": 2},
    {"id": 3, "lv": 2, "need_shengwang": 20, "item_zhekou": 80, "ads_refresh_reward_cnt": 3},
    {"id": 4, "lv": 3, "need_shengwang": 30, "item_zhekou": 70, "ads_refresh_reward_cnt": 3},
    {"id": 5, "lv": 4, "need_shengwang": 1000, "item_zhekou": 60, "ads_refresh_reward_cnt": 4}
  ]})";
  tables["shenqi_cf.json"] = R"({"root": [
    {"id": 1, "shenqi_id": 1, "price": 0, "effect_type1": 13, "effect_value_type1": 1, "effect_value1": 2},
    {"id": 2, "shenqi_id": 2, "price": 0, "effect_type1": 10, "effect_value_type1": 2, "effect_value1": 50},
    {"id": 3, "shenqi_id": 3, "price": 0, "effect_type1": 4, "effect_value_type1": 1, "effect_value1": 2}
  ]})";
  std::string& texts = tables["lang1_cf.json"];
  texts.insert(texts.rfind(']'), R"(,
    {"key": "gao_qian", "value": "银两不够"}, {"key": "bag_max_tip", "value": "背包已满"},
    {"key": "shop_buy_unique_tip", "value": "只能拥有一件"}, {"key": "shop_lock_max_tip", "value": "锁定已达上限"},
    {"key": "shop_upgrade_tip", "value": "商店升级成功"}, {"key": "add_refresh_tip", "value": "刷新次数+{0}"},
    {"key": "gui_bin_upgrade_tip", "value": "贵宾等级提升至{0}级"}, {"key": "shenqi_free_refresh_shop", "value": "本次刷新免费"})");
  return tables;
}

// A document entry: {"index":i,"id":id,"isLock":lock,"weight":100}.
std::string Entry(int index, int id, bool lock) {
  // The isLock flag is half of a lock. A test that plants a locked entry must also put its index
  // in the document's lockShopIndex, or the two would disagree.
  return R"({"index":)" + std::to_string(index) + R"(,"id":)" + std::to_string(id) + R"(,"isLock":)" +
         (lock ? "true" : "false") + R"(,"weight":100})";
}

// Holds the shop over the tables of ShopTables. The constructor loads them, and a test then calls
// Rebuild with the documents it wants before it touches the shop. Changing a table takes Load
// first and Rebuild after it, so that the new registry is built over the new rows. The harness and
// the recorders are members, so they exist before the constructor's body creates objects.
class ShopRules : public DataFixture {
 protected:
  ShopRules() {
    Load(ShopTables());
    auto* mgr = engine::GameObject::Create("OpenPanelMgr", engine::GameObject::Find("Canvas"))->AddComponent<UIOpenPanelMgr>();
    mgr->useBlur = false;
  }

  void Load(const std::map<std::string, std::string>& tables) {
    // Tests also call Load from their own bodies, where a fatal assertion would merely return from
    // Load and let the test run on with the former tables. The exception ends the test.
    if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("the shop tables did not load");
  }
  // A fresh registry over the documents planted.
  void Rebuild(const std::map<std::string, std::string>& docs) {
    // Cases in one loop share the fake store, so the documents of the case before have to go
    // first; a module that is not planted then starts from its defaults.
    fake().stored.clear();
    Plant(docs);
    PlayerData::ResetAllInit();
    // Of the two modules these tests look at most, Currency gets its post-load check here and Shop
    // does not. Shop's check draws the first offer of a new shop and works out the recovered
    // refreshes, so a test that is about those calls it itself.
    PlayerData::GetCurrency().CtorLastCheck();
    // Whatever the rebuild queued is written out now, and the recorders are emptied after it, so
    // that Pending, toasts and events show what the test itself caused.
    Flush();
    toasts.Clear();
    events.Clear();
  }
  Shop& TheShop() { return Module<Shop>(DataEnum::Shop); }
  Currency& Cur() { return PlayerData::GetCurrency(); }
  // This is the fixed start of the clock in seconds, not fake().now. After Second() has moved the
  // clock, Now() still gives the old moment, which is why a test that lets time pass sets the
  // clock back before its next case.
  static int64_t Now() { return TimeTool::ConvertDateTimeToUtc_10(testing_support::GoldenClock()); }
  static std::string Silver(const std::string& amount) {
    // The amount is text inside the JSON, so it can be larger than an integer type holds. The
    // document replaces the whole currency module: the silver is its one entry, at index 0, and
    // the next index is 1.
    return R"({"data":[{"configId":1,"index":0,"bigCnt":")" + amount + R"("}],"index":1})";
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& e : TheShop().GetShopItems()) ids.push_back(e->id);
    return ids;
  }
  std::vector<int> Indexes() {
    std::vector<int> out;
    for (const auto& e : TheShop().GetShopItems()) out.push_back(e->index);
    return out;
  }
  // One counted second of online time on a clock that runs with it.
  void Second() {
    // The clock moves before the tick, so code that runs in the tick and compares a time stamp
    // with the clock sees the second as already passed.
    fake().now = fake().now->AddSeconds(1);
    CoreHooks::AddOnlineTime();
  }

  testing_support::Harness h{testing_support::HarnessOptions{testing_support::FixturePath("data/items")}};
  testing_support::ToastRecorder toasts;
  testing_support::EventRecorder events;
};

// ---- the draw

TEST_F(ShopRules, AWeightAddsTheLevelsSinceItsUnlockAndTheLuckOfItsQuality) {
  auto tables = ShopTables();
  // With a single good in the pool every draw has to give it, so the weight can be checked on all
  // six entries without scripting the random numbers.
  tables["shop_item_pool_cf.json"] = R"({"root": [
    {"id": 4, "shop_id": 1004, "item_id": 30011, "sell_price": 10, "init_weight": 100, "add_weight": 10, "unlock_lv": 2}]})";
  Load(tables);
  Rebuild({{"Shop", R"({"shopLv":5})"}});
  GameHooks::GetAttributeValue.Install([](int a) -> int64_t { return a == static_cast<int>(EAttribute::FuYuan) ? 20 : 0; });
  TheShop().RefreshItems();
  ASSERT_EQ(TheShop().GetShopItems().size(), 6u);
  // 100 + 10 x (5 - 2) + 1.5 x 20
  for (const auto& e : TheShop().GetShopItems()) EXPECT_EQ(e->weight, 160);
}

// At level 0 the pool has three goods, since 1004 is not sold yet. The eight scripted numbers are
// two for the shuffle and six for the draws. After the shuffle the running sums are 100, 200 and
// 300: 1 stops at 1001, 150 passes 100 and stops at 1003, 297 passes 200 and stops at 1002. The
// same shuffled list serves all six draws, so the second three repeat the first three.
TEST_F(ShopRules, TheShuffleSpansTheWholeListAndEachDrawTakesTheFirstEntryItsNumberReaches) {
  Rebuild({{"Shop", R"({"curCreateIndex":10})"}});
  // Two swaps (position 2 with 2, position 1 with 2: 1001 1003 1002), then c = 1, 150, 297
  // of the total 300, twice.
  engine::Random::SetScript({0.99f, 0.99f, 0.0f, 0.5f, 0.99f, 0.0f, 0.5f, 0.99f});
  TheShop().RefreshItems();
  EXPECT_EQ(Ids(), (std::vector<int>{1001, 1003, 1002, 1001, 1003, 1002}));
  EXPECT_EQ(Indexes(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(TheShop()._Data.curCreateIndex, 16);
  EXPECT_TRUE(Pending(DataEnum::Shop));
}

TEST_F(ShopRules, TheNumberOfNewEntriesFollowsTheLocksAndTheArtifact) {
  struct Case {
    int locks;
    size_t plain, withEffect;
  };
  // The columns count new entries, without the locked ones. The number is not a plain subtraction:
  // two locks still get six new entries in the lock test below, while three get four. The effect
  // adds two with no locks but one with three. Cases above three locks can only be planted as
  // documents, because AddLockItem refuses a fourth.
  const Case cases[] = {{0, 6, 8}, {3, 4, 5}, {6, 1, 2}, {7, 0, 1}, {8, 0, 0}};
  for (const Case& c : cases) {
    for (bool effect : {false, true}) {
      SCOPED_TRACE(std::to_string(c.locks) + (effect ? " locks, with the effect" : " locks"));
      std::string entries, locks;
      for (int i = 0; i < c.locks; ++i) {
        entries += (i ? "," : "") + Entry(i, 1001, true);
        locks += (i ? "," : "") + std::to_string(i);
      }
      Rebuild({{"Shop", R"({"shopItems":[)" + entries + R"(],"lockShopIndex":[)" + locks + R"(],"curCreateIndex":50})"},
               {"ZhenWuDian", effect ? R"({"shenQiList":[1]})" : "{}"}});
      TheShop().RefreshItems();
      EXPECT_EQ(TheShop().GetShopItems().size() - static_cast<size_t>(c.locks), effect ? c.withEffect : c.plain);
    }
  }
}

TEST_F(ShopRules, ATotalWeightOfOneDrawsItsEntryAndNoPositiveWeightDrawsNothing) {
  struct Case {
    const char* pool;
    std::vector<int> ids;
  };
  // The shuffle is not scripted, so the result has to hold in whatever order the goods stand. In
  // the first pool the weights are 0, 1 and -5: the negative one is left out, as the sum would
  // otherwise be -4, and the total is 1. The drawn number can then only be 1, which a weight of 0
  // does not reach, so all six draws give 1002. In the second pool the total is 0 and nothing is
  // drawn.
  const Case cases[] = {
      {R"([{"id": 1, "shop_id": 1001, "item_id": 18001, "init_weight": 0, "unlock_lv": 0},
           {"id": 2, "shop_id": 1002, "item_id": 18002, "init_weight": 1, "unlock_lv": 0},
           {"id": 3, "shop_id": 1003, "item_id": 18003, "init_weight": -5, "unlock_lv": 0}])",
       {1002, 1002, 1002, 1002, 1002, 1002, 1001}},
      {R"([{"id": 1, "shop_id": 1001, "item_id": 18001, "init_weight": 0, "unlock_lv": 0},
           {"id": 2, "shop_id": 1002, "item_id": 18002, "init_weight": -1, "unlock_lv": 0}])",
       {1001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pool);
    auto tables = ShopTables();
    tables["shop_item_pool_cf.json"] = std::string(R"({"root": )") + c.pool + "}";
    Load(tables);
    // One locked entry stays whatever is drawn.
    Rebuild({{"Shop", R"({"shopItems":[)" + Entry(0, 1001, true) + R"(],"lockShopIndex":[0],"curCreateIndex":5})"}});
    TheShop().RefreshItems();
    EXPECT_EQ(Ids(), c.ids);
  }
}

// ---- locks

TEST_F(ShopRules, LockedEntriesFollowTheNewOnesNewestLockFirstAndAnEmptiedOneLeavesWithItsLock) {
  Rebuild({{"Shop", R"({"shopItems":[)" + Entry(0, 1001, false) + "," + Entry(1, 1002, false) + "," +
                        Entry(2, 1003, false) + R"(],"curCreateIndex":3})"}});
  // The locks are set in the order 2, 0, so newest first means that the offer must end with 0, 2.
  ASSERT_TRUE(TheShop().AddLockItem(2));
  ASSERT_TRUE(TheShop().AddLockItem(0));
  EXPECT_EQ(events.Count(CV_EventType::ShopItemLockChange), 2u);
  EXPECT_EQ(events.events().back().info, "0");
  // Repeating the refresh shows that the order of the locked entries is stable and does not flip
  // each time, and that shopIndexDic keeps to the eight entries on offer: the indexes of replaced
  // entries leave it.
  for (int refresh = 0; refresh < 3; ++refresh) {
    TheShop().RefreshItems();
    std::vector<int> idx = Indexes();
    ASSERT_EQ(idx.size(), 8u);
    EXPECT_EQ(std::vector<int>(idx.end() - 2, idx.end()), (std::vector<int>{0, 2}));
    EXPECT_EQ(TheShop().shopIndexDic.size(), 8u);
  }
  // The first locked entry (index 2) is emptied: the next refresh drops it and its lock.
  TheShop().GM_AddEmptyId();
  TheShop().RefreshItems();
  std::vector<int> idx = Indexes();
  EXPECT_EQ(idx.back(), 0);
  EXPECT_EQ(std::count(idx.begin(), idx.end(), 2), 0);
  EXPECT_EQ(TheShop()._Data.lockShopIndex, (std::vector<int32_t>{0}));
  EXPECT_EQ(TheShop().shopIndexDic.count(2), 0u);
}

TEST_F(ShopRules, LockingPastTheLimitOrAnEntryNotOfferedIsRefused) {
  std::string entries;
  for (int i = 0; i < 4; ++i) entries += (i ? "," : "") + Entry(i, 1001, false);
  Rebuild({{"Shop", R"({"shopItems":[)" + entries + R"(],"curCreateIndex":4})"}});
  // An index that is not in the offer changes nothing and says nothing.
  EXPECT_FALSE(TheShop().AddLockItem(9));
  EXPECT_TRUE(TheShop()._Data.lockShopIndex.empty());
  EXPECT_FALSE(Pending(DataEnum::Shop));
  // The refused lookup must not leave an empty slot behind, as operator[] on a map would.
  EXPECT_EQ(TheShop().shopIndexDic.count(9), 0u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(TheShop().AddLockItem(i));
  Flush();
  events.Clear();
  EXPECT_FALSE(TheShop().AddLockItem(3));
  // The toasts were not cleared since the rebuild, unlike the events, so comparing the whole list
  // also proves that the refusal of index 9 showed no text.
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"锁定已达上限"}));
  EXPECT_FALSE(TheShop().GetShopItems()[3]->isLock);
  EXPECT_EQ(TheShop()._Data.lockShopIndex.size(), 3u);
  EXPECT_EQ(events.Count(CV_EventType::ShopItemLockChange), 0u);
  EXPECT_FALSE(Pending(DataEnum::Shop));
  EXPECT_TRUE(TheShop().RemoveLockItem(1));
  // The first removal took the lock away, so a second one finds nothing and reports false.
  EXPECT_FALSE(TheShop().RemoveLockItem(1));
  EXPECT_FALSE(TheShop().GetShopItems()[1]->isLock);
}

// ---- refreshes and their recovery

TEST_F(ShopRules, AtStartTheRefreshesOfWholePeriodsComeBackAndTheTimerRunsTheTimeLeft) {
  struct Case {
    int64_t past;
    int32_t refreshes, timer;
  };
  // Limit 10, 4 refreshes, r = 600.
  const Case cases[] = {{1500, 7, 300}, {1700, 7, 100}, {1200, 7, 600}, {100, 5, 500}, {6000, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.past);
    Rebuild({{"Shop", R"({"releaseRefreshCnt":4,"recoverTimeStamp":)" + std::to_string(Now() - c.past) + "}"}});
    TheShop().CtorLastCheck();
    EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), c.refreshes);
    EXPECT_EQ(TheShop().GetRecoverReleaseTime(), c.timer);
    EXPECT_EQ(TheShop()._Data.recoverTimeStamp, Now() + c.timer);
    if (c.timer == 0) continue;
    // The loop stops one second short to show that nothing comes back early. The next second
    // brings the refresh and, as the count is still below 10, starts a full period.
    for (int s = 1; s < c.timer; ++s) Second();
    EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), c.refreshes);
    Second();
    EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), c.refreshes + 1);
    EXPECT_EQ(TheShop().GetRecoverReleaseTime(), 600);
    fake().now = testing_support::GoldenClock();
  }
}

TEST_F(ShopRules, AStampStillAheadRunsOnAndRefreshesAtTheLimitRunNoTimer) {
  // A stamp ahead of the clock gives nothing back yet; its distance, 250, becomes the timer.
  Rebuild({{"Shop", R"({"releaseRefreshCnt":4,"recoverTimeStamp":)" + std::to_string(Now() + 250) + "}"}});
  TheShop().CtorLastCheck();
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), 4);
  EXPECT_EQ(TheShop().GetRecoverReleaseTime(), 250);
  // More refreshes than the limit are kept, not cut to 10, and the very old stamp adds none. The
  // check moves the stamp to the present, so the time spent at the limit does not count later.
  Rebuild({{"Shop", R"({"releaseRefreshCnt":12,"recoverTimeStamp":5})"}});
  TheShop().CtorLastCheck();
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), 12);
  EXPECT_EQ(TheShop().GetRecoverReleaseTime(), 0);
  EXPECT_EQ(TheShop()._Data.recoverTimeStamp, Now());
}

TEST_F(ShopRules, SpendingAtTheLimitStartsAPeriodAndTheLastSecondAddsARefresh) {
  Rebuild({{"Shop", R"({"releaseRefreshCnt":10})"}});
  ASSERT_TRUE(TheShop().ExecuteRefresh());
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), 9);
  EXPECT_EQ(TheShop().GetRecoverReleaseTime(), 600);
  EXPECT_EQ(TheShop()._Data.recoverTimeStamp, Now() + 600);
  // The timer from 1 to 0 brings the tenth back: at the limit no timer runs, and it is kept.
  TheShop().recoverTimer = 1;
  // The timer and the stamp describe the same moment, so the test sets them together to put the
  // shop one second before the end of a period.
  TheShop()._Data.recoverTimeStamp = Now() + 1;
  Flush();
  events.Clear();
  CoreHooks::AddOnlineTime();
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), 10);
  EXPECT_EQ(TheShop().GetRecoverReleaseTime(), 0);
  EXPECT_EQ(events.Count(CV_EventType::RecoverShopRefreshCnt), 1u);
  EXPECT_TRUE(Pending(DataEnum::Shop));
}

TEST_F(ShopRules, WithoutRefreshesAPaidRefreshIsRefusedUnlessTheArtifactMakesItFree) {
  Rebuild({{"Shop", R"({"releaseRefreshCnt":0,"shopItems":[)" + Entry(0, 1001, false) + R"(],"curCreateIndex":1})"}});
  EXPECT_FALSE(TheShop().ExecuteRefresh());
  EXPECT_EQ(Ids(), (std::vector<int>{1001}));
  Rebuild({{"Shop", R"({"releaseRefreshCnt":0})"}, {"ZhenWuDian", R"({"shenQiList":[2]})"}});
  // One number is enough because the roll for a free refresh comes before the shuffle and the
  // draws. The roll also comes before the count is refused, which is how a shop with 0 refreshes
  // gets its offer and stays at 0.
  engine::Random::SetScript({0.4f});  // at most 0.5: free
  EXPECT_TRUE(TheShop().ExecuteRefresh());
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), 0);
  EXPECT_EQ(TheShop().GetShopItems().size(), 6u);
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"本次刷新免费"}));
}

TEST_F(ShopRules, RefreshTokensBecomeRefreshesAndAHugeHoardStopsAtTheThirtyTwoBitTop) {
  Rebuild({{"Shop", R"({"releaseRefreshCnt":2})"}});
  // Three "refresh orders" used at once: three tokens, turned into refreshes at once.
  Cur().AddValue(40201, 3, true);
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), 5);
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::ShopRefreshCnt), 0);
  Rebuild({{"Shop", R"({"releaseRefreshCnt":5})"},
           {"Currency", R"({"data":[{"configId":13,"index":0,"bigCnt":"5000000000"}],"index":1})"}});
  TheShop().CtorLastCheck();
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::ShopRefreshCnt), mpz_class("2852516353"));
}

// ---- buying

TEST_F(ShopRules, APurchaseIsRefusedForSilverThenBagRoomThenAUniqueItemAlreadyHeld) {
  struct Case {
    const char* silver;
    int fill;  // pieces of ore in the bag (its capacity is 50)
    const char* tip;
  };
  // Each case also fails the later checks, so the single text shows which check comes first. With
  // 49 silver the price of 50 is missed while the bag is full and the item is held. With 50 the
  // silver is enough, but 49 ore and the unique piece fill the 50 places. Without ore only the
  // piece already held is in the way.
  const Case cases[] = {{"49", 49, "银两不够"}, {"50", 49, "背包已满"}, {"50", 0, "只能拥有一件"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    Rebuild({{"Shop", R"({"shopItems":[)" + Entry(0, 1003, false) + R"(],"curCreateIndex":1})"}, {"Currency", Silver(c.silver)}});
    Cur().AddValue(18003, 1, true);
    if (c.fill) Cur().AddValue(18001, c.fill, true);
    Flush();
    toasts.Clear();
    EXPECT_FALSE(TheShop().BuyShop(18003, 0));
    EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{c.tip}));
    EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), mpz_class(c.silver));
    EXPECT_EQ(Ids(), (std::vector<int>{1003}));
    EXPECT_FALSE(Pending(DataEnum::Shop));
  }
  EXPECT_FALSE(TheShop().BuyShop(18001, 99));
  EXPECT_TRUE(log.Contains("购买失败，商店中不存在商品index：99的商品，itemid：18001"));
}

TEST_F(ShopRules, APurchasePaysTheGuestDiscountAndPutsThePieceInTheBag) {
  Rebuild({{"Shop", R"({"guibinLv":1,"shopItems":[)" + Entry(0, 1001, true) + "," + Entry(1, 1002, false) +
                        R"(],"lockShopIndex":[0],"curCreateIndex":2})"},
           {"Currency", Silver("1000")}});
  // The bought entry was locked: it has to leave the offer, the list of locks and the index map
  // together, or a lock would point at an entry that is gone.
  ASSERT_TRUE(TheShop().BuyShop(18001, 0));
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), 910);  // 100 at 90 %
  EXPECT_EQ(Cur().GetValue(18001), 1);
  EXPECT_EQ(Ids(), (std::vector<int>{1002}));
  EXPECT_TRUE(TheShop()._Data.lockShopIndex.empty());
  EXPECT_EQ(TheShop().shopIndexDic.count(0), 0u);
  EXPECT_EQ(events.Count(CV_EventType::ShopItemChange), 1u);
  // A sold piece comes back as an entry of its own.
  TheShop().AddShopItemWithItemId(18002);
  EXPECT_EQ(Ids(), (std::vector<int>{1002, 1002}));
  // Entries are told apart by index, not by id, so 1002 may stand in the offer twice. The new one
  // takes index 2 from curCreateIndex and has weight 0.
  EXPECT_EQ(TheShop().GetShopItems().back()->index, 2);
  EXPECT_EQ(TheShop().GetShopItems().back()->weight, 0);
}

// ---- levels

TEST_F(ShopRules, TheUpgradeAfterAnAdvertForgivesAShortfallOfUpTo200000) {
  struct Case {
    const char* silver;
    bool up;
    const char* left;
  };
  // Level 2 costs 500000. With 500005 the price is paid in full and 5 remain. With 300000 the
  // shortfall is exactly 200000, so all the silver is taken and the level rises. With 299999 it is
  // 200001: nothing is taken and no text is shown.
  const Case cases[] = {{"500005", true, "5"}, {"300000", true, "0"}, {"299999", false, "299999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silver);
    Rebuild({{"Shop", R"({"shopLv":1,"releaseRefreshCnt":1})"}, {"Currency", Silver(c.silver)}});
    EXPECT_EQ(TheShop().UpgradeNoYingliang(), c.up);
    EXPECT_EQ(TheShop().GetShopLv(), c.up ? 2 : 1);
    EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), c.up ? 4 : 1);
    EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), mpz_class(c.left));
    const std::vector<std::string> tips = c.up ? std::vector<std::string>{"商店升级成功", "刷新次数+3"} : std::vector<std::string>{};
    EXPECT_EQ(toasts.toasts(), tips);
  }
}

TEST_F(ShopRules, APaidUpgradeNeedsTheSilverAndTheLastLevelGoesNoHigher) {
  Rebuild({{"Shop", R"({"shopLv":0})"}, {"Currency", Silver("299")}});
  EXPECT_FALSE(TheShop().CheckRed("upgrade"));
  EXPECT_FALSE(TheShop().Upgrade());
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"银两不够"}));
  Cur().AddValue(CurrencyEnum::YinLiang, mpz_class(1), true);
  EXPECT_TRUE(TheShop().CheckRed("upgrade"));
  EXPECT_FALSE(TheShop().CheckRed("other"));
  EXPECT_TRUE(TheShop().Upgrade());
  EXPECT_EQ(TheShop().GetShopLv(), 1);
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), 0);
  EXPECT_EQ(events.Count(CV_EventType::ShopUpgrade), 1u);
  // Level 5 is the last row of the level table, so no amount of silver helps: both ways to upgrade
  // refuse, and the red mark stays off.
  Rebuild({{"Shop", R"({"shopLv":5})"}, {"Currency", Silver("999999")}});
  EXPECT_FALSE(TheShop().Upgrade());
  EXPECT_FALSE(TheShop().UpgradeNoYingliang());
  EXPECT_FALSE(TheShop().CheckRed("upgrade"));
}

TEST_F(ShopRules, ReputationForThreeGuestLevelsRaisesAllThreeAndShowsOneText) {
  Rebuild({});
  // 65 pays 10, 20 and 30 in one go and leaves 5, as the fourth level needs 1000. The text and the
  // event come once, after the last level, and name the level reached.
  Cur().AddValue(CurrencyEnum::ShengWang, mpz_class(65), true);
  EXPECT_EQ(TheShop().GetGuiBinLv(), 3);
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::ShengWang), 5);  // 10 + 20 + 30 paid
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"贵宾等级提升至3级"}));
  EXPECT_EQ(events.Count(CV_EventType::GuiBinUpgrade), 1u);
  // Through the count add the check runs twice; the second finds too little.
  Cur().AddValue(2, 20, true);
  EXPECT_EQ(TheShop().GetGuiBinLv(), 3);
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::ShengWang), 25);
}

TEST_F(ShopRules, AnArtifactRaisesTheGuestLevelToItsStartOnlyUpwards) {
  // The start level works on two paths: at once when the artifact is added, here from 1 to 2, and
  // in the post-load check for one already owned. There a level of 3 is above the start of 2 and
  // stays.
  Rebuild({{"Shop", R"({"guibinLv":1})"}});
  PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).AddShenQi(3);
  EXPECT_EQ(TheShop().GetGuiBinLv(), 2);
  Rebuild({{"Shop", R"({"guibinLv":3})"}, {"ZhenWuDian", R"({"shenQiList":[3]})"}});
  TheShop().CtorLastCheck();
  EXPECT_EQ(TheShop().GetGuiBinLv(), 3);
}

// ---- adverts, pre-order, search, rebirth

TEST_F(ShopRules, AdvertRefreshesReachTheLimitAndTheCoolDownStartsOnlyWithRefreshesToSpare) {
  Rebuild({{"Shop", R"({"releaseRefreshCnt":8,"guibinLv":2})"}});
  EXPECT_EQ(TheShop().GetAdsAddRefreshCnt(), 3);
  TheShop().recoverTimer = 40;
  // 8 + 3 = 11 passes the limit of 10 and is not cut. The timer that had 40 seconds left is
  // stopped, since nothing is left to recover.
  TheShop().AddAdsRefreshCnt(3);
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), 11);
  EXPECT_EQ(TheShop().GetRecoverReleaseTime(), 0);
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"刷新次数+3"}));
  EXPECT_EQ(TheShop().SetAdsCDTime(), 300);
  CoreHooks::AddOnlineTime();
  EXPECT_EQ(TheShop().GetAdsCDTime(), 299);
  Rebuild({{"Shop", R"({"releaseRefreshCnt":3})"}});
  EXPECT_EQ(TheShop().SetAdsCDTime(), 0);
}

TEST_F(ShopRules, ThePreOrderListHoldsEachIdOnce) {
  Rebuild({});
  // Adding 18001 twice and removing it once must leave none, which would fail if the second add
  // had stored a copy. Removing 30011, which was not listed, changes nothing.
  TheShop().AddYuGouItem(18001);
  TheShop().AddYuGouItem(18001);
  TheShop().AddYuGouItem(18002);
  TheShop().SubYuGouItem(18001);
  TheShop().SubYuGouItem(30011);
  EXPECT_EQ(TheShop().GetYuGouList(), (std::vector<int32_t>{18002}));
  EXPECT_TRUE(TheShop().IsYuGouItem(18002));
  EXPECT_FALSE(TheShop().IsYuGouItem(18001));
}

TEST_F(ShopRules, TheSearchScoresThePoolsNamesBuiltOncePerProcess) {
  Rebuild({});
  // "铁" in "铁矿": every piece found, one edit in two units: 0.7 + 0.3 * 0.5.
  EXPECT_EQ(TheShop().Search("铁", 0.7f, 0.3f, 0.5f), (std::vector<int>{18001}));
  // The search returns item ids and looks through the whole pool: 30011 is found although a shop
  // at level 0 does not sell it yet.
  EXPECT_EQ(TheShop().Search("甲", 0.7f, 0.3f, 0.5f), (std::vector<int>{30011}));
  EXPECT_TRUE(TheShop().Search("剑", 0.7f, 0.3f, 0.5f).empty());
  auto names = [] {
    std::vector<std::string> out;
    for (const auto& e : HelperMgr::Get<ShopItemPoolHelper>().GetSearchIndexList()) out.push_back(e.TargetStr);
    return out;
  };
  const std::vector<std::string> expected{"铁矿", "木材", "孤本", "残页甲"};
  EXPECT_EQ(names(), expected);
  // A registry built again (ResetAllInit) lists every name once still.
  PlayerData::ResetAllInit();
  PlayerData::ResetAllInit();
  EXPECT_EQ(TheShop().Search("铁", 0.7f, 0.3f, 0.5f), (std::vector<int>{18001}));
  EXPECT_EQ(names(), expected);
}

TEST_F(ShopRules, ARebirthClearsTheShopAndTheMainScreenDrawsANewOffer) {
  Rebuild({{"Shop", R"({"shopLv":3,"guibinLv":2,"shopItems":[)" + Entry(0, 1001, true) +
                        R"(],"lockShopIndex":[0],"curCreateIndex":1,"yuGouItems":[18001]})"}});
  // Restart clears the offer, locks, levels and pre-orders but draws nothing: the offer stays
  // empty until OnRestart. The refreshes return to 5, the reward of the row for level 0.
  PlayerData::Instance().Restart();
  EXPECT_TRUE(TheShop().GetShopItems().empty());
  EXPECT_EQ(TheShop().GetShopLv(), 0);
  EXPECT_EQ(TheShop().GetGuiBinLv(), 0);
  EXPECT_EQ(TheShop().GetReleaseRefreshCnt(), 5);
  EXPECT_TRUE(TheShop()._Data.lockShopIndex.empty());
  EXPECT_TRUE(TheShop().GetYuGouList().empty());
  TheShop().OnRestart();
  EXPECT_EQ(TheShop().GetShopItems().size(), 6u);
  for (int id : Ids()) EXPECT_NE(id, 1004);  // not sold at level 0
}

TEST_F(ShopRules, ANewShopDrawsItsFirstOfferInThePostLoadCheck) {
  Rebuild({});
  // No Shop document was planted, which is what makes the shop new. The flag must be cleared with
  // the first draw, or a later check would replace the offer.
  EXPECT_TRUE(TheShop().isNew);
  TheShop().CtorLastCheck();
  EXPECT_FALSE(TheShop().isNew);
  EXPECT_EQ(TheShop().GetShopItems().size(), 6u);
  Flush();
  // Six entries took the indexes 0 to 5, so the stored counter stands at 6 and the next entry
  // cannot repeat an index after a reload.
  EXPECT_NE(fake().stored.at("Shop").find(R"("curCreateIndex":6)"), std::string::npos);
}

}  // namespace
