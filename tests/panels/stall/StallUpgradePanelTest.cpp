// The stall level-up panel: opened from a row, its title, gain and material cells, its size,
// and what a confirmed level-up does.
#include <gtest/gtest.h>

#include "panels/stall/MarketWorld.h"
#include "panels/stall/UIZiChanUpgradePanel.h"

namespace stall_test {
namespace {

class StallUpgradePanel : public MarketWorld {
 protected:
  // Opens the panel from the row of a stall planted open at a level.
  UIZiChanUpgradePanel* OpenFor(int stall, int lv) {
    OpenMarket();
    PlantStall(stall, lv);
    Enter();
    TapAndSettle(RowPath(stall) + "/SystemOpen/LvupBtn");
    engine::GameObject* g = Obj(kUpgradePanel);
    return g ? g->GetComponent<UIZiChanUpgradePanel>() : nullptr;
  }
  engine::Vec2 BgSize() { return Child(Obj(kUpgradePanel), "Bg")->rectTransform()->sizeDelta; }
};

TEST_F(StallUpgradePanel, TheRowOpensItForItsStallWithTheNameAndTheGainOfTheNextLevel) {
  UIZiChanUpgradePanel* panel = OpenFor(1, 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->fangshiid, 1);
  EXPECT_EQ(TextAt(Obj(kUpgradePanel), "Bg/TitleShow"), "升级客栈");
  EXPECT_EQ(TextAt(Obj(kUpgradePanel), "Bg/XiaoguoShow"), "产量<color=#459021ff> +20每秒</color>");
}

TEST_F(StallUpgradePanel, ThreeShownMaterialsKeepTheShortBackgroundAndFourOrFiveTheTallOne) {
  UIZiChanUpgradePanel* panel = OpenFor(1, 1);
  ASSERT_NE(panel, nullptr);
  struct Case {
    int stall, lv;
    int shown;
    engine::Vec2 size;
  };
  const Case cases[] = {
      {1, 1, 2, {700, 714}}, {1, 2, 3, {700, 714}}, {1, 3, 4, {700, 918}}, {1, 4, 5, {700, 918}},
      // A count without an id and an id without a count are neither shown nor counted.
      {2, 1, 2, {700, 714}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stall " + std::to_string(c.stall) + " level " + std::to_string(c.lv));
    PlantStall(c.stall, c.lv);
    panel->SetFangshiId(c.stall);
    EXPECT_EQ(panel->ShownCells(), c.shown);
    EXPECT_EQ(BgSize(), c.size);
  }
}

TEST_F(StallUpgradePanel, ALevelUpClosesThePanelAndAShortageKeepsItWithTheModulesToast) {
  OpenFor(1, 1);
  AddPieces(3001, 2);
  TapAndSettle(std::string(kUpgradePanel) + "/Bg/ConfirmBtn");
  EXPECT_EQ(toasts, std::vector<std::string>{"材料不够"});
  EXPECT_NE(Obj(kUpgradePanel), nullptr);
  EXPECT_EQ(stalls().GetLv(1), 1);

  toasts.clear();
  AddPieces(3002, 1);
  TapAndSettle(std::string(kUpgradePanel) + "/Bg/ConfirmBtn");
  EXPECT_EQ(stalls().GetLv(1), 2);
  EXPECT_EQ(Held(CurrencyEnum::YinLiang), 0);
  EXPECT_EQ(purse().GetValue(3001), 0);
  EXPECT_EQ(purse().GetValue(3002), 0);
  EXPECT_EQ(Obj(kUpgradePanel), nullptr);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{}) << "the backdrop went with the panel";
  // The row has followed the upgrade.
  EXPECT_EQ(TextAt(Obj(RowPath(1)), "SystemOpen/LvShow"), "LV.2");
}

}  // namespace
}  // namespace stall_test
