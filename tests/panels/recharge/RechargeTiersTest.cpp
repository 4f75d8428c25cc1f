// The recharge tiers with the payment double, and the ways into the recharge panel: the ingot
// button's bounce and the privilege panel's recharge button.
#include "../privilege/PrivilegeWorld.h"

#include "core/UIOpenPanelMgr.h"
#include "engine/scene/Transform.h"
#include "panels/privilege/UITeQuanPanel.h"
#include "panels/recharge/UIChongZhiPanel.h"
#include "panels/recharge/UIChongZhiShopItem.h"
#include "panels/recharge/UIYuanbaoBtn.h"
#include "ui/DelayDelete.h"
#include "ui/TapGroup.h"

namespace privilege_test {
namespace {

class RechargeTiers : public PrivilegeWorld {
 protected:
  // Tiers and shop goods share the same row paths, so this names a tier only while tab 0 is
  // chosen.
  std::string TierRow(int index) { return ShopRow(index); }
  int64_t Exp() { return purse().GetValue(static_cast<int>(CurrencyEnum::TeQuanEXP)); }
};

TEST_F(RechargeTiers, AFirstPaymentPaysDoubleAndDropsTheTipTheNextPaysOnce) {
  // With pay mode off the groups of tab 0 hold no rows, and there would be no tier to tap.
  fake().neiGou = true;
  Enter();
  UIChongZhiPanel* panel = OpenRecharge();
  ASSERT_NE(panel, nullptr);
  panel->tapGroup->ChangeTapToIndex(0);
  // The list is built one group at a time, so the rows need some frames before they can be read or
  // tapped.
  Frames(10);
  const std::string tip = TierRow(0) + "/ShouChongTip";
  ASSERT_TRUE(Shown(tip));
  EXPECT_EQ(TextOf(tip + "/txtShouChongTip"), "首充双倍");
  EXPECT_EQ(TextOf(TierRow(0) + "/Price/txtPrice"), "6元");
  EXPECT_EQ(TextOf(TierRow(0) + "/txtName"), "档位1");

  ASSERT_TRUE(h.Tap(TierRow(0)));
  Frames(2);
  // Nothing is granted before the platform reports the payment done.
  EXPECT_EQ(fake().payments, (std::vector<int32_t>{6}));
  EXPECT_EQ(Ingots(), 0);
  EXPECT_EQ(Exp(), 0);
  EXPECT_TRUE(Shown(tip));

  fake().CompletePayments();
  Frames(2);
  // The tier's plain amount is 60: doubled it gives 120 here, and the second payment adds 60 for
  // 180. Experience is not doubled, going up by 10 each time.
  EXPECT_EQ(Ingots(), 120);
  EXPECT_EQ(Exp(), 10);
  EXPECT_FALSE(Shown(tip));
  EXPECT_TRUE(Shown(TierRow(1) + "/ShouChongTip")) << "the other tiers keep their double";

  ASSERT_TRUE(h.Tap(TierRow(0)));
  fake().CompletePayments();
  Frames(2);
  EXPECT_EQ(Ingots(), 180);
  EXPECT_EQ(Exp(), 20);
}

TEST_F(RechargeTiers, APaymentThatAnswersAfterThePanelClosedStillPays) {
  fake().neiGou = true;
  Enter();
  UIChongZhiPanel* panel = OpenRecharge();
  ASSERT_NE(panel, nullptr);
  panel->tapGroup->ChangeTapToIndex(0);
  Frames(10);
  ASSERT_TRUE(h.Tap(TierRow(1)));
  // The panel is closed between the tap and the answer, so the 240 ingots have to be credited
  // without a row or panel to receive them.
  UIOpenPanelMgr::Instance()->ClearAllPanel();
  Frames(3);
  ASSERT_FALSE(Shown(kRecharge));
  fake().CompletePayments();
  Frames();
  EXPECT_EQ(Ingots(), 240);
}

TEST_F(RechargeTiers, TheIngotButtonBouncesBackToItsOwnScale) {
  Enter();
  auto* btn = Comp<UIYuanbaoBtn>(kYuanbaoBtn);
  ASSERT_NE(btn, nullptr);
  // The resting scale is 0.8, not 1, so a bounce that ended on a fixed scale of 1 would fail
  // below.
  EXPECT_FLOAT_EQ(btn->originScale.x, 0.8f);
  btn->ClickBtn();
  EXPECT_FLOAT_EQ(btn->transform()->localScale().x, 1.1f);
  // The click jumps to 1.1 at once; after 0.1 s the scale must lie strictly between the two ends,
  // and after 0.25 s in all it is back at 0.8.
  h.Run(0.1);
  const float mid = btn->transform()->localScale().x;
  EXPECT_LT(mid, 1.1f);
  EXPECT_GT(mid, 0.8f);
  h.Run(0.15);
  EXPECT_FLOAT_EQ(btn->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(btn->transform()->localScale().y, 0.8f);
  ASSERT_TRUE(Shown(kRecharge));
  EXPECT_EQ(Comp<UIChongZhiPanel>(kRecharge)->tapGroup->Index(), UIYuanbaoBtn::kShopTab);
}

TEST_F(RechargeTiers, ThePrivilegePanelsRechargeButtonOpensTheDefaultTabAndCloses) {
  Enter();
  UITeQuanPanel* privilegePanel = OpenPrivilege();
  ASSERT_NE(privilegePanel, nullptr);
  // The level is set by hand and takes effect on the page through Refresh; the button is checked
  // for before it is tapped.
  privilegePanel->showLv = 2;
  privilegePanel->Refresh();
  const std::string go = std::string(kPrivilege) + "/animaNode/BG/btnGroup/btnChongZhi";
  ASSERT_TRUE(Shown(go));
  ASSERT_TRUE(h.Tap(go));
  auto* close = privilegePanel->GetComponent<DelayDelete>();
  ASSERT_NE(close, nullptr);
  // Closing is delayed, so the panel's pointer still serves right after the tap. After the 30
  // frames the panel is looked up by path instead.
  EXPECT_TRUE(close->enabled());
  Frames(30);
  EXPECT_FALSE(Shown(kPrivilege));
  auto* recharge = Comp<UIChongZhiPanel>(kRecharge);
  ASSERT_NE(recharge, nullptr);
  // The template's own tab: the shop, as the recharge tab is a pay-only one.
  EXPECT_EQ(recharge->tapGroup->Index(), 1);
  EXPECT_EQ(RowsPerGroup(), (std::vector<int>{3, 3, 2}));
}

TEST_F(RechargeTiers, TheRechargePanelsExperienceBoxOpensThePrivilegePanelInItsPlace) {
  Enter();
  PlantPrivilege(1, {1});
  ASSERT_NE(OpenRecharge(), nullptr);
  ASSERT_TRUE(h.Tap(std::string(kRecharge) + "/animaNode/BG/expEntry"));
  // Gives the recharge panel time to go and the privilege panel time to open, since both are
  // checked afterwards.
  Frames(30);
  EXPECT_FALSE(Shown(kRecharge));
  auto* panel = Comp<UITeQuanPanel>(kPrivilege);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->showLv, 1);
  EXPECT_TRUE(Shown(std::string(kPrivilege) + "/animaNode/BG/btnGroup/AlreadyGetFlag"));
}

}  // namespace
}  // namespace privilege_test
