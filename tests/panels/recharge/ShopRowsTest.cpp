// The rows of the ingot shop: icon, badge, daily limit, the price's colour against the ingots
// held, the refusals and where they lead, and the detail panel of goods shown in one.
#include "../privilege/PrivilegeWorld.h"

#include "core/UIOpenPanelMgr.h"
#include "data/ChongZhi.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/recharge/UIChongZhiPanel.h"
#include "panels/recharge/UIYuanBaoShopItem.h"
#include "panels/recharge/UIYuanBaoShopItemDetailPanel.h"
#include "ui/ItemCardText.h"
#include "ui/ItemIcon.h"

namespace privilege_test {
namespace {

constexpr const char* kDetail = "Canvas/OpenPanelMgr/UIYuanBaoShopItemDetailPanel";
constexpr const char* kTip = "Canvas/OpenPanelMgr/PayTipsPanel";
constexpr const char* kBackdrop = "Canvas/OpenPanelMgr/UIGrabPassPanel";

class ShopRows : public PrivilegeWorld {
 protected:
  void SetUp() override {
    Enter();
    SetIngots(1000);
    ASSERT_NE(OpenRecharge(), nullptr);
  }
  UIYuanBaoShopItem* Row(int index) { return Comp<UIYuanBaoShopItem>(ShopRow(index)); }
  engine::Color PriceColour(int index) { return Row(index)->txtPrice->color; }
  int Backdrops() {
    int n = 0;
    engine::GameObject* mgr = Obj(kPanels);
    for (int i = 0; i < mgr->childCount(); ++i)
      if (mgr->GetChild(i)->name() == "UIGrabPassPanel" && !mgr->GetChild(i)->IsDestroyPending()) ++n;
    return n;
  }
  ChongZhi& shop() { return PlayerData::GetDataForId<ChongZhi>(DataEnum::ChongZhi); }
};

TEST_F(ShopRows, TheIconIsFittedToItsWidthAndTheBadgeShowsOnlyWithAText) {
  struct Case {
    int index;
    float scale;      // the icon's picture is 50 wide; a missing one keeps its placeholder's
    const char* badge;  // null: no badge
  };
  // Goods 1 carry the badge "热卖" and a picture 50 wide; goods 5 a picture 90 wide.
  const std::vector<Case> cases = {{0, 2.0f, "热卖"}, {4, 100.0f / 90.0f, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    UIYuanBaoShopItem* row = Row(c.index);
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->imgIcon->transform()->localScale().x, c.scale, 1e-4);
    EXPECT_NEAR(row->imgIcon->rectTransform()->size().x * row->imgIcon->transform()->localScale().x, 100.0f, 1e-3);
    EXPECT_EQ(row->Flag->activeSelf(), c.badge != nullptr);
    if (c.badge) {
      EXPECT_EQ(TextOf(ShopRow(c.index) + "/Flag/Text"), c.badge);
    }
  }
}

TEST_F(ShopRows, ADailyLimitCountsDownRefusesAtTheEndAndStartsAgainNextDay) {
  const std::string limit = ShopRow(0) + "/txtLimitBuy";
  EXPECT_EQ(TextOf(limit), "2/2");
  ASSERT_TRUE(h.Tap(ShopRow(0)));
  Frames();
  EXPECT_EQ(TextOf(limit), "1/2");
  ASSERT_TRUE(h.Tap(ShopRow(0)));
  Frames();
  EXPECT_EQ(TextOf(limit), "0/2");
  const int64_t held = Ingots();
  toasts->Clear();
  ASSERT_TRUE(h.Tap(ShopRow(0)));
  Frames();
  EXPECT_EQ(Ingots(), held);
  EXPECT_EQ(toasts->toasts(), (std::vector<std::string>{"reach_limit_buy_cnt_tip"}));
  EXPECT_FALSE(Shown(kTip)) << "a refusal for the limit opens no tip";
  shop().NextDay();
  ASSERT_TRUE(h.Tap(ShopRow(0)));
  Frames();
  EXPECT_EQ(Ingots(), held - 60);
  EXPECT_EQ(TextOf(limit), "1/2");
  // Goods without a daily limit show no limit text.
  EXPECT_EQ(TextOf(ShopRow(1) + "/txtLimitBuy"), "");
}

TEST_F(ShopRows, ThePriceTurnsToTheLackingColourWhenAPurchaseElsewhereLeavesTooFew) {
  // Goods 4 cost 150: with 200 ingots, a purchase of 60 elsewhere leaves 140.
  SetIngots(200);
  shop().BuyOnYuanBaoShop(5002);  // 50, leaves 150: still enough
  Frames();
  EXPECT_EQ(PriceColour(3), item_card::Hex("#000000"));
  EXPECT_EQ(TextOf(ShopRow(3) + "/Price/txtPrice"), "150");
  ASSERT_TRUE(shop().BuyOnYuanBaoShop(5006));  // 40, leaves 110
  Frames();
  EXPECT_EQ(PriceColour(3), item_card::Hex("#A30000"));
  EXPECT_EQ(PriceColour(5), item_card::Hex("#000000")) << "40 are still covered";
}

TEST_F(ShopRows, TooFewIngotsToastAndOpenTheTipOverTheShopWithoutABackdrop) {
  SetIngots(10);
  ASSERT_EQ(Backdrops(), 1);
  ASSERT_TRUE(h.Tap(ShopRow(3)));
  Frames(4);
  ASSERT_EQ(toasts->toasts().size(), 1u);
  EXPECT_EQ(toasts->toasts()[0].rfind("buzu_desc", 0), 0u) << toasts->toasts()[0];
  EXPECT_TRUE(Shown(kTip));
  EXPECT_TRUE(Shown(kRecharge)) << "the tip opens over the shop";
  EXPECT_EQ(Backdrops(), 1);
  EXPECT_EQ(Ingots(), 10);
  // Its go button carries the pay-mode switch; its close leaves the shop as it was.
  EXPECT_FALSE(Shown(std::string(kTip) + "/animaNode/BG/btnGo"));
  ASSERT_TRUE(h.Tap(std::string(kTip) + "/animaNode/BG/CloseBtn"));
  Frames(2);
  EXPECT_FALSE(Shown(kTip));
  EXPECT_TRUE(Shown(kRecharge));
}

TEST_F(ShopRows, TheArtifactResetItemIsRefusedWithoutAnArtifactAndOpensNoTip) {
  ASSERT_EQ(PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiNum(), 0);
  ASSERT_TRUE(h.Tap(ShopRow(2)));
  Frames(4);
  EXPECT_EQ(toasts->toasts(), (std::vector<std::string>{"reset_shenqi_item_no_buy_tip"}));
  EXPECT_EQ(Ingots(), 1000);
  EXPECT_FALSE(Shown(kTip));
}

TEST_F(ShopRows, APopUpGoodOpensItsDetailWhichClosesOnAPurchaseAndStaysOnARefusal) {
  ASSERT_TRUE(h.Tap(ShopRow(4)));
  Frames(4);
  auto* detail = Comp<UIYuanBaoShopItemDetailPanel>(kDetail);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(Ingots(), 1000) << "the row buys nothing itself";
  EXPECT_EQ(Backdrops(), 1);
  EXPECT_TRUE(Shown(kRecharge));
  EXPECT_EQ(TextOf(std::string(kDetail) + "/animaNode/BG/Name"), "银两箱");
  EXPECT_EQ(TextOf(std::string(kDetail) + "/animaNode/BG/Desc1"), "银两箱之用");
  engine::Transform* icon = detail->imgIcon->transform();
  EXPECT_NEAR(icon->localScale().x, 2.0f, 1e-4) << "a picture 90 wide fitted to 180";
  // A refusal (too few ingots) keeps it open and opens no tip.
  SetIngots(50);
  detail->OnBuyClick();
  Frames(2);
  EXPECT_TRUE(Shown(kDetail));
  EXPECT_FALSE(Shown(kTip));
  SetIngots(1000);
  detail->OnBuyClick();
  Frames(2);
  EXPECT_FALSE(Shown(kDetail));
  EXPECT_EQ(Ingots(), 920);
  EXPECT_EQ(TextOf(ShopRow(4) + "/txtLimitBuy"), "2/3");
}

}  // namespace
}  // namespace privilege_test
