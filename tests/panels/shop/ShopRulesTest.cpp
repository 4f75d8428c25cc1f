// The shop panels' arithmetic and matching, case by case.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data/Shop.h"
#include "panels/shop/ShopRules.h"

namespace {

TEST(ShopRules, TheListedDiscountRoundsAtTheTenthWhileTheChargeTruncatesTheFixedPointProduct) {
  struct Case {
    int64_t price;
    float zk;
    int64_t listed, charged;
  };
  // Only 7 x 0.85 tells the two prices apart. The list takes ten times the product, 59.5, rounds
  // it to 60 and drops the last digit for 6; the charge cuts 5.95 to 5.
  const Case cases[] = {
      {999, 0.85f, 849, 849},  // x = 8491.5: rounds to 8492, a tenth truncated is 849
      {7, 0.85f, 6, 5},        // 5.95: the list rounds to 6.0, the charge keeps 5
      {100, 0.8f, 80, 80},
      {13, 0.85f, 11, 11},     // x = 110.5: the half goes to the even 110
      {19, 0.95f, 18, 18},     // x = 180.5: to 180
      {200, 1.0f, 200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " x " + std::to_string(c.zk));
    EXPECT_EQ(shop_rules::ListedDiscountPrice(c.price, c.zk), c.listed);
    EXPECT_EQ(shop_rules::ChargedPrice(c.price, c.zk), c.charged);
  }
  // No discount at all below 0: the pool price.
  EXPECT_EQ(shop_rules::ChargedPrice(999, 0), 999);
  EXPECT_EQ(shop_rules::ChargedPrice(999, -1), 999);
}

TEST(ShopRules, TheDiscountShowsOnlyWithTheFeatureOpenAndAFactorStrictlyBetweenZeroAndOne) {
  struct Case {
    bool open;
    float zk;
    bool shown;
  };
  // Only the first row shows a discount, and each of the others breaks a single condition: the
  // closed feature, or a factor at or beyond one of the two bounds. Both 0 and 1 are excluded.
  const Case cases[] = {{true, 0.85f, true}, {false, 0.85f, false}, {true, 1.0f, false},
                        {true, 0.0f, false}, {true, -0.2f, false},  {true, 1.2f, false}};
  for (const Case& c : cases) EXPECT_EQ(shop_rules::ShowsDiscount(c.open, c.zk), c.shown) << c.open << " " << c.zk;
}

TEST(ShopRules, TheCooldownShowsMinutesAndSecondsOfTheHourAndDropsTheHours) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  // 3725 s is 1 h 2 min 5 s and reads 02:05, the same text as 125 s would give. A negative time is
  // held at 00:00.
  const Case cases[] = {{0, "00:00"}, {59, "00:59"}, {300, "05:00"}, {3599, "59:59"}, {3725, "02:05"}, {-4, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(shop_rules::CooldownText(c.seconds), c.text) << c.seconds;
}

TEST(ShopRules, TheGuestBarFillsByTheShareOfTheNeedAndANeedOfZeroOrLessIsAFullBar) {
  struct Case {
    double sw, need;
    float width;
  };
  // The width is the share of the need times 297, so 75 of 150 gives 0.5 x 297 = 148.5. Shares
  // below 0 and above 1 are clamped to the ends, and a need of 0 or less must be caught before the
  // division.
  const Case cases[] = {{75, 150, 148.5f}, {0, 150, 0}, {150, 150, 297}, {5000, 150, 297},
                        {-10, 150, 0},     {10, 0, 297}, {10, -5, 297}};
  for (const Case& c : cases) EXPECT_EQ(shop_rules::GuestBarWidth(c.sw, c.need, 297), c.width) << c.sw << "/" << c.need;
}

TEST(ShopRules, ThePreOrderButtonNeedsAClearedRunOrLevelTen) {
  struct Case {
    int32_t passLvCnt, curLevel;
    bool shown;
  };
  // Either condition is enough: one cleared run at level 1, or level 10 without any. Level 9
  // without a run marks the edge.
  const Case cases[] = {{0, 1, false}, {0, 9, false}, {0, 10, true}, {1, 1, true}, {3, 40, true}};
  for (const Case& c : cases) EXPECT_EQ(shop_rules::ShowsPreOrder(c.passLvCnt, c.curLevel), c.shown) << c.passLvCnt << " " << c.curLevel;
}

TEST(ShopRules, TheInputLosesLeadingAndTrailingSpacesAsciiAndFullWidth) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The escaped bytes are the full-width space, three bytes in UTF-8, which must be removed as a
  // unit. Spaces inside the text stay, as in the sixth row.
  const Case cases[] = {{"  剑 ", "剑"}, {"\xE3\x80\x80剑法\xE3\x80\x80", "剑法"}, {"   ", ""}, {"\t\n", ""},
                        {"\xE3\x80\x80 \xE3\x80\x80", ""}, {"流 云", "流 云"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(shop_rules::TrimInput(c.in), c.out) << c.in;
}

TEST(ShopRules, FoundGoodsAreUnlockedPreOrderedOnesLastToFirstEachPoolIdOnce) {
  // The index is an entry's place in the offer and is what a lock refers to; the id is its pool
  // id. Two entries may share a pool id and still be locked separately.
  auto entry = [](int index, int id) {
    auto e = std::make_shared<ShopItemData>();
    e->index = index;
    e->id = id;
    return e;
  };
  // Pool id -> item: 1001 -> 18001, 1002 -> 18002, 1003 -> 30010.
  auto itemOf = [](int id) { return id == 1001 ? 18001 : id == 1002 ? 18002 : id == 1003 ? 30010 : 0; };
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<ShopItemData>> offer;
    std::vector<int32_t> preOrdered;
    std::set<int32_t> locked;
    std::vector<int> found;
  };
  // The marks are item ids, the offer and the result pool ids. The order comes from the offer read
  // backwards, not from the marks: 1001, 1003, 1002 gives 1002, 1003, 1001. In the twin case only
  // index 2 is locked, so 1001 is still found through index 1. In the last row pool id 0 maps to
  // item 0, which is among the marks, and must still not match.
  const Case cases[] = {
      {"one pre-ordered good", {entry(1, 1001), entry(2, 1002)}, {18002}, {}, {1002}},
      {"last to first", {entry(1, 1001), entry(2, 1003), entry(3, 1002)}, {18001, 18002, 30010}, {}, {1002, 1003, 1001}},
      {"offered twice, listed once", {entry(1, 1001), entry(2, 1001)}, {18001}, {}, {1001}},
      {"the only one is locked", {entry(1, 1001), entry(2, 1002)}, {18001}, {1}, {}},
      {"a locked twin leaves the unlocked one", {entry(1, 1001), entry(2, 1001)}, {18001}, {2}, {1001}},
      {"nothing pre-ordered on offer", {entry(1, 1001)}, {30010}, {}, {}},
      {"a broken entry matches nothing", {entry(1, 0)}, {0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lock test is asked with the entry's index; asked with a pool id such as 1001, the two
    // locked cases would find nothing locked.
    EXPECT_EQ(shop_rules::FoundPreOrdered(c.offer, c.preOrdered, [&](int32_t i) { return c.locked.count(i) > 0; }, itemOf),
              c.found);
  }
}

}  // namespace
