// The bag list: filters, the builder, the pool and the first selection.
#include <gtest/gtest.h>

#include "BagWorld.h"
#include "core/EntityPoolMgr.h"
#include "data/Bag.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/time/Time.h"
#include "panels/bag/UIBagItem.h"
#include "panels/bag/UIBagPanel.h"

namespace bag_test {
namespace {

class BagList : public BagWorld {
 protected:
  // One piece of each kind, in this order, with silver and a currency record among them.
  void FillMixed() {
    SetSilver(1000);
    for (int id : {40001, 18001, 30010, 60001, 41001, 18002, 30020, 60002}) AddPiece(id);
    purse().AddValue(CurrencyEnum::ShengWang, mpz_class(5), false);
  }
};

TEST_F(BagList, EachFilterListsItsTypeNewestFirstWithoutCurrencies) {
  FillMixed();
  struct Case {
    int tab;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {0, {60002, 30020, 18002, 41001, 60001, 30010, 18001, 40001}},
      {1, {41001, 40001}},
      {2, {18002, 18001}},
      {3, {30020, 30010}},
      {4, {60002, 60001}},
  };
  ASSERT_NE(OpenPage(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab));
    Tab(c.tab);
    EXPECT_EQ(Page()->curType, c.tab);
    EXPECT_EQ(CellIds(), c.ids);
    EXPECT_EQ(Page()->itemNum, static_cast<int>(c.ids.size()));
    EXPECT_FALSE(Shown("Detail/emptyFlag"));
  }
}

TEST_F(BagList, AKindWithNoRecordsIsAnEmptyFilter) {
  AddPiece(40001);
  OpenPage(3);
  EXPECT_TRUE(CellIds().empty());
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_TRUE(Shown("Detail/emptyFlag"));
  EXPECT_FALSE(Shown("lineObj"));
  for (const char* b : {"btnSell", "btnStronger", "btnDuiHuan", "btnWear", "btnCombine", "btnStudy", "btnUse"})
    EXPECT_FALSE(Shown(b)) << b;
}

TEST_F(BagList, OneCellPerHundredthOfASecondOfUnscaledTimeAtMostOneAFrame) {
  struct Case {
    float timeScale;
    float dt;
    int frames;
    int cells;  // after the frames, the first cell included
  };
  const Case cases[] = {
      {1, 0.05f, 3, 4},    // long frames: still one a frame, no catch-up
      {0, 0.05f, 3, 4},    // the game paused: the unscaled clock goes on
      {1, 0.004f, 6, 3},   // three short frames to a hundredth
      {0, 0.004f, 6, 3},
      {2, 0.004f, 6, 3},   // a faster game does not build faster
  };
  for (int i = 0; i < 10; ++i) AddPiece(18001);
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.timeScale) + " dt " + std::to_string(c.dt));
    OpenPage();
    engine::Time::SetTimeScale(c.timeScale);
    Page()->OnTapClick();
    EXPECT_EQ(Cells().size(), 1u) << "the first cell comes at once";
    h.Step(c.dt, c.frames);
    EXPECT_EQ(static_cast<int>(Cells().size()), c.cells);
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(BagList, CellsComeFromThePoolAndGoBackToIt) {
  for (int id : {40001, 18001, 18002}) AddPiece(id);
  // A cell parked before the page opened is used first.
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/UI/Item/UIBagItem.prefab");
  ASSERT_NE(tmpl, nullptr);
  engine::GameObject* parked = engine::Instantiate(*tmpl, Obj("Canvas"));
  EntityPoolMgr::Instance->Push(UIBagPanel::kCellPool, parked);
  OpenPage();
  auto first = Cells();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]->gameObject(), parked);
  EXPECT_EQ(first[0]->gameObject()->name(), "bagItem18002");
  std::vector<engine::GameObject*> objects;
  for (auto* c : first) objects.push_back(c->gameObject());
  // The materials tab takes two of the three back from the pool, in the order they were parked.
  Tab(2);
  auto again = Cells();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0]->gameObject(), objects[0]);
  EXPECT_EQ(again[1]->gameObject(), objects[1]);
  EXPECT_EQ(again[0]->ConfigId, 18002);
  EXPECT_EQ(again[1]->ConfigId, 18001);
  EXPECT_EQ(again[1]->gameObject()->name(), "bagItem18001");
  // The third waits in the pool, inactive.
  EXPECT_FALSE(objects[2]->activeSelf());
}

TEST_F(BagList, APooledCellIsSetAgainForItsNewPageAndRecord) {
  const int sword = AddPiece(40001);
  AddPiece(18001);
  equipment().EquipWeapon(sword);
  OpenPage();
  ASSERT_EQ(CellIds(), (std::vector<int>{18001, 40001}));
  engine::Ref<UIBagItem> swordCell(Cells()[1]);
  EXPECT_TRUE(swordCell->wearFlag->activeSelf());
  // The sword's cell waits in the pool while the page goes; a new page takes it for the ore.
  Tab(2);
  engine::GameObject::Destroy(Obj(kPage));
  h.Step(kFrame, 2);
  ASSERT_TRUE(swordCell.IsLive());
  OpenPage(2);
  ASSERT_EQ(Cells().size(), 1u);
  UIBagItem* cell = Cells()[0];
  EXPECT_EQ(cell, swordCell.get());
  EXPECT_EQ(cell->ConfigId, 18001);
  EXPECT_EQ(cell->Index, purse().GetItemsWithType(EBagItemType::Material)->back()->index);
  EXPECT_FALSE(cell->wearFlag->activeSelf());
  EXPECT_EQ(cell->owner.get(), Page());
  EXPECT_EQ(cell->txtName->text(), "<#519d2d>铁矿</color>");
}

TEST_F(BagList, TheFirstCellIsSelectedItsNewMarkClearedAndSaved) {
  CurrencyItem rec;
  rec.cnt = 1;
  rec.isNew = true;
  for (int id : {18001, 40001}) {
    rec.configId = id;
    purse().AddValue(rec, false);
  }
  for (auto& r : purse().GetAllItems()) r->isNew = r->configId > 17;
  OpenPage();
  auto cells = Cells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(Selected(), cells[0]);
  EXPECT_EQ(cells[0]->bg->color, UIBagItem::kSelectBg);
  EXPECT_EQ(cells[1]->bg->color, UIBagItem::kNormalBg);
  EXPECT_FALSE(cells[0]->newRed->activeSelf());
  EXPECT_TRUE(cells[1]->newRed->activeSelf());
  EXPECT_FALSE(cells[0]->itemData->isNew);
  EXPECT_TRUE(cells[1]->itemData->isNew);
  nlohmann::json saved = SavedCurrency();
  ASSERT_TRUE(saved.is_object());
  int newFlags = 0, records = 0;
  for (auto& r : saved["data"]) {
    if (r["configId"] == 40001) {
      EXPECT_FALSE(r["isNew"].get<bool>());
    }
    if (r["configId"] == 18001) {
      EXPECT_TRUE(r["isNew"].get<bool>());
    }
    ++records;
    newFlags += r["isNew"].get<bool>() ? 1 : 0;
  }
  EXPECT_GE(records, 2);
  EXPECT_EQ(newFlags, 1);
  // Tapping the other cell moves the selection colour and clears its mark too.
  TapCell(1);
  EXPECT_EQ(Selected(), cells[1]);
  EXPECT_EQ(cells[0]->bg->color, UIBagItem::kNormalBg);
  EXPECT_EQ(cells[1]->bg->color, UIBagItem::kSelectBg);
  EXPECT_FALSE(cells[1]->itemData->isNew);
}

TEST_F(BagList, CountAgainstCapacityAndTheUpgradeButtonUntilTheTopLevel) {
  for (int id : {40001, 18001, 18001}) AddPiece(id);
  OpenPage(2);
  EXPECT_EQ(Text("txtCapacity"), "3/40");
  EXPECT_TRUE(Shown("btnUpgrade"));
  EXPECT_FALSE(Shown("bagMaxFlag"));
  PlayerData::GetDataForId<Bag>(DataEnum::Bag)._Data.bagLv = 3;
  Tab(1);
  EXPECT_EQ(Text("txtCapacity"), "3/100");
  EXPECT_FALSE(Shown("btnUpgrade"));
  EXPECT_TRUE(Shown("bagMaxFlag"));
}

}  // namespace
}  // namespace bag_test
