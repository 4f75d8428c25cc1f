// The bag actions: sell, strengthen, wear, combine, learn, exchange, use and the bag upgrade.
#include <gtest/gtest.h>

#include <algorithm>

#include "BagWorld.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Bag.h"
#include "data/Shop.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "panels/bag/UIBagItem.h"
#include "panels/bag/UIBagPanel.h"
#include "panels/bag/UIBagSellPanel.h"
#include "panels/bag/UIBagUpgradeItem.h"
#include "panels/bag/UIBagUpgradePanel.h"
#include "ui/UIItem.h"

namespace bag_test {
namespace {

// Fills the bag, opens the page on a tab, calls a button's handler and then checks the player
// data, the toasts and the rebuilt cells together. Pieces are followed by their bag index, because
// several copies can share one item id. Cells list the newest piece first and the first cell is
// selected on opening, which the tests rely on when they add pieces in a certain order. Random
// draws are scripted just before an action and cleared just after it. Tests that loop over cases
// reset the player data and destroy the page between them.
constexpr const char* kSell = "Canvas/OpenPanelMgr/UIBagSellPanel";
constexpr const char* kUpgrade = "Canvas/OpenPanelMgr/UIBagUpgradePanel";

// Adds access to the shop, the learnt arts and the artifact hall, plus helpers that drive the sell
// dialog and compare pieces by index.
class BagActions : public BagWorld {
 protected:
  // The sell button needs mission progress, so every test starts well past that point.
  // ResetInstance() drops the setting, and a looped test that sells has to set it again.
  BagActions() { SetMission(10); }
  static Shop& shop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }
  static WuXue& arts() { return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue); }
  static ZhenWuDian& hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
  // The shop ids of the shop's entries, in order.
  static std::vector<int> ShopIds() {
    std::vector<int> out;
    for (auto& e : shop()._Data.shopItems) out.push_back(e->id);
    return out;
  }
  // Sells the selected cell through the dialog; the dialog's price text.
  std::string SellSelected() {
    Page()->OnSellClick();
    // The dialog is looked up only after these frames, so that it has had time to open.
    h.Step(kFrame, 10);
    auto* dialog = Comp<UIBagSellPanel>(kSell);
    if (!dialog) return "(no dialog)";
    // The price is copied before confirming, because the dialog closes on confirm and its text
    // must not be read afterwards.
    const std::string price = dialog->txtPrice->text();
    dialog->OnConfirmClick();
    h.Step(kFrame, 3);
    return price;
  }
  // CellIds() cannot tell two copies of one item apart; the indexes can.
  static std::vector<int> Indexes(const std::vector<UIBagItem*>& cells) {
    std::vector<int> out;
    for (auto* c : cells) out.push_back(c->Index);
    return out;
  }
  bool Toasted(const std::string& text) const {
    // Searches every toast so far, for actions that raise more than one; tests about the last
    // message use back() instead.
    return std::find(toasts->toasts().begin(), toasts->toasts().end(), text) != toasts->toasts().end();
  }
  static bool Holds(int index) { return purse().GetItemWithIndex(index) != nullptr; }
};

TEST_F(BagActions, SellingTheWornWeaponTakesItOffPaysAndPutsItOnSale) {
  SetSilver(100);
  AddPiece(40002);
  // Added last, so it is the first cell and already selected when the page opens.
  const int sword = AddPiece(40001);
  equipment().EquipWeapon(sword);
  OpenPage(1);
  ASSERT_EQ(Selected()->Index, sword);
  // Taken before the sale so that the size check proves the last shop entry is the new one.
  const size_t before = shop()._Data.shopItems.size();
  EXPECT_EQ(SellSelected(), "1200");
  EXPECT_EQ(Comp<UIBagSellPanel>(kSell), nullptr) << "the dialog closes";
  EXPECT_NE(equipment().GetEquipWeaponIndex(), sword);
  // 100 held plus the 1200 shown in the dialog.
  EXPECT_EQ(Silver(), 1300);
  EXPECT_FALSE(Holds(sword));
  ASSERT_EQ(shop()._Data.shopItems.size(), before + 1);
  // The shop entry has its own id, 1002, which is not the item id 40001.
  EXPECT_EQ(shop()._Data.shopItems.back()->id, 1002);
  ASSERT_FALSE(toasts->toasts().empty());
  EXPECT_EQ(toasts->toasts().back(), "银两+1200<ShowImg>1");
  EXPECT_EQ(CellIds(), (std::vector<int>{40002}));
  EXPECT_EQ(Selected()->ConfigId, 40002);
  // The page's own reference to the worn weapon's cell has to be dropped too, not just the
  // equipment slot.
  EXPECT_EQ(Page()->wearWeaponItem.get(), nullptr);
}

TEST_F(BagActions, SellingTheWornArmourTakesItOff) {
  const int armour = AddPiece(41001);
  equipment().EquipHuJia(armour);
  OpenPage(1);
  SellSelected();
  // Armour has a slot of its own, so its removal on sale is checked apart from the weapon's.
  EXPECT_NE(equipment().GetEquipHuJiaIndex(), armour);
  EXPECT_FALSE(Holds(armour));
  EXPECT_EQ(shop()._Data.shopItems.back()->id, 1004);
}

TEST_F(BagActions, AfterARemovalTheNeighbourIsSelected) {
  struct Case {
    int cells;
    int sold;      // list position sold
    int selected;  // position, in the list before the sale, of the cell selected after it; -1: none
  };
  // The cell after the sold one is selected: selling 2 of 0..4 selects old position 3, now at 2.
  // Selling the last, 4, wraps round to 0, and selling the only piece selects nothing.
  const Case cases[] = {{5, 2, 3}, {5, 4, 0}, {5, 0, 1}, {1, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sold) + " of " + std::to_string(c.cells));
    PlayerData::ResetInstance();
    PlayerData::Instance().CtorLastCheck();
    // Progress went with the reset above, and selling depends on it.
    SetMission(10);
    // All copies share one id, so only their indexes show whether the right piece left.
    for (int i = 0; i < c.cells; ++i) AddPiece(18001);
    OpenPage(2);
    const std::vector<int> before = Indexes(Cells());
    ASSERT_EQ(static_cast<int>(before.size()), c.cells);
    TapCell(c.sold);
    SellSelected();
    std::vector<int> after = before;
    // The expected list is the old one minus the sold position: the others must keep their order.
    after.erase(after.begin() + c.sold);
    EXPECT_EQ(Indexes(Cells()), after);
    EXPECT_FALSE(Holds(before[static_cast<size_t>(c.sold)]));
    if (c.selected < 0) {
      EXPECT_EQ(Selected(), nullptr);
      EXPECT_TRUE(Shown("Detail/emptyFlag"));
      EXPECT_FALSE(Shown("btnSell"));
      EXPECT_EQ(Page()->itemNum, 0);
    } else {
      ASSERT_NE(Selected(), nullptr);
      EXPECT_EQ(Selected()->Index, before[static_cast<size_t>(c.selected)]);
      // The highlight is checked as well as the pointer, since the neighbour has to look selected
      // too.
      EXPECT_EQ(Selected()->bg->color, UIBagItem::kSelectBg);
    }
    EXPECT_EQ(Text("txtCapacity"), std::to_string(c.cells - 1) + "/40");
    // The page goes before the next case resets the player data and opens its own; the frame lets
    // the destruction take effect.
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagActions, TheGatedCombineRollsZeroToAHundredAndSpendsTheMaterialsEitherWay) {
  struct Case {
    int roll;
    bool success;
  };
  // The limit is inclusive: with a chance of 30, a roll of 30 still succeeds and 31 fails.
  const Case cases[] = {{0, true}, {30, true}, {31, false}, {100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    PlayerData::ResetInstance();
    PlayerData::Instance().CtorLastCheck();
    hall().AddShenQi(4);  // ratio 0.3: chance 30
    for (int id : {18001, 18002, 18003}) AddPiece(id);
    OpenPage(2);
    ASSERT_EQ(Selected()->ConfigId, 18003);
    // Newest first puts 18001, the first piece added, at position 2.
    TapCell(2);
    ASSERT_EQ(Selected()->ConfigId, 18001);
    toasts->Clear();
    // An integer draw from 0 to 101 gives floor(u x 101).
    engine::Random::SetScript({(static_cast<float>(c.roll) + 0.5f) / 101.0f});
    // The half in the script keeps rounding away from a whole number: for a roll of 30, 30.5 / 101
    // is about 0.302, and times 101 it is 30.5, which floors to 30.
    Page()->OnCombineClick();
    engine::Random::ClearScript();
    Build();
    // The materials are gone after a failure as well; only the result piece depends on the roll.
    for (int id : {18001, 18002, 18003}) EXPECT_EQ(purse().GetValue(id), 0) << id;
    EXPECT_EQ(purse().GetValue(18005), c.success ? 1 : 0);
    EXPECT_TRUE(Toasted(c.success ? "合成成功" : "合成失败"));
    EXPECT_FALSE(Toasted(c.success ? "合成失败" : "合成成功"));
    EXPECT_EQ(CellIds(), c.success ? std::vector<int>{18005} : std::vector<int>{});
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagActions, AnOpenRecipeAlwaysSucceedsAndAMissingPieceRefuses) {
  // Two of the recipe's three pieces; 30020 is the missing one.
  for (int id : {30030, 18004}) AddPiece(id);
  OpenPage(0);
  ASSERT_EQ(Selected()->ConfigId, 18004);
  Page()->OnCombineClick();
  EXPECT_EQ(toasts->toasts().back(), "材料不足");
  // A refusal must not consume anything.
  EXPECT_EQ(purse().GetValue(18004), 1);
  AddPiece(30020);
  // Tapping the tab again lists the piece added behind the open page, and as the newest it becomes
  // the selection.
  Tab(0);
  ASSERT_EQ(Selected()->ConfigId, 30020);
  // Every draw would fail a gated roll; this recipe does not roll.
  engine::Random::SetScript({0.999f, 0.999f, 0.999f});
  Page()->OnCombineClick();
  engine::Random::ClearScript();
  Build();
  EXPECT_EQ(toasts->toasts().back(), "合成成功");
  // All three materials are gone and only the product is left.
  EXPECT_EQ(CellIds(), (std::vector<int>{30040}));
}

TEST_F(BagActions, LearningRemovesTheSelectedPieceAndTheOtherAnswersRepeat) {
  const int older = AddPiece(30020);
  const int newer = AddPiece(30020);
  // Exactly the 40 the art needs, so this also covers the lower limit.
  attributes = {{EAttribute::QiangYi, 40}};
  ASSERT_FALSE(arts().IsHaveWuXue(30020));
  OpenPage(3);
  ASSERT_EQ(Indexes(Cells()), (std::vector<int>{newer, older}));
  // Choosing the second cell shows that the selected index is removed, not just the first piece
  // with that id.
  TapCell(1);  // the older piece
  Page()->OnLearnClick();
  EXPECT_TRUE(arts().IsHaveWuXue(30020));
  EXPECT_FALSE(Holds(older));
  EXPECT_TRUE(Holds(newer));
  ASSERT_EQ(Indexes(Cells()), (std::vector<int>{newer}));
  EXPECT_EQ(Selected()->Index, newer);
  EXPECT_TRUE(Toasted("学会<#5679ff>破风枪法</color>"));
  // Cleared so that the second attempt can be compared with a list of exactly one toast.
  toasts->Clear();
  Page()->OnLearnClick();
  EXPECT_EQ(toasts->toasts(), (std::vector<std::string>{"已学会"}));
  // Trying to learn a known art must not cost the second copy.
  EXPECT_TRUE(Holds(newer));
}

TEST_F(BagActions, LearningWithoutTheAttributeRefuses) {
  const int piece = AddPiece(30020);
  // One below the need of 40.
  attributes = {{EAttribute::QiangYi, 39}};
  OpenPage(3);
  Page()->OnLearnClick();
  EXPECT_EQ(toasts->toasts().back(), "枪意不足");
  EXPECT_TRUE(Holds(piece));
  EXPECT_FALSE(arts().IsHaveWuXue(30020));
}

TEST_F(BagActions, ExchangingPaysInMyriadsAndRemovesTheSelectedPiece) {
  SetSilver(0);
  const int older = AddPiece(30020);
  const int newer = AddPiece(30020);
  OpenPage(3);
  TapCell(1);
  ASSERT_EQ(Selected()->Index, older);
  Page()->OnDuiHuanClick();
  EXPECT_EQ(Silver(), 25000);
  EXPECT_FALSE(Holds(older));
  EXPECT_TRUE(Holds(newer));
  EXPECT_EQ(Indexes(Cells()), (std::vector<int>{newer}));
  EXPECT_EQ(toasts->toasts().back(), "银两+" + GlobalFunc::FormatNum(int64_t{25000}) + "<ShowImg>1");
  // Makes sure the line above compares a shortened amount; if FormatNum() returned the plain
  // digits, that check would prove nothing about the format.
  EXPECT_NE(GlobalFunc::FormatNum(int64_t{25000}), "25000");
}

TEST_F(BagActions, UsingATrinketGivesItsRewardAndRemovesIt) {
  SetSilver(0);
  const int first = AddPiece(60001);
  const int second = AddPiece(60001);
  OpenPage(4);
  // The older copy is picked, so the reward and the removal have to follow the selection.
  TapCell(1);
  Page()->OnUseClick();
  EXPECT_EQ(Silver(), 500);
  EXPECT_FALSE(Holds(first));
  EXPECT_TRUE(Holds(second));
  EXPECT_EQ(Indexes(Cells()), (std::vector<int>{second}));
}

TEST_F(BagActions, WearingRefusesWithoutTheArtKindOrTheAttribute) {
  struct Case {
    int itemId;
    int64_t genJi;
    const char* toast;  // null: worn
  };
  // The spear comes with 100 GenJi, so only the missing art can refuse it. 19 and 20 stand on both
  // sides of the sword's need, and the armour fails because no ShenFa is given at all.
  const Case cases[] = {
      {40003, 100, "未学此类武学"},  // a spear, and only a sword art learnt
      {40001, 19, "属性不足"},
      {40001, 20, nullptr},
      {41001, 0, "属性不足"},  // armour needs ShenFa 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    PlayerData::ResetInstance();
    PlayerData::Instance().CtorLastCheck();
    // The sword cases depend on a new player already knowing a sword art; without it they would
    // fail with the first toast instead.
    ASSERT_TRUE(arts().IsHaveWuXueType(EWuXueType::Jian));
    attributes = {{EAttribute::GenJi, c.genJi}};
    const int index = AddPiece(c.itemId);
    OpenPage(1);
    toasts->Clear();
    Page()->OnWearOrUnWearClick();
    // Looks in both slots, since the cases mix weapons and armour.
    const bool worn = equipment().GetEquipWeaponIndex() == index || equipment().GetEquipHuJiaIndex() == index;
    if (c.toast) {
      EXPECT_FALSE(worn);
      EXPECT_EQ(toasts->toasts(), (std::vector<std::string>{c.toast}));
      EXPECT_FALSE(Cells()[0]->wearFlag->activeSelf());
    } else {
      EXPECT_TRUE(worn);
      EXPECT_TRUE(Cells()[0]->wearFlag->activeSelf());
      EXPECT_EQ(Text("btnWear/Label"), "卸下");
      // And off again.
      Page()->OnWearOrUnWearClick();
      // Only the weapon slot matters here, as the one case that gets worn is a sword.
      EXPECT_NE(equipment().GetEquipWeaponIndex(), index);
      EXPECT_EQ(Text("btnWear/Label"), "穿戴");
      EXPECT_FALSE(Cells()[0]->wearFlag->activeSelf());
    }
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagActions, WearingASecondSwordMovesTheWornMark) {
  attributes = {{EAttribute::GenJi, 100}};
  const int first = AddPiece(40002);
  const int second = AddPiece(40001);
  equipment().EquipWeapon(first);
  OpenPage(1);
  // The second sword is the newest, so it is already selected and the click below wears it.
  ASSERT_EQ(Indexes(Cells()), (std::vector<int>{second, first}));
  EXPECT_TRUE(Cells()[1]->wearFlag->activeSelf());
  Page()->OnWearOrUnWearClick();
  EXPECT_EQ(equipment().GetEquipWeaponIndex(), second);
  EXPECT_TRUE(Cells()[0]->wearFlag->activeSelf());
  // One weapon at a time: wearing the second has to clear the mark on the first cell without
  // reopening the page.
  EXPECT_FALSE(Cells()[1]->wearFlag->activeSelf());
}

TEST_F(BagActions, StrengtheningRefreshesTheDetailsOnlyWhenAnAttemptWasMade) {
  const int index = AddPiece(40001);
  attributes = {{EAttribute::ShouYi, 30}};
  SetSilver(0);
  OpenPage(1);
  EXPECT_EQ(Text("btnStronger/txtSuccess"), "成功率80.0%");  // 40 / 50 at no stars
  // The stars change behind the page; a refused attempt leaves the details as they were.
  SetStars(index, 4);
  Page()->OnStrongerClick();
  // Fresh details would read 69.0% at four stars, so an unchanged 80.0% shows that nothing was
  // refreshed.
  EXPECT_EQ(Text("btnStronger/txtSuccess"), "成功率80.0%");
  // With silver the attempt is made (and succeeds on a low draw): fresh details.
  SetSilver(10000);
  engine::Random::SetScript({0.0f});
  Page()->OnStrongerClick();
  engine::Random::ClearScript();
  // Asserted because the chance and the bar below are worked out for 4 + 1 = 5 stars.
  ASSERT_EQ(equipment().GetStrongerXing(index), 5);
  EXPECT_EQ(Text("btnStronger/txtSuccess"), "成功率" + UIBagPanel::StrongerChanceText(30, 5) + "%");
  // Five stars at 32 each.
  EXPECT_FLOAT_EQ(Page()->equipXing->rectTransform()->sizeDelta.x, 160.0f);
}

TEST_F(BagActions, TheUpgradeDialogListsItsMaterialsAgainstWhatIsHeld) {
  AddPiece(18001);
  OpenPage(1);
  Page()->OnUpgradeClick();
  h.Step(kFrame, 10);
  auto* dialog = Comp<UIBagUpgradePanel>(kUpgrade);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtCapacity->text(), "容量+20");
  EXPECT_EQ(dialog->txtNeedResume->text(), "12,000");
  std::vector<std::string> rows;
  engine::GameObject* parent = dialog->matParent.get();
  // Children without the row component are skipped, so only real material rows are compared.
  for (int i = 0; i < parent->childCount(); ++i)
    if (auto* row = parent->GetChild(i)->GetComponent<UIBagUpgradeItem>()) rows.push_back(std::to_string(row->item->Id()) + " " + row->txtNum->text());
  // Each row shows held / needed: one 18001 of two, no 18002 of one, both in the shortage colour.
  EXPECT_EQ(rows, (std::vector<std::string>{"18001 (<#A30000>1/2</color>)", "18002 (<#A30000>0/1</color>)"}));
  // Short of silver and materials the dialog stays.
  dialog->OnUpgradeClick();
  h.Step(kFrame, 2);
  EXPECT_NE(Comp<UIBagUpgradePanel>(kUpgrade), nullptr);
  // A refused upgrade leaves the bag at its first level.
  EXPECT_EQ(PlayerData::GetDataForId<Bag>(DataEnum::Bag).GetBagLv(), 1);
}

TEST_F(BagActions, AfterAnUpgradeOnlyTheAllAndMaterialTabsRebuildTheList) {
  struct Case {
    int tab;
    std::vector<int> ids;  // the list afterwards
    int selected;          // its selected position
  };
  // The second cell is tapped before the upgrade, so the selection gives the answer away: 0 after
  // a rebuild, 1 where the list was left alone.
  const Case cases[] = {
      {0, {30020, 30010, 40002, 40001}, 0},  // rebuilt: the ores are gone, the first selected
      {1, {40002, 40001}, 1},                // kept as it was, the second still selected
      {2, {}, -1},
      {3, {30020, 30010}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    PlayerData::ResetInstance();
    PlayerData::Instance().CtorLastCheck();
    SetSilver(20000);
    // Two of 18001 and one of 18002 are exactly what the upgrade takes, and 20000 silver covers
    // the 12,000.
    for (int id : {40001, 40002, 30010, 30020, 18001, 18001, 18002}) AddPiece(id);
    OpenPage(c.tab);
    if (Cells().size() > 1) TapCell(1);
    Page()->OnUpgradeClick();
    h.Step(kFrame, 10);
    auto* dialog = Comp<UIBagUpgradePanel>(kUpgrade);
    ASSERT_NE(dialog, nullptr);
    dialog->OnUpgradeClick();
    h.Step(kFrame, 2);
    EXPECT_EQ(Comp<UIBagUpgradePanel>(kUpgrade), nullptr);
    EXPECT_EQ(PlayerData::GetDataForId<Bag>(DataEnum::Bag).GetBagLv(), 2);
    Build();
    // Seven pieces minus three materials leave 4, and 40 + 20 makes room for 60.
    EXPECT_EQ(Text("txtCapacity"), "4/60");
    EXPECT_EQ(CellIds(), c.ids);
    if (c.selected < 0) {
      EXPECT_EQ(Selected(), nullptr);
    } else {
      ASSERT_NE(Selected(), nullptr);
      EXPECT_EQ(Selected(), Cells()[static_cast<size_t>(c.selected)]);
    }
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

}  // namespace
}  // namespace bag_test
