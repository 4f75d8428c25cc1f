// The bag's rules on the item fixture tables (levels of capacity 50, 60, 70 and 80; level 2
// costs 1000 silver and names the ore twice, 2 then 3; level 3 costs 2000 silver and 1 wood).
#include <gtest/gtest.h>

#include "data/Bag.h"
#include "data/Shop.h"
#include "data/Xianzhi.h"
#include "support/data/ItemsFixture.h"

namespace {
using E = CV_EventType;

// Tests reach the bag through the registry, and mostly set its fields and the currency directly,
// then check the level, the toasts, the events and the saved documents.
class BagRules : public testing_support::ItemsFixture {
 protected:
  // The documents are planted before Build so that the modules can load them. The flush and the
  // clearing come last, so that what a test finds saved, raised or toasted is its own doing.
  BagRules() {
    PlantGoldens();
    Build().CtorLastCheck();
    Flush();
    events.Clear();
    // A fresh player's post-load pass toasts the martial art it makes active.
    toasts.Clear();
  }
  // Looked up on each call, because ResetAllInit replaces the modules and a kept reference would
  // not survive it.
  Bag& TheBag() { return PlayerData::GetDataForId<Bag>(DataEnum::Bag); }
  // Adds to the purse; it does not set it.
  void Silver(int n) { Cur().AddValue(CurrencyEnum::YinLiang, mpz_class(n), false); }
};

TEST_F(BagRules, AnUpgradeThatCannotBePaidChangesNothing) {
  struct Case {
    int silver, ore;
    const char* toast;
  };
  // 999 is one below the silver price and 2 is one below the ore count, while the other amount in
  // each row is exactly the price, so each toast has a single cause.
  const Case cases[] = {{999, 3, "银两不足"}, {1000, 2, "材料不足"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.toast);
    PlayerData::ResetAllInit().CtorLastCheck();
    Silver(k.silver);
    Cur().AddValue(18001, k.ore, false);
    // Writes out what the seeding changed, so that the two SavedAndFlush checks at the end speak
    // for the refused upgrade alone.
    Flush();
    events.Clear();
    toasts.Clear();
    EXPECT_FALSE(TheBag().Upgrade());
    EXPECT_EQ(toasts.toasts(), std::vector<std::string>{k.toast});
    EXPECT_EQ(TheBag().GetBagLv(), 1);
    EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), k.silver);
    EXPECT_EQ(Cur().GetValue(18001), k.ore);
    EXPECT_TRUE(events.events().empty());
    EXPECT_FALSE(SavedAndFlush(DataEnum::Bag));
    EXPECT_FALSE(SavedAndFlush(DataEnum::Currency));
  }
}

TEST_F(BagRules, AnUpgradePaysAMaterialNamedTwiceOnceWithTheLaterCount) {
  Silver(1500);
  Cur().AddValue(18001, 5, false);
  auto& counters = PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi);
  // Read beforehand because the planted document may already hold a count; the test checks the
  // difference.
  const int upgradesBefore = counters.GetXianzhiValue(XianZhiEnum::UpgradeBagCnt);
  events.Clear();
  ASSERT_TRUE(TheBag().Upgrade());
  EXPECT_EQ(TheBag().GetBagLv(), 2);
  EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), 500);
  // The later count replaces the earlier one: 5 - 3 leaves 2, where paying both entries would
  // leave 5 - 2 - 3 = 0.
  EXPECT_EQ(Cur().GetValue(18001), 2);
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"背包容量+10"});
  EXPECT_EQ(counters.GetXianzhiValue(XianZhiEnum::UpgradeBagCnt), upgradesBefore + 1);
  EXPECT_EQ(TakeEvents({E::BagUpgrade}), std::vector<E>{E::BagUpgrade});
  EXPECT_TRUE(SavedAndFlush(DataEnum::Bag));
  EXPECT_EQ(fake().stored.at("Bag"), R"({"bagLv":2})");
  // Level 2 holds 60, the 10 more than level 1 that the toast announced.
  EXPECT_EQ(TheBag().GetBagCapacity(), 60);
  // The last level answers false without a word.
  TheBag()._Data.bagLv = 4;
  toasts.Clear();
  // With this much silver the refusal cannot come from the price, and the empty toast list
  // confirms that no shortage was reported.
  Silver(100000);
  EXPECT_FALSE(TheBag().Upgrade());
  EXPECT_TRUE(toasts.toasts().empty());
}

// The level rises when three things hold: the bag is at level 1, the shop is at level 6 or more,
// and the pieces exceed 50 + 7. It then jumps straight to the first level that holds them: 75
// pieces pass over 60 and 70 and need the 80 of level 4.
TEST_F(BagRules, TheCatchUpRaisesOnlyALevelOneBagFarOverItsCapacityFromShopLevelSix) {
  struct Case {
    int pieces, shopLv, bagLv;
    int expected;
  };
  const Case cases[] = {
      {58, 6, 1, 2},  // GetBaoDiBagLv(58): the first level holding 58
      {57, 6, 1, 1},  // 50 + 7 still covers it
      {58, 5, 1, 1},
      {75, 7, 1, 4},
      {75, 6, 3, 3},  // a level above 1 is never changed
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.pieces) + " pieces, shop " + std::to_string(k.shopLv));
    // Storage is emptied and planted again before the reset, or the pieces of the previous case
    // would be loaded and added to these.
    fake().stored.clear();
    PlantGoldens();
    PlayerData::ResetAllInit().CtorLastCheck();
    Cur().AddValue(18001, k.pieces, true);
    PlayerData::GetDataForId<Shop>(DataEnum::Shop)._Data.shopLv = k.shopLv;
    TheBag()._Data.bagLv = k.bagLv;
    Flush();
    // The pass already ran once on the planted documents; this second run sees the case's pieces
    // and levels. The flush before it keeps the seeding out of the save check.
    TheBag().CtorLastCheck();
    EXPECT_EQ(TheBag().GetBagLv(), k.expected);
    // A pass that leaves the level alone must not save the bag either.
    EXPECT_EQ(SavedAndFlush(DataEnum::Bag), k.expected != k.bagLv);
  }
}

TEST_F(BagRules, OneMorePieceFitsUntilTheCapacityIsReached) {
  Cur().AddValue(18001, 49, true);
  EXPECT_TRUE(TheBag().CheckCapacityValid());
  // Pieces of different items are summed: 49 + 1 makes 50, and a bag at exactly its capacity has
  // no room for one more.
  Cur().AddValue(40001, 1, true);
  EXPECT_FALSE(TheBag().CheckCapacityValid());
  // Currencies take no room.
  Cur().SubValue(18001, 1, true);
  // The bag is back at 49 pieces; if silver counted, these 5 would bring it to 54 and the check
  // would fail.
  Cur().AddValue(CurrencyEnum::YinLiang, mpz_class(5), true);
  EXPECT_TRUE(TheBag().CheckCapacityValid());
}

TEST_F(BagRules, EachRedDotKeyAnswersForItsOwnPieces) {
  // The module is built anew for every key: the steps look it up each time.
  Currency& c = Cur();
  // AddValue answers the index of the item it added. The keys made of a number, and
  // GetItemWithIndex, use this index and not the config id.
  const int32_t manual = c.AddValue(30011, 1, true);
  const int32_t otherManual = c.AddValue(30020, 1, true);
  const int32_t equip = c.AddValue(40001, 1, true);
  c.AddValue(18001, 2, true);
  // Newly added items may count as new, which would light the tab keys before any step has marked
  // one.
  for (const auto& r : c.GetAllItems()) r->isNew = false;
  // The combine answer is worked out from the holdings and has to be marked stale after they
  // change; the steps below that add the second manual do the same.
  TheBag().SetCombineDirty();
  struct Case {
    std::string type;
    std::function<void()> setUp;
    bool red;
  };
  // Captures the index and not the item, since the item is replaced with its module after each
  // case. The index stays good because the same document is loaded again.
  auto markNew = [this](int32_t index) { return [this, index] { Cur().GetItemWithIndex(index)->isNew = true; }; };
  const std::vector<Case> cases = {
      {"dianJi", [] {}, false},
      {"dianJi_tab", markNew(manual), true},
      {"equip", markNew(manual), false},
      {"equip", markNew(equip), true},
      {"qiWu", markNew(equip), false},
      {"qiWu", [this] { Cur().AddValue(50001, 1, false); }, true},
      {"material", markNew(manual), false},
      {"material", [this] { Cur().AddValue(18002, 1, false); }, true},
      {"allNew", [] {}, false},
      {"allNew", markNew(equip), true},
      {"upgrade", [this] { Cur().AddValue(CurrencyEnum::YinLiang, mpz_class(1000), false); }, false},  // ore 2 of 3
      {"upgrade", [this] {
         Cur().AddValue(CurrencyEnum::YinLiang, mpz_class(1000), false);
         // With the 2 pieces held from the start this makes 3, the count the upgrade asks for, so
         // silver and ore are both met.
         Cur().AddValue(18001, 1, false);
       }, true},
      // The recipe wants 30011 and 30012: incomplete until the second manual comes.
      {"allCombine", [] {}, false},
      {"itemCombine_" + std::to_string(manual), [] {}, false},
      {"allCombine", [this] { Cur().AddValue(30012, 1, false); TheBag().SetCombineDirty(); }, true},
      {"itemCombine_" + std::to_string(manual), [this] { Cur().AddValue(30012, 1, false); TheBag().SetCombineDirty(); }, true},
      {std::to_string(manual), [this] { Cur().AddValue(30012, 1, false); TheBag().SetCombineDirty(); }, true},
      {std::to_string(otherManual), [this] { Cur().AddValue(30012, 1, false); TheBag().SetCombineDirty(); }, false},
      {"itemCombine_" + std::to_string(equip), [this] { Cur().AddValue(30012, 1, false); TheBag().SetCombineDirty(); }, false},
      {"", [] {}, false},
  };
  // Taken before the first case, while c still refers to a live module; the resets in the loop
  // replace it.
  const std::string base = c.DocumentText();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    k.setUp();
    EXPECT_EQ(TheBag().CheckRed(k.type), k.red);
    // Back to the plain holdings for the next key.
    Flush();
    // Stored after the flush, which would otherwise write this case's holdings over it, and before
    // the reset, which loads it.
    fake().stored["Currency"] = base;
    PlayerData::ResetAllInit().CtorLastCheck();
  }
  // The text after "itemCombine_" must be a number; one that is not throws, while the empty key
  // above simply answers false.
  EXPECT_THROW(TheBag().CheckRed("itemCombine_x"), std::invalid_argument);
}

TEST_F(BagRules, LookingAtTheBagSavesAndRefreshesItsDots) {
  // An empty key does nothing at all. A named one raises FlushRed and saves the bag even though
  // its own answer is false.
  EXPECT_FALSE(TheBag().RunRed(""));
  EXPECT_TRUE(events.events().empty());
  EXPECT_FALSE(SavedAndFlush(DataEnum::Bag));
  EXPECT_FALSE(TheBag().RunRed("equip"));
  EXPECT_EQ(TakeEvents({E::FlushRed}), std::vector<E>{E::FlushRed});
  EXPECT_TRUE(SavedAndFlush(DataEnum::Bag));
  TheBag()._Data.bagLv = 3;
  // Puts the level back to 1 whatever it was, and saves it.
  TheBag().GM_ResetBagLv();
  EXPECT_EQ(TheBag().GetBagLv(), 1);
  EXPECT_TRUE(SavedAndFlush(DataEnum::Bag));
}

}  // namespace
