// The automatic attack's main-screen button: the unlock at its level, for a no-advert card or
// for an advert, the cost display, and the pulse.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "data/Level.h"
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "panels/autoattack/YuQiBtn.h"
#include "panels/stall/MarketWorld.h"

namespace stall_test {
namespace {

class YuQiButton : public MarketWorld {
 protected:
  engine::GameObject* Button() { return Obj(kButton); }
  YuQiBtn* Btn() { return Button()->GetComponent<YuQiBtn>(); }
  float Alpha() { return Button()->GetComponent<engine::CanvasGroup>()->alpha; }
  // Sets the level and raises the event that reports it, as the button learns of a level change
  // only through FlushLevel.
  static void ReachLevel(int lv) {
    PlayerData::GetDataForId<Level>(DataEnum::Level)._Data.curLevel = lv;
    EventManager::Instance().EventTrigger(CV_EventType::FlushLevel);
  }
  FakePlatform& fake() { return platform.fake(); }
};

TEST_F(YuQiButton, ALevelChangeReachingTheUnlockLevelUnlocksWithoutATapAndOpensNoPanel) {
  Enter();
  ASSERT_FALSE(yuqi().IsUnlock());
  EXPECT_TRUE(Shown(Button(), "closeShow"));
  EXPECT_FALSE(Shown(Button(), "openShow"));
  EXPECT_EQ(Button()->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>()->color,
            (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // One level short of the unlock: the button must stay locked and its alpha must stay at 1.
  ReachLevel(2);
  Settle(5);
  EXPECT_FALSE(yuqi().IsUnlock());
  EXPECT_EQ(Alpha(), 1) << "no pulse while locked";

  // Level 3 is the unlock level. The event alone has to unlock; nothing is tapped.
  ReachLevel(3);
  EXPECT_TRUE(yuqi().IsUnlock());
  EXPECT_EQ(toasts, std::vector<std::string>{"御气开启"});
  EXPECT_TRUE(Shown(Button(), "openShow"));
  EXPECT_FALSE(Shown(Button(), "closeShow"));
  EXPECT_EQ(Button()->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>()->color,
            (engine::Color{1, 1, 1, 1}));
  Settle(30);
  EXPECT_LT(Alpha(), 1) << "the pulse runs";
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{});
}

TEST_F(YuQiButton, APlayerAlreadyAtTheUnlockLevelStartsUnlocked) {
  // Set before the scene loads and without an event, so the button has to check the level itself
  // when it starts.
  PlayerData::GetDataForId<Level>(DataEnum::Level)._Data.curLevel = 5;
  Enter();
  EXPECT_TRUE(yuqi().IsUnlock());
  EXPECT_TRUE(Shown(Button(), "openShow"));
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{});
}

TEST_F(YuQiButton, ATapWithCardsSpendsOneUnlocksAndOpensThePanel) {
  Hold(CurrencyEnum::NoAdsCard, 2);
  Enter();
  EXPECT_TRUE(Shown(Button(), "closeShow/NoAdsCard"));
  EXPECT_TRUE(Shown(Button(), "closeShow/NoAdsCnt"));
  EXPECT_FALSE(Shown(Button(), "closeShow/GG"));
  EXPECT_FALSE(Shown(Button(), "closeShow/Caption"));
  // The text shows the cards held and then the price of one card.
  EXPECT_EQ(TextAt(Button(), "closeShow/NoAdsCnt"), "<color=#f0f000ff> 2</color>/1");
  TapAndSettle(kButton);
  EXPECT_EQ(Held(CurrencyEnum::NoAdsCard), 1);
  EXPECT_TRUE(yuqi().IsUnlock());
  // No advert was asked for: with a card in the purse the tap pays with the card.
  EXPECT_EQ(fake().adsPlacements, std::vector<std::string>{});
  EXPECT_EQ(OpenPanels(), (std::vector<std::string>{"UIGrabPassPanel", "UIYuQiPanel"}));
  // The locked display is hidden by now, yet its count still follows the purse.
  EXPECT_EQ(TextAt(Button(), "closeShow/NoAdsCnt"), "<color=#f0f000ff> 1</color>/1");
}

TEST_F(YuQiButton, WithoutACardTheTapPlaysTheUnlockAdvertAndOnlyAWatchedOneUnlocks) {
  using Answer = FakePlatform::Answer;
  struct Case {
    const char* what;
    Answer answer;
    bool unlockedAtOnce, unlockedLater;
  };
  const Case cases[] = {
      {"granted", Answer::AtOnce, true, true},
      {"cancelled", Answer::Cancel, false, false},
      {"failed", Answer::Fail, false, false},
      {"granted late", Answer::Later, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Locks the feature again for each row, since the row before may have unlocked it.
    yuqi().InitData();
    fake().adsPlacements.clear();
    fake().adsAnswer = c.answer;
    Enter();
    EXPECT_TRUE(Shown(Button(), "closeShow/GG"));
    EXPECT_TRUE(Shown(Button(), "closeShow/Caption"));
    EXPECT_FALSE(Shown(Button(), "closeShow/NoAdsCard"));
    TapAndSettle(kButton);
    EXPECT_EQ(fake().adsPlacements, std::vector<std::string>{"ads_yuqi_unlock"});
    // Checked before any held answer is released, so only the row answered at once is unlocked
    // here.
    EXPECT_EQ(yuqi().IsUnlock(), c.unlockedAtOnce);
    // Releases the answer held back by the late row; the cancelled and failed rows must stay
    // locked after it.
    fake().FlushAnswers();
    Settle();
    EXPECT_EQ(yuqi().IsUnlock(), c.unlockedLater);
    // The panel opens exactly when the advert led to the unlock, early or late.
    EXPECT_EQ(Obj(kYuQiPanel) != nullptr, c.unlockedLater);
    EXPECT_EQ(Held(CurrencyEnum::NoAdsCard), 0);
  }
}

TEST_F(YuQiButton, AnAdvertWatchedAfterTheMainScreenWentAwayStillUnlocks) {
  fake().adsAnswer = FakePlatform::Answer::Later;
  Enter();
  TapAndSettle(kButton);
  ASSERT_FALSE(yuqi().IsUnlock());
  Enter();  // the scene again: the button that asked is gone
  // The answer arrives for a request whose button no longer exists, so the unlock cannot depend on
  // that button.
  fake().FlushAnswers();
  Settle();
  EXPECT_TRUE(yuqi().IsUnlock());
  EXPECT_TRUE(Shown(Button(), "openShow")) << "the new button follows the unlock";
}

TEST_F(YuQiButton, ACardShownButNoLongerHeldIsNotTakenAndTheAdvertIsOffered) {
  Enter();
  Btn()->isHasNoAdsCard = true;  // as a display older than the purse would hold it
  TapAndSettle(kButton);
  // The tap looks at the purse and not at the flag of the display: with no card held it goes on to
  // the advert.
  EXPECT_EQ(fake().adsPlacements, std::vector<std::string>{"ads_yuqi_unlock"});
  EXPECT_EQ(Held(CurrencyEnum::NoAdsCard), 0);
}

TEST_F(YuQiButton, TheCostDisplayFollowsTheCardsOnEveryCurrencyChange) {
  Enter();
  ASSERT_TRUE(Shown(Button(), "closeShow/GG"));
  // The currency change alone must switch the display from the advert to the cards, as the scene
  // is not loaded again.
  Hold(CurrencyEnum::NoAdsCard, 3);
  EXPECT_TRUE(Shown(Button(), "closeShow/NoAdsCard"));
  EXPECT_FALSE(Shown(Button(), "closeShow/GG"));
  EXPECT_EQ(TextAt(Button(), "closeShow/NoAdsCnt"), "<color=#f0f000ff> 3</color>/1");
  // Silver changes nothing of it.
  Hold(CurrencyEnum::YinLiang, 50);
  EXPECT_EQ(TextAt(Button(), "closeShow/NoAdsCnt"), "<color=#f0f000ff> 3</color>/1");
  // Back at zero cards the price turns into the advert again.
  Hold(CurrencyEnum::NoAdsCard, 0);
  EXPECT_TRUE(Shown(Button(), "closeShow/GG"));
  EXPECT_FALSE(Shown(Button(), "closeShow/NoAdsCnt"));
}

TEST_F(YuQiButton, ThePulseLegsLastHalfASecondWhileBurstingAndTwoSecondsOtherwise) {
  struct Case {
    bool bursting;
    float leg;
  };
  const Case cases[] = {{false, 2.0f}, {true, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bursting ? "bursting" : "idle");
    yuqi().InitData();
    // The feature has to be unlocked first, because a locked button does not pulse; the burst is
    // then started on top of it.
    yuqi().Unlock();
    if (c.bursting) yuqi().StartBurst();
    Enter();
    // A pulse started now, replacing the one of the start.
    Btn()->Refresh();
    // Adding 0.5 before the cut rounds to the nearest frame: 120 frames for the 2 s leg and 30 for
    // the 0.5 s leg.
    const int legFrames = static_cast<int>(c.leg * 60 + 0.5f);
    Settle(legFrames / 2);
    // In-out sine: half way in time is half way in value.
    EXPECT_NEAR(Alpha(), 0.65f, 0.01f);
    // The rest of the leg as a difference, so that both parts add up to the whole leg even for an
    // odd number of frames.
    Settle(legFrames - legFrames / 2);
    EXPECT_NEAR(Alpha(), 0.3f, 0.01f);
    Settle(legFrames);
    EXPECT_NEAR(Alpha(), 1.0f, 0.01f);
    // Kill returns how many tweens it stopped on the group. A result of 1 shows that Refresh
    // replaced the first pulse and did not add a second one.
    EXPECT_EQ(engine::tween::Kill(Button()->GetComponent<engine::CanvasGroup>()), 1) << "one pulse at a time";
  }
}

TEST_F(YuQiButton, ABurstStartingAndEndingReplacesThePulseAndTheButtonsEndStopsIt) {
  yuqi().Unlock();
  Enter();
  auto* group = Button()->GetComponent<engine::CanvasGroup>();
  yuqi().StartBurst();
  // 15 frames are 0.25 s, half of a burst leg.
  Settle(15);
  EXPECT_NEAR(Alpha(), 0.65f, 0.01f) << "the burst's legs of 0.5 s";
  // With one second left, the single Update below uses it up and ends the burst.
  yuqi().burstTime = 1;
  yuqi().Update();  // the burst's last second
  // 60 frames are 1 s, the middle of a 2 s leg that starts from full alpha.
  Settle(60);
  EXPECT_NEAR(Alpha(), 0.65f, 0.01f) << "back to legs of 2 s";
  EXPECT_EQ(engine::tween::Kill(group), 1);
  // The check above killed the pulse, so a new one is started for the destruction to stop.
  Btn()->Refresh();
  engine::GameObject::Destroy(Button());
  Settle(1);
  // Counts the tweens of the whole manager, so nothing at all may still be running after the
  // button is gone.
  EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0u);
}

}  // namespace
}  // namespace stall_test
