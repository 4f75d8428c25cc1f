/*
 * Checks the item-side lookups on fixed rows: item columns, attribute names, equipment, star
 * levels, combine recipes and bag capacity. Recipe checks and the current bag capacity also depend
 * on live state, which reaches the readers through hooks. FakeCurrency answers for held amounts
 * and the artifact effect and records removals, while small lambdas give the bag level. A hook has
 * to be installed before the call that relies on it, but later changes to the fake are seen at
 * once.
 */
#include "config/AttributeHelper.h"
#include "config/BagLevelHelper.h"
#include "config/CurrencyHelper.h"
#include "config/EquipXingAdditiveHelper.h"
#include "config/EquipXingLvHelper.h"
#include "config/EquipmentHelper.h"
#include "config/ItemCombineHelper.h"
#include "LookupFixture.h"

namespace {
// A currency module stand-in: pieces held by id, and the removals asked of it.
struct FakeCurrency {
  // Amounts by item id; an absent id counts as 0.
  std::map<int, int64_t> held;
  std::vector<int> dianJiPieces;
  // Removals as id and amount, in call order. They are recorded only: held is not reduced, so the
  // stock stays the same after a removal.
  std::vector<std::pair<int, int>> taken;
  bool artifact = false;

  // The hooks keep a pointer to this object and read its fields on each call, so a test may change
  // them after installing. The object has to live as long as the hooks can be called.
  void Install() {
    ConfigHooks::ItemValue.Install([this](int id) { return held.count(id) ? held[id] : 0; });
    ConfigHooks::SubItemValue.Install([this](int id, int sub, bool isSave) {
      EXPECT_TRUE(isSave);
      taken.emplace_back(id, sub);
    });
    ConfigHooks::ItemIdsWithType.Install([this](EBagItemType type) {
      EXPECT_EQ(type, EBagItemType::DianJi);
      return dianJiPieces;
    });
    ConfigHooks::ContainShenQiEffect.Install([this](EShenQiEffectType t) {
      return artifact && t == EShenQiEffectType::AppointCombineMaterial;
    });
  }
};
}  // namespace

using ItemTables = LookupTables;

TEST_F(ItemTables, CurrencyColumnsAndTheirTexts) {
  auto& c = Get<CurrencyHelper>();
  EXPECT_TRUE(c.CheckItemIdValid(101));
  EXPECT_FALSE(c.ContainsItemId(999));
  EXPECT_EQ(c.GetName(101), "木剑");  // through the text table
  EXPECT_EQ(c.GetName(102), "青钢剑");  // a column holding the text itself
  EXPECT_EQ(c.GetItemQuality(102), EQuality::Green);
  EXPECT_EQ(c.GetItemType(201), EBagItemType::DianJi);
  EXPECT_EQ(c.GetReferEquipId(101), 901);
  EXPECT_EQ(c.GetReferWuXue(301), 301);
  EXPECT_EQ(c.GetSellPrice(101), 30);
  EXPECT_THROW(c.GetName(999), MissingRowError);
  EXPECT_EQ(c.GetColorName(101, true), "<#ffffff>木剑</color>");
  EXPECT_NE(c.GetColorName(101, true), c.GetColorName(101, false));
}

TEST_F(ItemTables, AttributeNames) {
  auto& a = Get<AttributeHelper>();
  EXPECT_EQ(a.GetName(0), "");
  EXPECT_EQ(a.GetName(EAttribute::Atk), "攻击");
  EXPECT_THROW(a.GetName(4), MissingRowError);
  Load({{"attribute_cf.json", ""}});
  EXPECT_EQ(Get<AttributeHelper>().GetName(0), "");  // without touching the (empty) table
}

TEST_F(ItemTables, EquipmentOfARepeatedItemKeepsTheLaterRow) {
  auto& e = Get<EquipmentHelper>();
  EXPECT_TRUE(e.CheckItemInEquip(103));
  // itemDic leads from item id to equipment id, the reverse direction of GetItemId.
  EXPECT_EQ(e.itemDic.at(103), 904);
  EXPECT_FALSE(e.CheckItemInEquip(999));
  EXPECT_EQ(e.GetItemId(902), 102);
  // An unknown equipment id gives 0 here but throws in GetEquipType, so callers of GetItemId have
  // to test for 0.
  EXPECT_EQ(e.GetItemId(999), 0);
  EXPECT_EQ(e.GetQuality(902), EQuality::Green);
  EXPECT_EQ(e.GetNeedAttribute(902), EAttribute::JianYi);
  EXPECT_EQ(e.GetNeedAttributeValue(902), 30);
  EXPECT_THROW(e.GetEquipType(999), MissingRowError);
}

TEST_F(ItemTables, StarCapsAndCostsByQuality) {
  auto& x = Get<EquipXingLvHelper>();
  EXPECT_EQ(x.GetMaxXing(EQuality::Green), 10);
  EXPECT_TRUE(x.CheckMax(EQuality::Green, 10));
  EXPECT_FALSE(x.CheckMax(EQuality::Green, 9));
  EXPECT_EQ(x.GetResume(EQuality::Blue), 300);
  EXPECT_THROW(x.GetResume(EQuality::Orange), MissingRowError);
}

TEST_F(ItemTables, StarBandsSumAndAttribute) {
  auto& x = Get<EquipXingAdditiveHelper>();
  struct Case {
    int xing, sum;
    EAttribute attr;
  };
  // Bands 1-5 (+10 Atk) and 6-10 (+20 NeiLi); a star count at a band's end takes it whole.
  for (Case c : std::vector<Case>{{0, 0, EAttribute::Atk},
                                  {3, 30, EAttribute::Atk},
                                  {5, 50, EAttribute::Atk},
                                  {7, 90, EAttribute::NeiLi},
                                  {10, 150, EAttribute::NeiLi},
                                  {12, 150, EAttribute::NeiLi}}) {
    // Each star adds the value of the band it falls in: 7 stars give 5 x 10 + 2 x 20 = 90. A count
    // of 12 is past the last band and adds no more than 10 stars do, 5 x 10 + 5 x 20 = 150.
    EXPECT_EQ(x.GetAllAddAttrValue(EEquipType::Weapon, c.xing), c.sum) << c.xing;
    // The attribute is that of the band reached, so 7 stars answer NeiLi although 50 of the sum
    // comes from the Atk band. With 0 stars the first band answers.
    EXPECT_EQ(x.GetAddAttr(EEquipType::Weapon, c.xing), c.attr) << c.xing;
  }
  EXPECT_EQ(x.GetAddAttr(EEquipType::HuJia, 3), EAttribute::Atk);
  EXPECT_EQ(x.GetAllAddAttrValue(EEquipType::HuJia, 3), 0);
}

TEST_F(ItemTables, RecipesByMaterialTheLaterRecipeWinning) {
  auto& r = Get<ItemCombineHelper>();
  EXPECT_EQ(r.GetCombineItem(201), 210);
  EXPECT_EQ(r.GetCombineItem(202), 212);  // material of recipes 1 and 2
  EXPECT_TRUE(r.CheckIsShenQiUnlockMat(204));
  EXPECT_FALSE(r.CheckIsShenQiUnlockMat(999));
  EXPECT_EQ(r.GetCombineItem(999), 0);
  // For an item in no recipe GetConfig answers a zeroed row, to be recognised by combine_item 0.
  // The calls that act on a recipe throw instead.
  ItemCombineConfig none = r.GetConfig(999);
  EXPECT_EQ(none.combine_item, 0);
  EXPECT_EQ(none.mat1, 0);
  EXPECT_FALSE(none.is_type5_shenqi_valid);
  EXPECT_THROW(r.CheckMaterialEnough(999), MissingRowError);
  EXPECT_THROW(r.ResumeCombineMaterial(999), MissingRowError);
}

TEST_F(ItemTables, RecipesAgainstTheCurrencyModule) {
  FakeCurrency cur;
  cur.Install();
  auto& r = Get<ItemCombineHelper>();
  cur.held = {{201, 1}};
  EXPECT_FALSE(r.CheckMaterialEnough(201));  // 202 missing
  cur.held[202] = 1;
  EXPECT_TRUE(r.CheckMaterialEnough(201));
  cur.held = {{204, 1}, {205, 1}};
  // Both materials are held, so the artifact alone decides.
  EXPECT_FALSE(r.CheckMaterialEnough(204));  // gated, no artifact
  cur.artifact = true;
  EXPECT_TRUE(r.CheckMaterialEnough(204));

  // The stock at this point has neither 201 nor 202, yet both are taken. The call does not look at
  // the amounts, so CheckMaterialEnough has to come first.
  r.ResumeCombineMaterial(201);
  EXPECT_EQ(cur.taken, (std::vector<std::pair<int, int>>{{201, 1}, {202, 1}}));

  // Pieces 201 (complete recipe, held twice), 204 (gated recipe), 999 (no recipe); the list
  // is appended to, never cleared.
  cur.held = {{201, 2}, {202, 1}, {204, 1}, {205, 1}};
  cur.dianJiPieces = {201, 204, 201, 999};
  std::vector<int> result = {7};
  r.SetCanCombineMaterials(result);
  // Each 201 in the piece list is judged separately and adds both materials of its recipe, so the
  // pair appears twice although only one 202 is held. 204 is left out even with its materials held
  // and the artifact active, and 999 is skipped without an error.
  EXPECT_EQ(result, (std::vector<int>{7, 201, 202, 201, 202}));
  cur.held.erase(202);
  result.clear();
  r.SetCanCombineMaterials(result);
  EXPECT_TRUE(result.empty());
}

TEST_F(ItemTables, NoManualsLeaveTheCombineListAlone) {
  std::vector<int> result = {5};
  Get<ItemCombineHelper>().SetCanCombineMaterials(result);  // default hook: no pieces
  EXPECT_EQ(result, std::vector<int>{5});
}

TEST_F(ItemTables, BagCapacityBands) {
  auto& b = Get<BagLevelHelper>();  // capacities 20, 30, 40
  struct Case {
    int items, lv;
  };
  // The answer is the lowest level that holds the items: 20 still fits level 1, 21 needs level 2.
  // More than the largest bag holds gives the last level.
  for (Case c : std::vector<Case>{{0, 1}, {20, 1}, {21, 2}, {25, 2}, {40, 3}, {50, 3}})
    EXPECT_EQ(b.GetBaoDiBagLv(c.items), c.lv) << c.items;
  struct Cap {
    int lv, capacity;
  };
  // Levels outside 1 to 3 are moved to the nearest end, so -3 gives 20 and 9 gives 40.
  for (Cap c : std::vector<Cap>{{-3, 20}, {0, 20}, {1, 20}, {2, 30}, {3, 40}, {9, 40}})
    EXPECT_EQ(b.GetCapacity(c.lv), c.capacity) << c.lv;
  EXPECT_TRUE(b.CheckMaxLevel(3));
  EXPECT_FALSE(b.CheckMaxLevel(2));
  EXPECT_EQ(b.GetConfig(2).resume_mat1, 201);
  EXPECT_THROW(b.GetConfig(4), MissingRowError);

  EXPECT_EQ(b.GetCurCapacity(), 20);  // a fresh bag until the bag module says otherwise
  ConfigHooks::BagLv.Install([] { return 2; });
  EXPECT_EQ(b.GetCurCapacity(), 30);
  ConfigHooks::BagLv.Install([] { return 7; });
  // The live level is not clamped as in GetCapacity: a level without a row is an error here.
  EXPECT_THROW(b.GetCurCapacity(), MissingRowError);
}

TEST_F(ItemTables, AnEmptyBagTableIsAnError) {
  Load({{"bag_level_cf.json", R"({"root": []})"}});
  auto& b = Get<BagLevelHelper>();
  EXPECT_THROW(b.GetBaoDiBagLv(1), MissingRowError);
  EXPECT_THROW(b.GetCapacity(5), MissingRowError);
  // Clamping needs at least one row to clamp to, so even low levels throw.
  EXPECT_THROW(b.GetCapacity(0), MissingRowError);
}
