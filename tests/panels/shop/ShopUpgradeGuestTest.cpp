// The shop upgrade panel with its advert for a small shortfall, and the guest-level panel.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Talent.h"
#include "engine/ui/Text.h"
#include "panels/shop/UIGuiBinPanel.h"
#include "panels/shop/UIShopUpgradePanel.h"
#include "ui/UIAdsButton.h"
#include "ui/UIAdsTipPanel.h"
#include "ui/UIItem.h"
#include "ui/UIResumeButton.h"

namespace shop_test {
namespace {

// A label that is gone yields a marker text, so the comparison fails with a readable message
// instead of a call through a dead reference.
std::string TextOf(const engine::Ref<engine::Text>& t) { return t.IsLive() ? t->text() : "<none>"; }

class ShopPanels : public ShopWorld {
 protected:
  // The type and the name must belong to the same panel, as the component is looked up on the
  // panel of that name. Nothing is passed for setup, so the panel has to fill itself from the
  // player's data.
  template <typename T>
  T* Open(const std::string& name) {
    if (!engine::GameObject::Find(kPanels)) Enter();
    UIOpenPanelMgr::Instance()->OpenPanel(name, nullptr);
    Settle();
    return PanelComponent<T>(name);
  }
  // Gives the item ids in the order of the cells, so comparisons with it also check the order.
  std::vector<int> CellItems(UIShopUpgradePanel* panel) {
    std::vector<int> out;
    engine::GameObject* content = panel->itemView->content->gameObject();
    for (int i = 0; i < content->childCount(); ++i)
      if (auto* item = content->GetChild(i)->GetComponent<UIItem>()) out.push_back(item->Id());
    return out;
  }
};

TEST_F(ShopPanels, TheUpgradePanelListsTheNextLevelsGoodsAndItsPrice) {
  Silver(1000);
  auto* panel = Open<UIShopUpgradePanel>(UIShopUpgradePanel::kPanelName);
  ASSERT_NE(panel, nullptr);
  // Level 1 adds 1005 (青钢剑) and 1006 (传家宝).
  EXPECT_EQ(CellItems(panel), (std::vector<int>{40002, 60001}));
  // The label shows the price of the upgrade with a thousands separator, although the purse holds
  // only 1000.
  EXPECT_EQ(TextOf(panel->resumeButton->txtResume), "300,000");
  // The panel is closed before the level changes, so the next Open shows one filled from the new
  // level.
  UIOpenPanelMgr::Instance()->ClearAllPanel();
  Settle(2);
  // Below the top level with nothing to add, and at the top: no cells.
  shop()._Data.shopLv = 1;
  panel = Open<UIShopUpgradePanel>(UIShopUpgradePanel::kPanelName);
  EXPECT_TRUE(CellItems(panel).empty());
  UIOpenPanelMgr::Instance()->ClearAllPanel();
  Settle(2);
  shop()._Data.shopLv = 2;
  panel = Open<UIShopUpgradePanel>(UIShopUpgradePanel::kPanelName);
  EXPECT_TRUE(CellItems(panel).empty());
  // At the top level a click must neither raise the level nor offer the advert.
  panel->OnUpgadeClick();
  Settle();
  EXPECT_EQ(shop().GetShopLv(), 2);
  EXPECT_EQ(PanelComponent<UIAdsTipPanel>("UIAdsTipPanel"), nullptr);
}

TEST_F(ShopPanels, AShortfallOfAtMost200000OffersTheAdvertWhichUpgradesWithAllTheSilver) {
  using A = FakePlatform::Answer;
  struct Case {
    const char* what;
    int64_t silver;
    A answer;
    bool prompt;
    int lv;
    int64_t silverAfter;
    bool panelOpen;
  };
  // The price is 300000, so 100000 silver is short by exactly 200000 and still gets the offer,
  // while 99999 is short by 200001 and does not. An upgrade by advert takes whatever silver there
  // is, which leaves 0; a cancelled or unanswered advert takes nothing.
  const Case cases[] = {
      {"enough silver", 300000, A::AtOnce, false, 1, 0, false},
      {"short by exactly 200000", 100000, A::AtOnce, true, 1, 0, false},
      {"short by 1", 299999, A::AtOnce, true, 1, 0, false},
      {"short by 200001", 99999, A::AtOnce, false, 0, 99999, true},
      {"short by 200000, the advert cancelled", 100000, A::Cancel, true, 0, 100000, true},
      {"short by 200000, the advert never answered", 100000, A::Never, true, 0, 100000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have raised the level to 1, so every case starts again from 0.
    shop()._Data.shopLv = 0;
    Silver(c.silver);
    toasts.clear();
    // Set before the click, because the fake may answer within the call itself.
    platform.fake().adsAnswer = c.answer;
    platform.fake().adsPlacements.clear();
    auto* panel = Open<UIShopUpgradePanel>(UIShopUpgradePanel::kPanelName);
    ASSERT_NE(panel, nullptr);
    panel->OnUpgadeClick();
    Settle();
    auto* tip = PanelComponent<UIAdsTipPanel>("UIAdsTipPanel");
    EXPECT_EQ(tip != nullptr, c.prompt);
    if (tip) {
      // The amount in the prompt is the shortfall and not the price: with 299999 silver it reads
      // 1.
      EXPECT_EQ(TextOf(tip->txtContent), "还差<color=#ff0000>" + std::to_string(300000 - c.silver) + "</color>银两，观看视频即可升级");
      EXPECT_EQ(TextOf(tip->txtTitle), "银两不够");
      EXPECT_NE(Panel(UIShopUpgradePanel::kPanelName), nullptr) << "the prompt opens over the panel";
      tip->ads->OnAdsClick();
      Settle();
      // The placement is recorded once whatever the answer, so cancelled and unanswered adverts
      // count as requested too.
      EXPECT_EQ(platform.fake().adsPlacements, (std::vector<std::string>{"ads_shop_upgrade"}));
    }
    // The toast about missing silver comes with every shortfall, whether or not the advert is
    // offered. Only the first toast is compared, as others may follow it.
    if (c.silver < 300000) {
      EXPECT_EQ(toasts.front(), "银两不够");
    }
    EXPECT_EQ(shop().GetShopLv(), c.lv);
    EXPECT_EQ(purse().GetValue(CurrencyEnum::YinLiang), c.silverAfter);
    // The panel closes in just those cases where the level rose.
    EXPECT_EQ(Panel(UIShopUpgradePanel::kPanelName) != nullptr, c.panelOpen);
    // Cases without an upgrade leave the panel open, so everything is closed before the next one.
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    Settle(2);
  }
}

TEST_F(ShopPanels, TheAdvertsUpgradeRefusedAfterTheSilverDroppedLeavesThePanelOpen) {
  Silver(100000);
  // Holds the answer back until FlushAnswers, which leaves room to change the silver between the
  // request and the reward.
  platform.fake().adsAnswer = FakePlatform::Answer::Later;
  auto* panel = Open<UIShopUpgradePanel>(UIShopUpgradePanel::kPanelName);
  panel->OnUpgadeClick();
  Settle();
  auto* tip = PanelComponent<UIAdsTipPanel>("UIAdsTipPanel");
  ASSERT_NE(tip, nullptr);
  tip->ads->OnAdsClick();
  // One silver less moves the shortfall from 200000 to 200001, past the limit, so the reward
  // arrives when the offer no longer holds. Nothing may be taken then.
  Silver(99999);
  platform.fake().FlushAnswers();
  Settle();
  EXPECT_EQ(shop().GetShopLv(), 0);
  EXPECT_EQ(purse().GetValue(CurrencyEnum::YinLiang), 99999);
  EXPECT_NE(Panel(UIShopUpgradePanel::kPanelName), nullptr);
}

TEST_F(ShopPanels, TheGuestPanelShowsTheDiscountTheAdvertRefreshesAndTheReputationBar) {
  struct Case {
    const char* what;
    int lv;
    int64_t reputation;
    bool talent;
    bool discount;
    const char* zheKou;
    const char* ads;
    bool top;
    float width;
    const char* sw;
  };
  // The talent adds 2 to the 3 refreshes of level 1, and the text gives the total of 5 first and
  // the bonus after it. In the last row the width and the amount are never compared, since the bar
  // is hidden at the top level.
  const Case cases[] = {
      {"level 0 has no discount", 0, 25, false, false, "", "", false, 148.5f, "25/50"},
      {"level 1 at 8.5", 1, 75, false, true, "8.5折", "3次", false, 148.5f, "75/150"},
      {"with the talent", 1, 0, true, true, "8.5折", "5次天赋加成+2次", false, 0, "0/150"},
      {"above the need: a full bar and the true amount", 1, 500, false, true, "8.5折", "3次", false, 297, "500/150"},
      {"the top level", 2, 500, false, true, "8.0折", "4次", true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // At the top level the reputation raises nothing; then the level under test.
    shop()._Data.guibinLv = 2;
    // Set at level 0, a reputation of 75 would pay the 50 for level 1 at once and leave 25, not
    // the 75 the case asks for.
    Reputation(c.reputation);
    shop()._Data.guibinLv = c.lv;
    auto& talents = PlayerData::GetDataForId<Talent>(DataEnum::Talent).haveTalents;
    // The talents belong to the player's data and outlast the panel, so one case's bonus would
    // carry over into the next.
    talents.clear();
    if (c.talent) talents[ETalentType::ShopAdsExtraAddCnt] = 2;
    auto* panel = Open<UIGuiBinPanel>(UIGuiBinPanel::kPanelName);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(panel->txtLv), std::to_string(c.lv) + "级");
    EXPECT_EQ(Shown(panel->noZheKouFlag), !c.discount);
    EXPECT_EQ(Shown(panel->zheKouShow), c.discount);
    EXPECT_EQ(Shown(panel->adsRewardShow), c.discount);
    if (c.discount) {
      EXPECT_EQ(TextOf(panel->txtZheKou), c.zheKou);
      EXPECT_EQ(TextOf(panel->txtAdsRewardCnt), c.ads);
    }
    EXPECT_EQ(Shown(panel->maxFlag), c.top);
    EXPECT_EQ(Shown(panel->swState), !c.top);
    EXPECT_EQ(Shown(panel->tipObj), !c.top);
    if (!c.top) {
      EXPECT_EQ(panel->rectSW->sizeDelta.x, c.width);
      EXPECT_EQ(TextOf(panel->txtShengWang), c.sw);
    }
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    Settle(2);
  }
}

TEST_F(ShopPanels, TheGuestPanelFollowsALevelRaisedWhileItIsOpen) {
  // 20 is below the need of 50, so the panel opens at level 0 with nothing raised yet.
  Reputation(20);
  auto* panel = Open<UIGuiBinPanel>(UIGuiBinPanel::kPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextOf(panel->txtShengWang), "20/50");
  Reputation(70);  // the currency raises the level, paying 50
  // The labels below mean something only once the level has risen, so the test ends here
  // otherwise. They are read without another Settle.
  ASSERT_EQ(shop().GetGuiBinLv(), 1);
  EXPECT_EQ(TextOf(panel->txtLv), "1级");
  EXPECT_EQ(TextOf(panel->txtShengWang), "20/150");
  // 70 - 50 leaves 20, and the need is now 150, so the bar is 20 / 150 x 297 = 39.6 wide.
  EXPECT_EQ(panel->rectSW->sizeDelta.x, 39.6f);
}

}  // namespace
}  // namespace shop_test
