// The material row of the upgrade dialogs: the item it shows and "(have/need)" coloured by
// whether the player holds enough.
#include <gtest/gtest.h>

#include "BagWorld.h"
#include "engine/ui/Text.h"
#include "panels/bag/UIBagUpgradeItem.h"
#include "ui/UIItem.h"

namespace bag_test {
namespace {

constexpr const char* kRow = "AddressResources/Prefabs/UI/Item/UIBagUpgradeItem.prefab";

class BagUpgradeRow : public BagWorld {};

TEST_F(BagUpgradeRow, ShowsHaveAgainstNeedInTheColourOfEnough) {
  struct Case {
    int have;
    int need;
    const char* text;
  };
  const Case cases[] = {
      {0, 2, "(<#A30000>0/2</color>)"},
      {1, 2, "(<#A30000>1/2</color>)"},
      {2, 2, "(<#5D9343>2/2</color>)"},
      {5, 2, "(<#5D9343>5/2</color>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    purse().SubValue(18001, 100, false);
    for (int i = 0; i < c.have; ++i) AddPiece(18001);
    engine::GameObject* g = Make(kRow);
    ASSERT_NE(g, nullptr);
    auto* row = g->GetComponent<UIBagUpgradeItem>();
    ASSERT_NE(row, nullptr);
    row->Init(18001, c.need);
    ASSERT_TRUE(row->txtNum.IsLive());
    EXPECT_EQ(row->txtNum->text(), c.text);
    ASSERT_TRUE(row->item.IsLive());
    EXPECT_EQ(row->item->Id(), 18001);
    engine::GameObject::Destroy(g);
    h.Step(kFrame);
  }
}

TEST_F(BagUpgradeRow, CountsEveryPieceOfTheItem) {
  // Three pieces of the same ore are three records; the row counts them all.
  AddPiece(18002);
  AddPiece(18002);
  AddPiece(18002);
  AddPiece(18001);
  engine::GameObject* g = Make(kRow);
  ASSERT_NE(g, nullptr);
  auto* row = g->GetComponent<UIBagUpgradeItem>();
  row->Init(18002, 4);
  EXPECT_EQ(row->txtNum->text(), "(<#A30000>3/4</color>)");
  row->Init(18002, 3);
  EXPECT_EQ(row->txtNum->text(), "(<#5D9343>3/3</color>)");
}

}  // namespace
}  // namespace bag_test
