// The stall level-up panel: opened from a row, its title, gain and material cells, its size,
// and what a confirmed level-up does.
#include <gtest/gtest.h>

#include "panels/bag/UIBagUpgradeItem.h"
#include "panels/stall/MarketWorld.h"
#include "ui/UIItem.h"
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
  ASSERT_EQ(panel->itemArray.size(), 5u);
  AddPieces(3001, 1);
  struct Case {
    int stall, lv;
    // Per cell: the item shown and its count line, or 0 for a hidden cell.
    std::vector<std::pair<int, std::string>> cells;
    engine::Vec2 size;
  };
  const std::string none;
  const Case cases[] = {
      {1, 1, {{3001, "(<#A30000>1/2</color>)"}, {3002, "(<#A30000>0/1</color>)"}, {0, none}, {0, none}, {0, none}},
       {700, 714}},
      {1, 2, {{3001, "(<#5D9343>1/1</color>)"}, {3002, "(<#A30000>0/1</color>)"}, {3003, "(<#A30000>0/1</color>)"}, {0, none},
              {0, none}},
       {700, 714}},
      {1, 3, {{3001, "(<#5D9343>1/1</color>)"}, {3002, "(<#A30000>0/1</color>)"}, {3003, "(<#A30000>0/1</color>)"},
              {3004, "(<#A30000>0/1</color>)"}, {0, none}},
       {700, 918}},
      {1, 4, {{3001, "(<#5D9343>1/1</color>)"}, {3002, "(<#A30000>0/1</color>)"}, {3003, "(<#A30000>0/1</color>)"},
              {3004, "(<#A30000>0/1</color>)"}, {3005, "(<#A30000>0/1</color>)"}},
       {700, 918}},
      // A count without an id (column 2) and an id without a count (column 4) are neither shown
      // nor counted.
      {2, 1, {{3001, "(<#5D9343>1/1</color>)"}, {0, none}, {3002, "(<#A30000>0/1</color>)"}, {0, none}, {0, none}},
       {700, 714}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stall " + std::to_string(c.stall) + " level " + std::to_string(c.lv));
    PlantStall(c.stall, c.lv);
    panel->SetFangshiId(c.stall);
    int shown = 0;
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE("cell " + std::to_string(i + 1));
      UIBagUpgradeItem* cell = panel->itemArray[i].get();
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->gameObject()->activeSelf(), c.cells[i].first != 0);
      if (c.cells[i].first == 0) continue;
      ++shown;
      EXPECT_EQ(cell->item->Id(), c.cells[i].first);
      EXPECT_EQ(cell->txtNum->text(), c.cells[i].second);
    }
    EXPECT_EQ(panel->ShownCells(), shown);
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
