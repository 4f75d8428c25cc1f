// The level-up panel the privilege module opens after a rise: old and new levels, each
// privilege of the new level beside its old value, and the claim that closes it.
#include "PrivilegeWorld.h"

#include <ostream>

#include "core/UIOpenPanelMgr.h"
#include "panels/privilege/UITeQuanUpgradePanel.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "ui/DelayDelete.h"
#include "ui/UIItem.h"

namespace privilege_test {
namespace {

const std::string kBG = std::string(kUpgrade) + "/animaNode/BG";

class UpgradePanel : public PrivilegeWorld {
 protected:
  // A rise from `from` with enough experience for `to`, as a purchase would bring it.
  UITeQuanUpgradePanel* RiseTo(int from, int to) {
    PlantPrivilege(from, {});
    int64_t need = 0;
    for (int lv = from + 1; lv <= to; ++lv) need += 100 * lv;
    purse().AddValue(static_cast<int>(CurrencyEnum::TeQuanEXP), need, true);
    Frames(30);
    return Comp<UITeQuanUpgradePanel>(kUpgrade);
  }
  struct Row {
    std::string additive, newAdditive;
    bool arrow, newFlag;
    bool operator==(const Row&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Row& r) {
      return o << "{" << r.additive << " | " << r.newAdditive << " | arrow " << r.arrow << " | new " << r.newFlag << "}";
    }
  };
  std::vector<Row> Rows(UITeQuanUpgradePanel* p) {
    std::vector<Row> out;
    for (auto& row : p->additiveList) {
      if (!row.IsLive() || !row->activeSelf()) continue;
      auto text = [&](const char* child) { return row->transform()->Find(child)->gameObject()->GetComponent<engine::Text>()->text(); };
      auto on = [&](const char* child) { return row->transform()->Find(child)->gameObject()->activeInHierarchy(); };
      out.push_back({text("txtAdditive"), text("txtNewAdditive"), on("Image"), on("xing/newFlag")});
    }
    return out;
  }
};

TEST_F(UpgradePanel, ARiseFromTwoToFourShowsOldAndNewValuesSideBySide) {
  Enter();
  UITeQuanUpgradePanel* p = RiseTo(2, 4);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(privilege().GetTeQuanLv(), 4);
  EXPECT_EQ(TextOf(kBG + "/Lv/txtOldLv"), "2");
  EXPECT_EQ(TextOf(kBG + "/Lv/txtNewLv"), "4");
  EXPECT_EQ(TextOf(kBG + "/teQuanDetail/TitleLv/bg/txtLv"), "等级4");
  EXPECT_EQ(TextOf(kBG + "/teQuanDetail/TitlePackage/bg/txtLv"), "礼包4");
  const std::vector<Row> expected = {
      {"类1<#19BD44>+10</color>", "", false, false},    // unchanged
      {"类2+5", "<#19BD44>+8</color>", true, false},     // changed: the old value, then the new in green
      {"类3<#19BD44>+2万</color>", "", false, false},   // unchanged, in myriad units
      {"类4<#19BD44>+3%</color>", "", false, true},      // new at level 4
  };
  EXPECT_EQ(Rows(p), expected);
  std::vector<std::pair<int, int64_t>> cells;
  for (auto& cell : p->packageItemList)
    if (cell->gameObject()->activeSelf()) cells.emplace_back(cell->Id(), cell->Cnt());
  EXPECT_EQ(cells, (std::vector<std::pair<int, int64_t>>{{12, 200}, {40201, 1}}));
}

TEST_F(UpgradePanel, FromLevelZeroEveryPrivilegeIsNew) {
  Enter();
  UITeQuanUpgradePanel* p = RiseTo(0, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(TextOf(kBG + "/Lv/txtOldLv"), "0");
  const std::vector<Row> expected = {{"类1<#19BD44>+5</color>", "", false, true}, {"类2<#19BD44>+5</color>", "", false, true}};
  EXPECT_EQ(Rows(p), expected);
  // A second Init on the same panel clears what the first showed.
  p->Init(0);
  EXPECT_EQ(Rows(p), expected);
}

TEST_F(UpgradePanel, TheClaimOfTheCurrentLevelPaysAndClosesThePanel) {
  Enter();
  UITeQuanUpgradePanel* p = RiseTo(0, 1);
  ASSERT_NE(p, nullptr);
  // The refresh the panel raises once the package is recorded (the payout raises its own before).
  int afterClaim = 0;
  Listen(CV_EventType::FlushRed, [&] { afterClaim += privilege().IsAlreadyGetPackage(1) ? 1 : 0; });
  ASSERT_TRUE(h.Tap(kBG + "/btnGet"));
  EXPECT_TRUE(privilege().IsAlreadyGetPackage(1));
  EXPECT_EQ(Ingots(), 50);
  EXPECT_EQ(purse().GetValue(40201), 2);
  EXPECT_EQ(afterClaim, 1);
  EXPECT_TRUE(p->GetComponent<DelayDelete>()->enabled());
  Frames(40);
  EXPECT_FALSE(Shown(kUpgrade));
}

TEST_F(UpgradePanel, ItReplacesTheShopOverTheSameBackdrop) {
  Enter();
  SetIngots(300);
  EXPECT_TRUE(h.Tap(kYuanbaoBtn));
  Frames(10);
  ASSERT_TRUE(Shown(kRecharge));
  // Goods 4: 200 privilege experience for 150 ingots, enough for level 1.
  ASSERT_TRUE(h.Tap(ShopRow(3)));
  Frames(30);
  EXPECT_FALSE(Shown(kRecharge));
  ASSERT_TRUE(Shown(kUpgrade));
  EXPECT_EQ(TextOf(kBG + "/Lv/txtOldLv"), "0");
  EXPECT_EQ(TextOf(kBG + "/Lv/txtNewLv"), "1");
  EXPECT_EQ(Ingots(), 150);
  EXPECT_TRUE(Shown("Canvas/OpenPanelMgr/UIGrabPassPanel"));
}

}  // namespace
}  // namespace privilege_test
