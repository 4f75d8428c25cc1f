// The duel-shop item card in its fixture scene: nothing in the game opens it, so the scene
// holds one and the test fills it.
#include "ExchangeWorld.h"
#include "core/GlobalFunc.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/SceneManager.h"
#include "panels/exchange/UIYanWuItemDetailPanel.h"

namespace exchange_test {
namespace {

constexpr const char* kCard = "Canvas/UIYanWuItemDetailPanel";
constexpr int kSilverEntry = 2004;  // an entry laid over the fixture that sells a currency

class ExchangeCard : public ExchangeWorld {
 protected:
  // The given text replaces the whole shop table, so the entries for 2001 to 2003 have to be
  // listed again next to the added 2004, which sells item 1.
  ExchangeCard()
      : ExchangeWorld({{"yan_wu_shop_cf.json",
                        R"({"root": [
  {"id": 1, "shop_id": 2001, "item_id": 30020, "price": 3, "is_jueshi": true},
  {"id": 2, "shop_id": 2002, "item_id": 60001, "price": 1, "is_jueshi": false},
  {"id": 3, "shop_id": 2003, "item_id": 40001, "price": 20, "is_jueshi": false},
  {"id": 4, "shop_id": 2004, "item_id": 1, "price": 7, "is_jueshi": false}]})"}}) {}
  // Loads the scene only when no card is present; otherwise the standing card is filled again.
  // Init runs after the two frames that follow loading, and the ten frames after it let the card
  // finish before it is read.
  UIYanWuItemDetailPanel* Card(int shopId) {
    if (!Obj(kCard)) {
      EXPECT_TRUE(engine::SceneManager::LoadSceneNow("AddressResources/Scenes/ExchangeCard.scene"));
      Frames(2);
    }
    engine::GameObject* g = Obj(kCard);
    auto* card = g ? g->GetComponent<UIYanWuItemDetailPanel>() : nullptr;
    if (card) card->Init(shopId);
    Settle(10);
    return card;
  }
};

TEST_F(ExchangeCard, ARedSwordShowsItsIconQualityEffectTipsAndTheRequirementItLacks) {
  // Guards the premise of the test: with 50 or more the hero would meet the sword's requirement
  // and the marked number expected below would not apply.
  ASSERT_LT(GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::JianYi)), 50);
  UIYanWuItemDetailPanel* card = Card(kDuelWeapon);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->itemId, kIronSword);
  EXPECT_EQ(card->imgIcon->imgIcon->sprite->name, "Item/40001.png");
  EXPECT_FLOAT_EQ(card->imgIcon->gameObject()->transform()->localScale().x, 1) << "the icon keeps its own width";
  EXPECT_EQ(card->imgQuality->color, GlobalFunc::GetColorObj(EQuality::Red));
  EXPECT_EQ(card->txtName->text(), "铁剑");
  EXPECT_EQ(card->txtDesc1->text(), "攻击+10");
  EXPECT_TRUE(Shown(card->gameObject(), "animaNode/BG/tips"));
  ASSERT_NE(card->Effect(), nullptr);
  EXPECT_TRUE(card->effectRoot->activeSelf());
  auto* skeleton = card->Effect()->GetComponentInChildren<engine::SkeletonGraphic>(true);
  ASSERT_NE(skeleton, nullptr);
  // The expected colour comes from the same lookup by item id, so the check follows that function
  // and not a fixed value.
  EXPECT_EQ(skeleton->color, GlobalFunc::GetEquipEffectColor(kIronSword));
  EXPECT_TRUE(card->txtNeed->gameObject()->activeSelf());
  EXPECT_EQ(card->txtNeed->text(), "需要剑意<color=#A30000>50</color>");
  EXPECT_EQ(card->txtHaveCnt->text(), "0");
}

TEST_F(ExchangeCard, OtherEntriesShowTheirOwnLines) {
  struct Case {
    int shopId;
    std::function<void()> arrange;
    bool tips, effect;
    std::string littleTypeEnd, held;
  };
  // The amount 35000 is shown in units of ten thousand with one decimal, hence 3.5万. An empty
  // littleTypeEnd matches any text, so for those two cases the type line is not really checked.
  for (const Case& c : {Case{kDuelUnique, [] { AddPiece(kHeirloom); }, false, false, "（唯一）", "1"},
                        Case{kSilverEntry, [] { Give(1, 35000); }, false, false, "", "3.5万"},
                        Case{kDuelSpecial, [] {}, false, true, "", "0"}}) {
    SCOPED_TRACE(c.shopId);
    c.arrange();
    // Removing the card makes Card load the scene again, so no case sees what the one before it
    // filled in. The holdings are arranged earlier so that the new card counts them.
    engine::GameObject::Destroy(Obj(kCard));
    Frames(1);
    UIYanWuItemDetailPanel* card = Card(c.shopId);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Shown(card->gameObject(), "animaNode/BG/tips"), c.tips);
    EXPECT_EQ(card->Effect() != nullptr, c.effect);
    const std::string little = card->txtlittleType->text();
    // Compares the ending in bytes. The length test has to come first, because the subtraction
    // would wrap around for a text shorter than the ending.
    EXPECT_TRUE(little.size() >= c.littleTypeEnd.size() &&
                little.compare(little.size() - c.littleTypeEnd.size(), c.littleTypeEnd.size(), c.littleTypeEnd) == 0)
        << little;
    EXPECT_EQ(card->txtHaveCnt->text(), c.held);
  }
}

TEST_F(ExchangeCard, BuyingClosesTheCardOnlyWhenThePurchaseHappens) {
  UIYanWuItemDetailPanel* card = Card(kDuelWeapon);
  ASSERT_NE(card, nullptr);
  card->OnBuyClick();
  Frames(2);
  EXPECT_NE(Obj(kCard), nullptr) << "short of YanWuLing: the card stays";
  EXPECT_EQ(toasts, std::vector<std::string>{"缺演武令"});
  // Exactly the price, so the successful purchase must leave a balance of 0.
  Give(static_cast<int>(CurrencyEnum::YanWuLing), 20);
  card->OnBuyClick();
  Frames(2);
  EXPECT_EQ(Obj(kCard), nullptr);
  EXPECT_EQ(Held(kIronSword), 1);
  EXPECT_EQ(Held(static_cast<int>(CurrencyEnum::YanWuLing)), 0);
}

}  // namespace
}  // namespace exchange_test
