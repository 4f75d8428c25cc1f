// The shop page: the list and its builder, the rows' prices and discounts, the detail with
// buying and locking, the refresh with pre-ordered goods, the advert for refreshes and the
// countdowns.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/Talent.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "panels/shop/UIShopItem.h"
#include "panels/shop/UIShopItemDetailPanel.h"
#include "panels/shop/UIShopPanel.h"
#include "panels/shop/UIShopYuGouSuccessPanel.h"
#include "ui/UIAdsButton.h"
#include "ui/UIAdsTipPanel.h"
#include "ui/UIItem.h"
#include "ui/UIResumeButton.h"

namespace shop_test {
namespace {

using Ids = std::vector<int>;

std::string TextOf(const engine::Ref<engine::Text>& t) { return t.IsLive() ? t->text() : "<none>"; }
// Asks for the whole hierarchy: a text that is active itself but sits under a hidden parent does
// not count as shown.
bool On(const engine::Ref<engine::Text>& t) { return t.IsLive() && t->gameObject()->activeInHierarchy(); }

// Fixture for the shop page. Tests name goods by pool id, and the helpers turn that into the
// module's offer, a row on the page or the detail opened from that row.
class ShopPage : public ShopWorld {
 protected:
  // The offer as the module holds it. RowPoolIds() gives what the page lists, and tests compare
  // the two to see whether the page has kept up.
  Ids OfferIds() {
    Ids out;
    for (const auto& e : shop().GetShopItems()) out.push_back(e->id);
    return out;
  }
  UIShopItem* RowOf(int poolId) {
    // A row without data is skipped, as rows handed back to the pool have none. When a good is
    // offered twice, the first row is returned.
    for (UIShopItem* r : Rows())
      if (r->data && r->data->id == poolId) return r;
    return nullptr;
  }
  // Goes through the row's click, as a player would. Null means that the good has no row or that
  // the detail did not open.
  UIShopItemDetailPanel* OpenDetail(int poolId) {
    UIShopItem* row = RowOf(poolId);
    if (!row) return nullptr;
    row->OnClick();
    Settle();
    return PanelComponent<UIShopItemDetailPanel>(UIShopItemDetailPanel::kPanelName);
  }
  UIAdsTipPanel* Prompt() { return PanelComponent<UIAdsTipPanel>("UIAdsTipPanel"); }
};

// Building the list also repairs the offer: broken entries are removed from the module and its
// document, not just left out on screen. The second case puts -3 and 0 side by side, where a
// removal that skipped the neighbour of a removed entry would leave one behind.
TEST_F(ShopPage, BrokenEntriesLeaveTheShopWhileTheListIsBuiltAndTheRestIsListedInOrder) {
  struct Case {
    const char* what;
    Ids offer;
    Ids rows;
  };
  const Case cases[] = {
      {"none broken", {1001, 1002, 1003}, {1001, 1002, 1003}},
      {"broken between good ones", {1001, 0, 1002, -3, 0, 1003}, {1001, 1002, 1003}},
      {"broken first and last", {0, 1004, 0}, {1004}},
      {"all broken", {0, -1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetOffer(c.offer);
    // The page of the first case is kept, so later cases need ResetItems() to list their new
    // offer.
    UIShopPanel* page = Page() ? Page() : OpenPage();
    ASSERT_NE(page, nullptr);
    page->ResetItems();
    Settle();
    EXPECT_EQ(RowPoolIds(), c.rows);
    EXPECT_EQ(OfferIds(), c.rows);
    // The saved document holds no broken entry either.
    const std::string doc = shop().DocumentText();
    // The comma ends the number, so just an id of exactly 0 matches; the next check catches
    // negative ids by their sign.
    EXPECT_EQ(doc.find("\"id\":0,"), std::string::npos) << doc;
    EXPECT_EQ(doc.find("\"id\":-"), std::string::npos) << doc;
  }
}

// Counts rows after exact steps of time. The first row comes with the page's start. The 0.005 s of
// that frame count as well: one more such frame makes 0.01 s and the second row, three more make
// 0.02 s and the third.
TEST_F(ShopPage, TheFirstRowComesAtOnceThenOnePerHundredthOfAnUnscaledSecond) {
  SetOffer({1001, 1002, 1003, 1004});
  Enter();
  // The page is made directly from its prefab instead of through the panel manager, so the test
  // decides in which frame it starts.
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/UI/Panel/UIShopPanel.prefab");
  ASSERT_TRUE(tmpl);
  struct Case {
    float scale, dt;
    int frames;
    size_t rows;
  };
  const Case cases[] = {
      {1, 0.005f, 1, 2},  // the start frame built the first; 0.01 s later the second
      {1, 0.5f, 3, 4},    // never more than one a frame
      {0, 0.005f, 3, 3},  // unscaled time: a frozen game still builds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", " + std::to_string(c.frames) + " frames of " + std::to_string(c.dt));
    engine::GameObject* page = engine::Instantiate(*tmpl, engine::GameObject::Find(kTopLayer));
    page->SetName("UIShopPanel");
    h.Step(0.005f);  // the page starts
    EXPECT_EQ(Rows().size(), 1u);
    // Changed after the start frame, so each case begins with the same single row.
    engine::Time::SetTimeScale(c.scale);
    h.Step(c.dt, c.frames);
    // The time scale is global and would otherwise stay frozen for the cases and tests that
    // follow.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(Rows().size(), c.rows);
    engine::GameObject::Destroy(page);
    h.Step(kFrame, 2);
  }
}

// The list shows a struck-out price with a discounted one when both conditions hold: the guest
// feature is open and the level gives a discount. At 8.5, 999 becomes 849.15 and shows as 849,
// while 7 becomes 5.95 and shows as 6.
TEST_F(ShopPage, RowsListThePoolPriceAndTheDiscountOnlyWithTheFeatureOpenAndAGuestDiscount) {
  struct Case {
    const char* what;
    bool open;
    int guestLv;
    int poolId;
    const char* price;
    bool discount;
    const char* discounted;
  };
  const Case cases[] = {
      {"999 at 8.5", true, 1, 1001, "999", true, "849"},
      {"7 at 8.5 lists 6", true, 1, 1002, "7", true, "6"},
      {"feature closed", false, 1, 1001, "999", false, ""},
      {"level 0 pays 100", true, 0, 1001, "999", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.open) OpenGuestLevels();
    // Sets the level directly, so a case can have a level while its feature is closed.
    shop()._Data.guibinLv = c.guestLv;
    SetOffer({c.poolId});
    OpenPage();
    UIShopItem* row = RowOf(c.poolId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row->txtPrice), c.price);
    EXPECT_EQ(Shown(row->zheKouObj), c.discount);
    EXPECT_EQ(Shown(row->zheKouLine), c.discount);
    // Without a discount the text is hidden and its content does not matter.
    if (c.discount) {
      EXPECT_EQ(TextOf(row->txtZheKouPrice), c.discounted);
    }
    EXPECT_EQ(TextOf(row->txtWeight), "100");
    EXPECT_EQ(TextOf(row->txtLittleType), "材料");
    // The offer holds pool ids while the purse and the item picture use item ids; the pool table
    // links the two.
    EXPECT_EQ(row->item->Id(), HelperMgr::Get<ShopItemPoolHelper>().GetItemId(c.poolId));
    engine::GameObject::Destroy(Page()->gameObject());
    Settle(2);
    // An opened feature and the guest level live in the registry, so a new one is made to keep the
    // closed case free of the open ones.
    PlayerData::ResetInstance();
    PlayerData::Instance();
  }
}

// Nothing in this test tells the page to refresh: the change of level has to reach the open rows
// and the guest area by itself.
TEST_F(ShopPage, AGuestLevelRaisedByReputationRefreshesTheRowsAndTheGuestArea) {
  OpenGuestLevels();
  SetOffer({1001});
  OpenPage();
  // Level 0 gives no discount although the feature is open, which makes the change below visible.
  ASSERT_FALSE(Shown(RowOf(1001)->zheKouObj));
  Reputation(60);  // the currency raises the guest level at once
  ASSERT_EQ(shop().GetGuiBinLv(), 1);
  EXPECT_TRUE(Shown(RowOf(1001)->zheKouObj));
  EXPECT_EQ(TextOf(RowOf(1001)->txtZheKouPrice), "849");
  EXPECT_EQ(TextOf(Page()->txtGuiBinLv), "1级");
  // The advert text follows the level as well: level 1 grants 3 refreshes, where level 0 grants 2
  // in the advert test.
  EXPECT_EQ(TextOf(Page()->txtAds), "观看广告可获得3次刷新");
}

// The detail calculates differently from the list: 7 at 8.5 is 5.95, listed as 6 but charged as 5.
// It also applies the guest level while the feature is closed. What the detail shows and what the
// purse loses must agree.
TEST_F(ShopPage, TheDetailShowsAndChargesTheFixedPointPriceEvenWithTheGuestFeatureClosed) {
  struct Case {
    const char* what;
    bool open;
    int guestLv;
    int poolId;
    int64_t charged;
  };
  const Case cases[] = {
      {"8.5 open", true, 1, 1002, 5},
      {"8.5 closed: the list shows 7, the purchase takes 5", false, 1, 1002, 5},
      {"level 0", true, 0, 1001, 999},
      {"999 at 8.5", true, 1, 1001, 849},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.open) OpenGuestLevels();
    shop()._Data.guibinLv = c.guestLv;
    // A second good stays on offer, so the test can tell removing the bought one from emptying the
    // list.
    SetOffer({c.poolId, 1003});
    // Enough for the dearest case, 999, which leaves 1.
    Silver(1000);
    OpenPage();
    UIShopItemDetailPanel* detail = OpenDetail(c.poolId);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Price(), c.charged);
    EXPECT_EQ(TextOf(detail->resumeBtn->txtResume), std::to_string(c.charged));
    EXPECT_EQ(TextOf(detail->txtName), HelperMgr::Get<CurrencyHelper>().GetName(detail->itemId));
    EXPECT_EQ(TextOf(detail->txtHaveCnt), "0");
    // Copied before the purchase, because buying closes the detail and its members must not be
    // read afterwards.
    const int itemId = detail->itemId;
    detail->OnBuyClick();
    Settle();
    // Checks the real deduction, such as 1000 - 5 = 995, and not just the displayed price.
    EXPECT_EQ(purse().GetValue(CurrencyEnum::YinLiang), 1000 - c.charged);
    EXPECT_EQ(purse().GetValue(itemId), 1);
    EXPECT_EQ(Panel(UIShopItemDetailPanel::kPanelName), nullptr) << "a purchase closes the detail";
    // The bought good left the list; the other stays.
    EXPECT_EQ(RowPoolIds(), (Ids{1003}));
    engine::GameObject::Destroy(Page()->gameObject());
    Settle(2);
    PlayerData::ResetInstance();
    PlayerData::Instance();
  }
}

TEST_F(ShopPage, ARefusedPurchaseLeavesTheDetailOpenWithTheModulesToast) {
  SetOffer({1001});
  // One short of the price of 999, the tightest case that must still be refused.
  Silver(998);
  OpenPage();
  UIShopItemDetailPanel* detail = OpenDetail(1001);
  ASSERT_NE(detail, nullptr);
  detail->OnBuyClick();
  Settle();
  // The refusal comes from the module; the page keeps the detail open and the good in its list.
  EXPECT_NE(Panel(UIShopItemDetailPanel::kPanelName), nullptr);
  EXPECT_EQ(toasts.back(), "银两不够");
  EXPECT_EQ(RowPoolIds(), (Ids{1001}));
}

// The two controls are named after the state they show. The one called Unlock is visible while the
// good is unlocked and locks it when clicked; Lock works the other way round.
TEST_F(ShopPage, LockingAndUnlockingToastTheColouredNameAndTheLockLimitRefuses) {
  SetOffer({1001, 1002, 1003, 1004});
  OpenPage();
  // Three locks are the limit of the parameter table.
  for (int id : {1002, 1003, 1004}) ASSERT_TRUE(shop().AddLockItem(IndexOf(id)));
  UIShopItemDetailPanel* detail = OpenDetail(1001);
  ASSERT_NE(detail, nullptr);
  // Item 18001 is what pool entry 1001 sells. The name is fetched in the form the toast uses,
  // colour included.
  const std::string name = HelperMgr::Get<CurrencyHelper>().GetColorName(18001, true);
  EXPECT_TRUE(Shown(detail->Unlock));
  EXPECT_FALSE(Shown(detail->Lock));
  // Three goods are locked already, so the fourth is refused and neither the detail nor the row
  // may change its sign.
  detail->OnUnlockClick();
  EXPECT_EQ(toasts.back(), "锁定的商品已达上限");
  EXPECT_FALSE(shop().IsLockItem(IndexOf(1001)));
  EXPECT_TRUE(Shown(detail->Unlock));
  EXPECT_FALSE(Shown(RowOf(1001)->Lock));

  // Frees one place, after which the same click succeeds.
  ASSERT_TRUE(shop().RemoveLockItem(IndexOf(1004)));
  detail->OnUnlockClick();
  EXPECT_EQ(toasts.back(), "已锁定" + name);
  EXPECT_TRUE(shop().IsLockItem(IndexOf(1001)));
  EXPECT_TRUE(Shown(detail->Lock));
  EXPECT_FALSE(Shown(detail->Unlock));
  EXPECT_TRUE(Shown(RowOf(1001)->Lock)) << "the row follows the lock event";
  EXPECT_FALSE(Shown(RowOf(1001)->Unlock));

  // Unlocking needs no free place and gives the row its former look back.
  detail->OnLockClick();
  EXPECT_EQ(toasts.back(), "已解锁" + name);
  EXPECT_FALSE(shop().IsLockItem(IndexOf(1001)));
  EXPECT_FALSE(Shown(RowOf(1001)->Lock));
  // White names show in white.
  EXPECT_NE(name.find("铁矿"), std::string::npos);
}

// A refresh would throw away a pre-ordered good that has turned up unlocked, so the page stops and
// shows the finds first. A locked good survives the refresh and needs no such stop.
TEST_F(ShopPage, ARefreshWithAnUnlockedPreOrderedGoodShowsTheFoundGoodsFirstAndRefreshesOnlyOnContinue) {
  struct Case {
    const char* what;
    Ids offer;
    Ids lockedPoolIds;
    std::vector<int32_t> preOrdered;
    Ids found;  // empty: the refresh runs at once
  };
  const Case cases[] = {
      {"an unlocked pre-ordered good", {1001, 1002}, {}, {18002}, {1002}},
      {"offered twice, found once", {1001, 1002, 1001}, {}, {18001}, {1001}},
      {"the only one is locked", {1001, 1002}, {1001}, {18001}, {}},
      {"pre-ordered goods not on offer", {1001}, {}, {30011}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetOffer(c.offer);
    for (int id : c.lockedPoolIds) ASSERT_TRUE(shop().AddLockItem(IndexOf(id)));
    // Pre-orders are kept as item ids, while the found list holds pool ids: item 18002 is found as
    // pool entry 1002.
    shop()._Data.yuGouItems = c.preOrdered;
    // Refreshes in stock, so the page does not turn to the advert prompt; a drop from 5 to 4 marks
    // one refresh.
    shop()._Data.releaseRefreshCnt = 5;
    UIShopPanel* page = Page() ? Page() : OpenPage();
    page->ResetItems();
    Settle();
    page->OnRefreshClick();
    Settle();
    auto* success = PanelComponent<UIShopYuGouSuccessPanel>(UIShopYuGouSuccessPanel::kPanelName);
    // Without a find the refresh has to have run already, and the case ends here.
    if (c.found.empty()) {
      EXPECT_EQ(success, nullptr);
      EXPECT_EQ(shop().GetReleaseRefreshCnt(), 4) << "refreshed at once";
      continue;
    }
    ASSERT_NE(success, nullptr);
    // In the second case 1001 is offered twice but listed once.
    EXPECT_EQ(page->yugouSuccessList, c.found);
    EXPECT_EQ(shop().GetReleaseRefreshCnt(), 5) << "nothing refreshed before continue";
    EXPECT_EQ(OfferIds(), c.offer);
    success->OnContinueClick();
    // A longer wait than usual, for the success panel to close and for the refresh that follows to
    // rebuild the rows.
    Settle(90);
    EXPECT_EQ(shop().GetReleaseRefreshCnt(), 4);
    EXPECT_EQ(Panel(UIShopYuGouSuccessPanel::kPanelName), nullptr);
    EXPECT_EQ(RowPoolIds(), OfferIds()) << "the page lists the new offer";
  }
}

// Closing is the way to keep the found goods: unlike continue, it must leave both the count and
// the offer alone.
TEST_F(ShopPage, TheSuccessPanelsCloseControlRefreshesNothing) {
  SetOffer({1001});
  shop()._Data.yuGouItems = {18001};
  OpenPage()->OnRefreshClick();
  Settle();
  auto* success = PanelComponent<UIShopYuGouSuccessPanel>(UIShopYuGouSuccessPanel::kPanelName);
  ASSERT_NE(success, nullptr);
  // Read while the success panel is open, so it also holds if opening the page changed the count.
  const int32_t before = shop().GetReleaseRefreshCnt();
  success->Close();
  // As long as the wait after continue, so a refresh that merely came late would be caught.
  Settle(90);
  EXPECT_EQ(Panel(UIShopYuGouSuccessPanel::kPanelName), nullptr);
  EXPECT_EQ(shop().GetReleaseRefreshCnt(), before);
  EXPECT_EQ(OfferIds(), (Ids{1001}));
}

// With no refreshes left, the refresh button leads to an advert prompt, and the reward is given
// when the advert finishes. The advert adds refreshes but does not itself refresh the offer.
TEST_F(ShopPage, WithoutARefreshTheAdvertPromptOffersRefreshesAndItsFinishGrantsThem) {
  struct Case {
    const char* what;
    FakePlatform::Answer answer;
    bool featureOpen;
    int guestLv;
    bool talent;
    int32_t refreshes;  // after the advert
    int64_t reputation;
    bool cooldown;
  };
  using A = FakePlatform::Answer;
  // An advert brings 2, 3 or 4 refreshes at guest levels 0, 1 and 2, and the talent adds its 2, so
  // level 0 reaches 4. Holding more than 3 starts the cooldown: 3 does not, 4 does. Reputation
  // comes with the open feature below the top level, 10 at level 0 and 12 at level 1.
  const Case cases[] = {
      {"granted, feature closed", A::AtOnce, false, 0, false, 2, 0, false},
      {"granted, feature open below the top", A::AtOnce, true, 0, false, 2, 10, false},
      {"granted at level 1", A::AtOnce, true, 1, false, 3, 12, false},
      {"granted at the top guest level", A::AtOnce, true, 2, false, 4, 0, true},
      {"granted with the talent: over 3 starts the cooldown", A::AtOnce, true, 0, true, 4, 10, true},
      {"cancelled", A::Cancel, true, 0, false, 0, 0, false},
      {"never answered", A::Never, true, 0, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.featureOpen) OpenGuestLevels();
    shop()._Data.guibinLv = c.guestLv;
    if (c.talent) PlayerData::GetDataForId<Talent>(DataEnum::Talent).haveTalents[ETalentType::ShopAdsExtraAddCnt] = 2;
    // Zero is what makes the refresh button ask for an advert.
    shop()._Data.releaseRefreshCnt = 0;
    platform.fake().adsAnswer = c.answer;
    platform.fake().adsPlacements.clear();
    SetOffer({1001});
    UIShopPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->OnRefreshClick();
    Settle();
    UIAdsTipPanel* tip = Prompt();
    ASSERT_NE(tip, nullptr);
    // Fetched from the module to check the prompt's text; the expected totals in the table stay
    // independent of it.
    const int per = shop().GetAdsAddRefreshCnt();
    EXPECT_EQ(TextOf(tip->txtContent), "观看视频获得<color=#459021ff>" + std::to_string(per) + "</color>次刷新");
    EXPECT_EQ(TextOf(tip->txtTitle), "刷新次数");
    EXPECT_EQ(TextOf(tip->txtAdsBtn), "观看");
    EXPECT_EQ(OfferIds(), (Ids{1001})) << "nothing refreshed";
    tip->ads->OnAdsClick();
    Settle();
    // One request for one click, whatever the answer was.
    EXPECT_EQ(platform.fake().adsPlacements, (std::vector<std::string>{"ads_shop_add_refresh_cnt"}));
    EXPECT_EQ(shop().GetReleaseRefreshCnt(), c.refreshes);
    EXPECT_EQ(purse().GetValue(CurrencyEnum::ShengWang), c.reputation);
    EXPECT_EQ(shop().adsCd > 0, c.cooldown);
    // Button and countdown take turns: during the cooldown the button is hidden and the time
    // stands in its place.
    EXPECT_EQ(Shown(engine::Ref<engine::GameObject>(page->AdsButton->gameObject())), !c.cooldown);
    EXPECT_EQ(On(page->txtCdTime), c.cooldown);
    if (c.cooldown) {
      EXPECT_EQ(TextOf(page->txtCdTime), "05:00后可观看");
    }
    // A cancelled advert and one that never answers are treated alike: nothing is granted and the
    // prompt stays for another try.
    const bool granted = c.answer == A::AtOnce;
    EXPECT_EQ(Prompt() == nullptr, granted) << "a refused advert leaves the prompt open";
    EXPECT_EQ(TextOf(page->txtRefreshCnt), std::to_string(c.refreshes) + "次");
    // Those two cases leave their prompt open, and it must not be found by the next one.
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    engine::GameObject::Destroy(page->gameObject());
    Settle(2);
    PlayerData::ResetInstance();
    PlayerData::Instance();
  }
}

// Covers two timers, the recovery of refreshes and the advert cooldown, which end independently.
TEST_F(ShopPage, TheCountdownsRunOnUnscaledTimeAndTheButtonComesBackWithTheCooldownsEnd) {
  SetOffer({1001});
  shop()._Data.releaseRefreshCnt = 4;
  shop().recoverTimer = 125;
  shop().adsCd = 61;
  UIShopPanel* page = OpenPage();
  EXPECT_TRUE(On(page->txtRefreshTime));
  // Opening the page uses up a part of a second, and the rest is cut to whole seconds: just under
  // 125 reads 02:04. The cooldown still stands at 61.
  EXPECT_EQ(TextOf(page->txtRefreshTime), "02:04");
  EXPECT_EQ(TextOf(page->txtCdTime), "01:01后可观看");
  engine::Time::SetTimeScale(0);
  // Four steps of half a second with game time frozen: two seconds pass on the unscaled clock, so
  // 02:04 becomes 02:02.
  h.Step(0.5f, 4);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(TextOf(page->txtRefreshTime), "02:02");
  // The module counts the cooldown down a second at a time.
  shop().adsCd = 0;
  // The page notices the end by itself within a frame, without a call to Refresh().
  Settle(1);
  EXPECT_FALSE(On(page->txtCdTime));
  EXPECT_TRUE(page->AdsButton->gameObject()->activeInHierarchy());
  // At the maximum no countdown is shown.
  shop()._Data.releaseRefreshCnt = shop().GetRecoverCntMax();
  page->Refresh();
  EXPECT_FALSE(On(page->txtRefreshTime));
}

// Either condition is enough. Level 9 without a cleared run is just below the limit, level 10
// meets it, and a cleared run shows the button even at level 2.
TEST_F(ShopPage, ThePreOrderButtonShowsAfterAClearedRunOrFromLevelTen) {
  struct Case {
    int32_t passLvCnt, level;
    bool shown;
  };
  const Case cases[] = {{0, 9, false}, {0, 10, true}, {1, 2, true}};
  SetOffer({1001});
  UIShopPanel* page = OpenPage();
  for (const Case& c : cases) {
    PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)._Data.passLvCnt = c.passLvCnt;
    PlayerData::GetDataForId<Level>(DataEnum::Level)._Data.curLevel = c.level;
    // One page serves the cases, so the button has to be able to appear on a standing page.
    page->Refresh();
    EXPECT_EQ(Shown(page->btnYuGou), c.shown) << c.passLvCnt << " " << c.level;
  }
  EXPECT_EQ(TextOf(page->txtLvDesc), "商店等级：0");
  EXPECT_TRUE(Shown(page->upgradeBtn));
  EXPECT_FALSE(Shown(page->maxShopFlag));
  // Shop level 2 is the highest in these tables, so the upgrade button gives way to the sign for
  // the maximum.
  shop()._Data.shopLv = 2;
  page->Refresh();
  EXPECT_FALSE(Shown(page->upgradeBtn));
  EXPECT_TRUE(Shown(page->maxShopFlag));
}

// Rows outlive their page in a pool and still listen to events. In that state they have no data,
// so their handlers must do nothing, and a later page has to fill them from the present state and
// not from what they showed before.
TEST_F(ShopPage, ARowParkedInThePoolIgnoresTheBusOnceItsPageIsGoneAndIsFilledAnewWhenTakenBack) {
  OpenGuestLevels();
  SetOffer({1001, 1002});
  UIShopPanel* page = OpenPage();
  std::vector<engine::Ref<UIShopItem>> rows;
  // Live references instead of plain pointers, so the test can ask whether the rows survived the
  // page.
  for (UIShopItem* r : Rows()) rows.emplace_back(r);
  ASSERT_EQ(rows.size(), 2u);
  // Must come before the page is destroyed: rows still attached to it would be destroyed along
  // with it.
  page->Clear();  // into the pool, as a rebuild does
  engine::GameObject::Destroy(page->gameObject());
  Settle(2);
  for (auto& r : rows) {
    ASSERT_TRUE(r.IsLive()) << "parked rows outlive the page";
    EXPECT_FALSE(r->gameObject()->activeSelf());
  }
  // Both bus events reach the parked rows, which have no page and no good now.
  Reputation(60);
  ASSERT_EQ(shop().GetGuiBinLv(), 1);
  // The offer belongs to the module, so locking works while no page is open.
  EXPECT_TRUE(shop().AddLockItem(IndexOf(1001)));
  for (auto& r : rows) {
    // Neither event may have filled the row or lit one of its signs.
    EXPECT_EQ(r->data, nullptr);
    EXPECT_FALSE(r->Lock->activeSelf());
    EXPECT_FALSE(r->zheKouObj->activeSelf());
  }
  // A new page takes them back and fills them with the present state.
  OpenPage();
  ASSERT_EQ(RowPoolIds(), (Ids{1001, 1002}));
  for (UIShopItem* r : Rows()) EXPECT_TRUE(r == rows[0].get() || r == rows[1].get()) << "a parked row is reused";
  // The lock and the discount both date from the time when the rows were parked. They show now
  // because the new page filled the rows from the module.
  EXPECT_TRUE(Shown(RowOf(1001)->Lock));
  EXPECT_FALSE(Shown(RowOf(1002)->Lock));
  EXPECT_TRUE(Shown(RowOf(1001)->zheKouObj));
}

}  // namespace
}  // namespace shop_test
