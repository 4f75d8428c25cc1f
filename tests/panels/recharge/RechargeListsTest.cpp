// The recharge panel's two lists: groups of three rows built one per 0.01 s of game time, the
// tab the ingot button opens on, and tab switches that rebuild the list without a stray group.
#include "../privilege/PrivilegeWorld.h"

#include "panels/recharge/UIChongZhiPanel.h"
#include "core/UIOpenPanelMgr.h"
#include "ui/TapGroup.h"

namespace privilege_test {
namespace {

class RechargeLists : public PrivilegeWorld {};

TEST_F(RechargeLists, ListsAreGroupsOfThreeRowsOfTheTableInOrder) {
  struct Case {
    const char* what;
    int tab;
    size_t tiers;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {"eight goods", 1, 7, {3, 3, 2}},
      {"seven tiers", 0, 7, {3, 3, 1}},
      {"six tiers", 0, 6, {3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeepRows("chong_zhi_dang_cf.json", c.tiers);
    fake().neiGou = true;
    Enter();
    EXPECT_TRUE(Shown(kTeQuanBtn)) << "the privilege button shows in pay mode";
    UIChongZhiPanel* panel = OpenRecharge();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(std::string(kRecharge) + "/animaNode/BG/tapGroup/Tab0"));
    panel->tapGroup->ChangeTapToIndex(c.tab);
    Frames(10);
    EXPECT_EQ(RowsPerGroup(), c.rows);
    // Each group holds the next three table rows.
    for (size_t g = 0; g < c.rows.size(); ++g) EXPECT_EQ(Groups()[g]->name(), "Group" + std::to_string(g));
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    Frames(2);
  }
}

TEST_F(RechargeLists, TheIngotButtonOpensOnTheShopAndTheListGrowsOneGroupAFrameAtMost) {
  Enter();
  ASSERT_TRUE(h.Tap(kYuanbaoBtn));
  std::vector<size_t> seen;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    seen.push_back(Groups().size());
  }
  auto* panel = Comp<UIChongZhiPanel>(kRecharge);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->tapGroup->Index(), 1);
  EXPECT_EQ(panel->showGroupIndex, 1);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1] + 1) << "frame " << i;
  EXPECT_EQ(seen.back(), 3u);
  EXPECT_EQ(TextOf(ShopRow(0) + "/txtName"), "商品1");
  EXPECT_EQ(TextOf(ShopRow(7) + "/txtName"), "商品8");
}

TEST_F(RechargeLists, ASwitchAtOnceToAListOfOneGroupLeavesNoStrayGroup) {
  KeepRows("chong_zhi_dang_cf.json", 3);
  fake().neiGou = true;
  Enter();
  ASSERT_TRUE(h.Tap(kYuanbaoBtn));
  // The shop's first group is built and its timer armed for the second.
  Frames(3);
  auto* panel = Comp<UIChongZhiPanel>(kRecharge);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Groups().size(), 1u);
  ASSERT_TRUE(panel->Loading());
  panel->tapGroup->ChangeTapToIndex(0);
  Frames(10);
  EXPECT_EQ(RowsPerGroup(), (std::vector<int>{3}));
  // And back: the shop's list again in full.
  panel->tapGroup->ChangeTapToIndex(1);
  panel->tapGroup->ChangeTapToIndex(0);
  panel->tapGroup->ChangeTapToIndex(1);
  Frames(10);
  EXPECT_EQ(RowsPerGroup(), (std::vector<int>{3, 3, 2}));
}

TEST_F(RechargeLists, WithPayModeOffTheRechargeTabTheTiersAndThePrivilegeButtonAreHidden) {
  Enter();
  EXPECT_FALSE(Shown(kTeQuanBtn));
  EXPECT_TRUE(Shown(kYuanbaoBtn));
  UIChongZhiPanel* panel = OpenRecharge();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(std::string(kRecharge) + "/animaNode/BG/tapGroup/Tab0"));
  EXPECT_TRUE(Shown(std::string(kRecharge) + "/animaNode/BG/tapGroup/Tab1"));
  panel->tapGroup->ChangeTapToIndex(0);
  Frames(10);
  ASSERT_EQ(Groups().size(), 3u);
  EXPECT_EQ(RowsPerGroup(), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace privilege_test
