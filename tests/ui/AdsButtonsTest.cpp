/*
 * Taps the advert, share and purchase buttons of the fixture scene and checks what each one
 * spends, shows, counts and notifies. A test sets the fake platform's answer and the purse, taps
 * by object path, lets a frame pass and then reads the result label, the counters and the recorded
 * toasts. The scene has already started when a test body begins, so a purse changed there reaches
 * a button's display only after a refresh.
 */
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "core/EventManager.h"
#include "data/AdsCntBuy.h"
#include "data/AdsFinishData.h"
#include "data/Share.h"
#include "ui/PurchaseButtons.h"
#include "ui/UIAdsButton.h"

namespace ads_test {
namespace {

using engine::GameObject;
using Answer = FakePlatform::Answer;

class AdsButtons : public AdsWorld {
 protected:
  // Adds to the cards already owned; it does not set the number.
  void GiveCards(int n) { purse().AddValue(CurrencyEnum::NoAdsCard, mpz_class(n), false); }
  static int Adverts() { return PlayerData::GetDataForId<AdsFinishData>(DataEnum::AdsFinishData).GetCnt(); }
  static bool Shown(const std::string& path) {
    GameObject* g = Obj(path);
    return g != nullptr;  // Find reaches active objects only
  }
  // Taps and lets the frame end.
  void TapAndStep(const std::string& path) {
    ASSERT_TRUE(h.Tap(path)) << path;
    h.Step();
  }
};

// Follows the card path from start to end: the tap takes the card and notifies without asking the
// platform for an advert, then the button refreshes itself from the card mark to the advert mark.
TEST_F(AdsButtons, WithOneCardATapSpendsItNotifiesOnceAndShowsTheAdvertMark) {
  GiveCards(1);
  auto* btn = Comp<UIAdsButton>("Canvas/Ads");
  // The button started before the card was given, so it has to be refreshed by hand to see it.
  btn->ResetInit();
  EXPECT_TRUE(btn->isHasNoAdsCard);
  EXPECT_EQ(h.Text("Canvas/Ads/NoAdsCnt"), "<color=#f0f000ff> 1</color>/1");
  EXPECT_TRUE(Shown("Canvas/Ads/NoAdsCard"));
  EXPECT_FALSE(Shown("Canvas/Ads/GG"));
  int notified = 0;
  btn->adsFinish.AddListener([&] { ++notified; });
  TapAndStep("Canvas/Ads");
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(Result(), "广告奖励已发放");
  EXPECT_EQ(Cards(), 0);
  EXPECT_TRUE(fake().adsPlacements.empty());
  EXPECT_EQ(Adverts(), 0);  // a card counts no advert
  EXPECT_FALSE(btn->isHasNoAdsCard);
  EXPECT_TRUE(Shown("Canvas/Ads/GG"));
  EXPECT_TRUE(Shown("Canvas/Ads/Caption"));
  EXPECT_FALSE(Shown("Canvas/Ads/NoAdsCard"));
  EXPECT_FALSE(Shown("Canvas/Ads/NoAdsCnt"));
}

// Both buttons still show a card that is gone, so a tap has to look at the purse again rather than
// trust isHasNoAdsCard. Each then asks for an advert, and the answer to that decides whether it
// notifies.
TEST_F(AdsButtons, ACardSpentElsewhereSinceTheRefreshIsNotSpentAgain) {
  struct Case {
    Answer answer;
    int notified;
    const char* what;
  };
  for (const Case& k : {Case{Answer::AtOnce, 1, "the advert is granted"}, Case{Answer::Cancel, 0, "the advert is cancelled"}}) {
    SCOPED_TRACE(k.what);
    fake().adsAnswer = k.answer;
    // The fake platform lives through both passes, so the placements of the first would otherwise
    // be counted in the second.
    fake().adsPlacements.clear();
    GiveCards(1);
    auto* a = Comp<UIAdsButton>("Canvas/Ads");
    auto* call = Comp<AdsCall>("Canvas/AdsCall");
    a->ResetInit();
    call->ResetInit();
    ASSERT_TRUE(a->isHasNoAdsCard);
    ASSERT_TRUE(call->isHasNoAdsCard);
    // Both show the one card; the first tap spends it.
    purse().SubValue(CurrencyEnum::NoAdsCard, mpz_class(1), true);
    int notifiedA = 0, notifiedCall = 0;
    int la = a->adsFinish.AddListener([&] { ++notifiedA; });
    int lc = call->finishCall.AddListener([&] { ++notifiedCall; });
    TapAndStep("Canvas/Ads");
    TapAndStep("Canvas/AdsCall");
    // The order is that of the taps. The empty second name is what the caller passes for its
    // advert.
    EXPECT_EQ(fake().adsPlacements, (std::vector<std::string>{"ads_fixture", ""}));
    EXPECT_EQ(notifiedA, k.notified);
    EXPECT_EQ(notifiedCall, k.notified);
    EXPECT_EQ(Cards(), 0);
    // Both refreshed to the advert mark.
    EXPECT_FALSE(a->isHasNoAdsCard);
    EXPECT_TRUE(Shown("Canvas/Ads/GG"));
    EXPECT_TRUE(Shown("Canvas/AdsCall/GG"));
    // The listeners hold references to counters that end with this pass; left in place, they would
    // write to dead variables on the next one.
    a->adsFinish.RemoveListener(la);
    call->finishCall.RemoveListener(lc);
  }
}

// The advert button logs an error and asks for nothing when its placement name is empty, while the
// caller sends the empty name on and gets its reward. The count of one advert therefore comes from
// the second tap alone.
TEST_F(AdsButtons, AnEmptyPlacementNameStopsTheAdvertButtonButNotTheCaller) {
  int notified = 0;
  Comp<UIAdsButton>("Canvas/NoName")->adsFinish.AddListener([&] { ++notified; });
  TapAndStep("Canvas/NoName");
  EXPECT_TRUE(h.log().Contains("广告名称为空！！！"));
  EXPECT_TRUE(fake().adsPlacements.empty());
  EXPECT_EQ(notified, 0);
  TapAndStep("Canvas/AdsCall");
  EXPECT_EQ(fake().adsPlacements, std::vector<std::string>{""});
  EXPECT_EQ(Result(), "广告调用奖励");
  EXPECT_EQ(Adverts(), 1);
}

TEST_F(AdsButtons, TheCallerRefreshesWhenEnabledAndCountsWithoutAColourTag) {
  GiveCards(2);
  GameObject* obj = Obj("Canvas/AdsCall");
  // Switching the object off and on runs its enable step, which has to pick up the two cards
  // without a call to ResetInit.
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_EQ(h.Text("Canvas/AdsCall/NoAdsCnt"), "2/1");
  TapAndStep("Canvas/AdsCall");
  EXPECT_EQ(Cards(), 1);
  EXPECT_EQ(h.Text("Canvas/AdsCall/NoAdsCnt"), "1/1");
  EXPECT_TRUE(fake().adsPlacements.empty());
}

TEST_F(AdsButtons, ThePlainAdvertButtonIgnoresCards) {
  GiveCards(1);
  TapAndStep("Canvas/Green");
  EXPECT_EQ(fake().adsPlacements, std::vector<std::string>{"ads_green"});
  EXPECT_EQ(Cards(), 1);
  EXPECT_EQ(Result(), "绿色广告奖励");
  EXPECT_EQ(Adverts(), 1);
}

// A held answer leaves the label empty until FlushAnswers delivers it. In the second half the
// button is destroyed between the tap and the answer, so the late answer must find no listener to
// run.
TEST_F(AdsButtons, AnAdvertAnsweredLaterNotifiesThenAndOnlyWhileTheButtonLives) {
  fake().adsAnswer = Answer::Later;
  TapAndStep("Canvas/Ads");
  EXPECT_EQ(Result(), "");
  fake().FlushAnswers();
  EXPECT_EQ(Result(), "广告奖励已发放");
  // A button gone before the answer notifies nobody.
  Comp<engine::Text>("Canvas/Result/Label")->SetText("");
  TapAndStep("Canvas/Ads");
  GameObject::Destroy(Obj("Canvas/Ads"));
  // Lets the removal finish before the held answer is delivered.
  h.Step();
  fake().FlushAnswers();
  EXPECT_EQ(Result(), "");
}

// Index 2 gives the id 302, and the goal is 2. The taps bring the count to 1, 2 and 3, and the
// notifications to 0, 1 and 2: the first falls short of the goal, the second reaches it and the
// third notifies again beyond it.
TEST_F(AdsButtons, TheAdvertCounterCountsUnderItsIdAndNotifiesFromItsGoalOn) {
  auto* counter = Comp<AdsCntBuyBtn>("Canvas/AdsCnt");
  counter->SetIndex(2, 2);
  EXPECT_EQ(counter->adsCntId, 302);
  EXPECT_EQ(h.Text("Canvas/AdsCnt/Show"), "看广告解锁<color=#ff0000ff> 0</color>/2 ");
  int notified = 0;
  counter->finishCall.AddListener([&] { ++notified; });
  const int expected[] = {0, 1, 2};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TapAndStep("Canvas/AdsCnt");
    EXPECT_EQ(PlayerData::GetDataForId<AdsCntBuy>(DataEnum::AdsCntBuy).GetCnt(302), i + 1);
    EXPECT_EQ(notified, expected[i]);
    EXPECT_EQ(h.Text("Canvas/AdsCnt/Show"), "看广告解锁<color=#ff0000ff> " + std::to_string(i + 1) + "</color>/2 ");
  }
  // The toast follows each advert watched, also the first one, which does not notify yet.
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>(3, "广告观看完成"));
}

// The price is 500. Owning exactly 500 pays and leaves 0; owning 499 takes nothing, writes no
// result and toasts instead.
TEST_F(AdsButtons, TheCurrencyButtonPaysExactlyItsAmountOrToasts) {
  struct Case {
    int owned;
    bool paid;
  };
  auto* btn = Comp<BlueJinBuyBtn>("Canvas/BlueJin");
  EXPECT_EQ(h.Text("Canvas/BlueJin/Cnt"), "0");
  btn->SetCurrCnt(500);
  EXPECT_EQ(h.Text("Canvas/BlueJin/Cnt"), "0");  // the text follows at the next ResetCnt
  btn->ResetCnt();
  EXPECT_EQ(h.Text("Canvas/BlueJin/Cnt"), "500");
  for (const Case& k : {Case{500, true}, Case{499, false}}) {
    SCOPED_TRACE(k.owned);
    toasts->Clear();
    // The label keeps the last text written, so without this the refused purchase would still show
    // the result of the paid one.
    Comp<engine::Text>("Canvas/Result/Label")->SetText("");
    SetSilver(k.owned);
    TapAndStep("Canvas/BlueJin");
    EXPECT_EQ(Silver(), k.paid ? 0 : k.owned);
    EXPECT_EQ(Result(), k.paid ? "银两购买完成" : "");
    EXPECT_EQ(toasts->toasts(), k.paid ? std::vector<std::string>{} : std::vector<std::string>{"货币不足"});
  }
}

TEST_F(AdsButtons, ThePlatformSwitchesFollowPayModeAndThePromotionBox) {
  // Under the offline answers pay mode is off and the promotion entry goes.
  EXPECT_EQ(Obj("Canvas/PayOnly"), nullptr);
  EXPECT_EQ(Obj("Canvas/Tuiguang"), nullptr);
  // The scene's own two objects were already hidden under the offline answers, so the switches are
  // turned on first and new objects are then made to read them.
  fake().neiGou = true;
  fake().tgBox = true;
  auto* pay = GameObject::Create("PayOnly2", Obj("Canvas"), true);
  pay->AddComponent<IsPayMode>();
  auto* entry = GameObject::Create("Tuiguang2", Obj("Canvas"), true);
  auto* tg = entry->AddComponent<TuiguangBtn>();
  h.Step(kFrame, 2);
  EXPECT_NE(Obj("Canvas/PayOnly2"), nullptr);
  ASSERT_NE(Obj("Canvas/Tuiguang2"), nullptr);
  tg->ClickBtn();
  h.Step(kFrame, 3);
  ASSERT_NE(Obj("Canvas/OpenPanelMgr/TuiguangPanel"), nullptr);
  EXPECT_NE(Obj("Canvas/OpenPanelMgr/TuiguangPanel/BG/GotoGameBtn"), nullptr);
  int awards = 0;
  // Only its address matters: it is the owner the listener is bound to.
  auto owner = std::make_shared<int>(0);
  EventAction listen = EventAction::Bind(owner.get(), [&](const std::string&, const std::string&, const std::string&) { ++awards; });
  EventManager::Instance().AddEventListener(CV_EventType::FlushGetAwardTGBox, listen);
  ASSERT_TRUE(h.Tap("Canvas/OpenPanelMgr/TuiguangPanel/BG/GotoGameBtn"));
  // The listener counts into a local variable and the event manager outlives this test, so it has
  // to be taken off before the test ends.
  EventManager::Instance().RemoveEventListener(CV_EventType::FlushGetAwardTGBox, listen);
  EXPECT_EQ(awards, 1);
}

TEST_F(AdsButtons, OnlyAGrantedShareNotifiesAndCounts) {
  struct Case {
    Answer answer;
    bool granted;
  };
  // The granted case has to stay last: the label is not cleared between the passes, and the
  // refused ones expect it empty.
  for (const Case& k : {Case{Answer::Cancel, false}, Case{Answer::Fail, false}, Case{Answer::AtOnce, true}}) {
    SCOPED_TRACE(static_cast<int>(k.answer));
    fake().shareAnswer = k.answer;
    toasts->Clear();
    // The share count carries over from case to case, so each one is measured against its own
    // start.
    const int before = PlayerData::GetDataForId<Share>(DataEnum::Share).GetCnt();
    TapAndStep("Canvas/Share");
    EXPECT_EQ(PlayerData::GetDataForId<Share>(DataEnum::Share).GetCnt(), before + (k.granted ? 1 : 0));
    EXPECT_EQ(Result(), k.granted ? "分享奖励" : "");
    EXPECT_EQ(toasts->toasts(), k.granted ? std::vector<std::string>{"分享成功"} : std::vector<std::string>{});
  }
}

TEST_F(AdsButtons, WithoutASharePointTheSwitchShowsTheAdvertButton) {
  EXPECT_NE(Obj("Canvas/ShareOrAds/AdsBtn"), nullptr);
  EXPECT_EQ(Obj("Canvas/ShareOrAds/ShareBtn"), nullptr);
}

}  // namespace
}  // namespace ads_test
