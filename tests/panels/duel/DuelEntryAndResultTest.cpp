// The result panel (the hero's and the made-up opponent's figures, the reward, the winner's
// box, closing back to the duel panel) and the way in: the main-screen entry, the entry page's
// counts and done state, the power gate, the advert offer and the red dot.
#include "DuelWorld.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/SystemOpen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "support/core/EventRecorder.h"
#include "ui/UIAdsTipPanel.h"

namespace duel_test {
namespace {

// The paths build on the panel constants of DuelWorld.h, so a test names only the part below the
// panel's root.
const std::string kResult = std::string(kResultPanel) + "/Root";
const std::string kInfo = std::string(kDuelPanel) + "/Root/Pages/UIDuiJue_InfoPanel";
const std::string kEntry = "Canvas/RootPanel/MainPanel/R/btnDuiJue";
// The coloured suffix put after the winning side's count. The count before it is the one without
// this duel for the hero: a first win reads 0 and +1.
const std::string kGreenPlusOne = "<#5D9343>+1</color>";

// Builds the saved duel record that a fixture hands over before the game is entered. The
// consecutive defeats default to 0, which keeps a test clear of the consolation unless it asks for
// it.
std::string DuelDoc(int total, int win, int free, int ads, int ch, int fail = 0) {
  return "{\"totalCnt\":" + std::to_string(total) + ",\"winCnt\":" + std::to_string(win) + ",\"releaseDuiJueCnt\":" +
         std::to_string(free) + ",\"releaseAdsDuiJueCnt\":" + std::to_string(ads) + ",\"releaseCHAddCnt\":" +
         std::to_string(ch) + ",\"continueFailCnt\":" + std::to_string(fail) + "}";
}
// Only the number of full clears varies. The fastest time stays at the largest int64_t value and
// everything else is zero, false or empty.
std::string HallDoc(int passLvCnt) {
  return R"({"gameTime":0,"fastPassTime":9223372036854775807,"maxPower":0,"passLvCnt":)" + std::to_string(passLvCnt) +
         R"(,"isCheckTime":false,"extraTime":0,"restartState":false,"shenQiList":[]})";
}

class DuelScreens : public DuelWorld {
 protected:
  // Enter() runs in the constructor, so saved documents have to come in through `docs`; a test
  // body starts with the game already entered.
  explicit DuelScreens(const std::map<std::string, std::string>& docs = {}) : DuelWorld(docs) { Enter(); }
  // Frames until something is at `path` (a panel that loads), then two more so it has started.
  bool WaitFor(const std::string& path) {
    // Gives up after 40 frames. The two further frames run in either case and the path is looked
    // up again after them, so a panel that vanished meanwhile counts as missing.
    for (int i = 0; i < 40 && !Active(path); ++i) Frames(1);
    Frames(2);
    return Active(path);
  }
  // The result panel opened as the fight panel opens it, after the duel was recorded.
  UIDuiJueFightResultPanel* OpenResult(bool won, int64_t me, int64_t enemy, float ratio, std::deque<float> draws) {
    // The duel is recorded before Init runs, so the panel finds totals that include it. That is
    // why a first win has to be shown as 0 and +1 and not as 1.
    duel().ExecuteDuiJue();
    duel().FinishOnceDuiJue(won);
    // The lambda copies its captures because the panel may load after this call has returned; a
    // reference to `draws` or `ratio` could dangle by then.
    UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall(UIDuiJueFightPanel::kResultPanel, [=](engine::GameObject* o) {
      // Scripted right before Init, so that nothing drawing while the panel loads can use up the
      // values meant for the opponent's figures.
      Script(draws);
      o->GetComponent<UIDuiJueFightResultPanel>()->Init(won, me, enemy, ratio);
    });
    WaitFor(kResultPanel);
    // The wait's answer is dropped here: a panel that did not come shows up as a null result,
    // which callers must assert before going on.
    return Result();
  }
  std::string SpriteOf(const std::string& path) {
    // A missing object, a missing image and an image without a sprite all give an empty string, so
    // a comparison fails with a readable message and does not crash.
    auto* image = Obj(path) ? Obj(path)->GetComponent<engine::Image>() : nullptr;
    return image && image->activeSprite() ? image->activeSprite()->name : "";
  }
  // The object must exist. Only x is read, so a test that cares about another axis has to look at
  // the transform itself.
  float ScaleOf(const std::string& path) { return Obj(path)->transform()->localScale().x; }
};

// The first draw is the opponent's lead in wins: 1 recorded win + 3 = 4. The second lowers the
// given rate of 40 by 0.1, the least a won duel takes off, which gives 39.9. The hero's own rate
// comes from the record: 1 win in 1 duel is 100.0%.
TEST_F(DuelScreens, AFirstWinShowsZeroPlusOneTheRewardAndTheWinnersBox) {
  UIDuiJueFightResultPanel* r = OpenResult(true, 1200, 800, 40, {Pick(3, 3, 30), Real(0.1f, 0.1f, 40)});
  ASSERT_TRUE(r);
  Frames(3);
  EXPECT_TRUE(Active(kResult + "/winFlag"));
  EXPECT_FALSE(Active(kResult + "/failFlag"));
  EXPECT_EQ(TextOf(kResult + "/Me/txtMyHarm"), "伤害：1200");
  EXPECT_EQ(TextOf(kResult + "/Me/txtMyWinCnt"), "胜场：0" + kGreenPlusOne);
  EXPECT_EQ(TextOf(kResult + "/Me/txtMyWinRatio"), "胜率：100.0%");
  EXPECT_EQ(TextOf(kResult + "/Enemy/txtEnemyHarm"), "伤害：800");
  EXPECT_EQ(TextOf(kResult + "/Enemy/txtEnemyWinCnt"), "胜场：4");
  EXPECT_EQ(TextOf(kResult + "/Enemy/txtEnemyWinRatio"), "胜率：39.9%");
  EXPECT_TRUE(Active(kResult + "/Reward/RewardRoot/UIItem"));
  EXPECT_EQ(TextOf(kResult + "/Reward/RewardRoot/UIItem/Cnt"), "10");
  // The winner's box is enlarged to 1.16 and the loser's stays at 1; the lost duel below expects
  // the same with the sides swapped.
  EXPECT_FLOAT_EQ(ScaleOf(kResult + "/Me/BG"), 1.16f);
  EXPECT_FLOAT_EQ(ScaleOf(kResult + "/Enemy/BG"), 1);
  EXPECT_EQ(Obj(kResult + "/Me/BG")->transform()->localScale().z, 0);
  EXPECT_EQ(SpriteOf(kResult + "/Me/arrow"), "tishengjiantou");
  EXPECT_EQ(SpriteOf(kResult + "/Enemy/arrow"), "xiajiangjiantou");
}

// By the cases the rise is at most 0.2: the top draw turns 50 into 50.2, the bottom draw leaves
// 50, and 99.95 stops at 100. The opponent's count is the hero's 0 wins plus the picked 1, and the
// duel just won is added as the suffix.
TEST_F(DuelScreens, ALostDuelGivesTheOpponentPlusOneAndAtMostATenthMoreAndNoReward) {
  struct Case {
    float ratio, draw, shown;
    const char* text;
  };
  // All three duels run in one game, so the defeats add up in the record while the hero's win
  // count stays 0 in each round.
  for (const Case& c : {Case{50, 1.0f, 50.2f, "胜率：50.2%"}, Case{99.95f, 1.0f, 100, "胜率：100.0%"}, Case{50, 0, 50, "胜率：50.0%"}}) {
    SCOPED_TRACE(c.text);
    // The second value goes in as a raw draw from 0 to 1 and not through Real, so each case tests
    // an end of the range without naming its bounds.
    UIDuiJueFightResultPanel* r = OpenResult(false, 10, 10, c.ratio, {Pick(1, 1, 30), c.draw});
    ASSERT_TRUE(r);
    Frames(3);  // the arrows' sprites arrive
    EXPECT_TRUE(Active(kResult + "/failFlag"));
    EXPECT_EQ(TextOf(kResult + "/Me/txtMyWinCnt"), "胜场：0");
    EXPECT_EQ(TextOf(kResult + "/Enemy/txtEnemyWinCnt"), "胜场：1" + kGreenPlusOne);
    EXPECT_EQ(TextOf(kResult + "/Enemy/txtEnemyWinRatio"), c.text);
    EXPECT_FALSE(Active(kResult + "/Reward"));
    EXPECT_FLOAT_EQ(ScaleOf(kResult + "/Enemy/BG"), 1.16f);
    EXPECT_EQ(SpriteOf(kResult + "/Me/arrow"), "xiajiangjiantou");
    // The old panel has to be gone before the next round, or WaitFor would find it at once and the
    // checks would read the previous case's texts.
    engine::GameObject::Destroy(Obj(kResultPanel));
    Frames(2);
  }
}

TEST_F(DuelScreens, AWinAgainstARateBelowATenthShowsZeroAndADoubledRewardShowsTwiceTheCount) {
  duel().ExecuteDuiJue();
  duel().FinishOnceDuiJue(true);  // a win before: the count shows 1 and +1
  // OpenResult does not fit here: the doubling flag has to be set after the duel is recorded and
  // before Init reads it.
  UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall(UIDuiJueFightPanel::kResultPanel, [this](engine::GameObject* o) {
    // The script starts before the duel is recorded, so the expected 32 also holds that recording
    // makes no draw of its own.
    Script({Pick(30, 3, 30), 0.0f});
    duel().ExecuteDuiJue();
    duel().FinishOnceDuiJue(true);
    duel().isDoubleReward = true;  // as the artifact left it for this duel
    o->GetComponent<UIDuiJueFightResultPanel>()->Init(true, 5, 1, 0.05f);
  });
  ASSERT_TRUE(WaitFor(kResultPanel));
  EXPECT_EQ(TextOf(kResult + "/Me/txtMyWinCnt"), "胜场：1" + kGreenPlusOne);
  EXPECT_EQ(TextOf(kResult + "/Enemy/txtEnemyWinCnt"), "胜场：32");
  EXPECT_EQ(TextOf(kResult + "/Enemy/txtEnemyWinRatio"), "胜率：0.0%");
  EXPECT_EQ(TextOf(kResult + "/Reward/RewardRoot/UIItem/Cnt"), "20");
}

// No draws are scripted, as the opponent's figures are not looked at here.
TEST_F(DuelScreens, ClosingTheResultReturnsTheBattleRunsTheCallbackAndReopensTheDuelPanel) {
  UIDuiJueFightResultPanel* r = OpenResult(true, 2, 1, 10, {});
  ASSERT_TRUE(r);
  int called = 0;
  r->SetCloseCall([&called] { ++called; });
  // Created once the panel is open, so the count covers the closing and not the opening.
  testing_support::EventRecorder events;
  ASSERT_TRUE(Tap(kResult + "/btnClose"));
  EXPECT_EQ(called, 1);
  EXPECT_EQ(events.Count(CV_EventType::ExitFight), 1u);
  ASSERT_TRUE(WaitFor(kInfo));
  // Time for the closed panel to go. The callback's count is checked again afterwards, so a second
  // call on the panel's removal would be noticed.
  Run(0.5f);
  EXPECT_FALSE(Result());
  EXPECT_EQ(called, 1);
}

// `free`, `ads` and `ch` go into the duel record and `passLvCnt` into the hall's. `none` expects
// the done flag in place of the counts, and the two texts are then not compared.
struct CountCase {
  const char* name;
  int free, ads, ch, passLvCnt;
  bool none;
  const char* left;
  const char* bonus;
};

class DuelEntryCounts : public DuelScreens, public testing::WithParamInterface<CountCase> {
 protected:
  // GetParam() can be used while the base is being built because it is static and googletest sets
  // the parameter before it constructs the fixture.
  DuelEntryCounts()
      : DuelScreens({{"DuiJue", DuelDoc(4, 1, GetParam().free, GetParam().ads, GetParam().ch)},
                     {"ZhenWuDian", HallDoc(GetParam().passLvCnt)}}) {}
};

// The record is the same in every case: 1 win in 4 duels gives 25.0%.
TEST_P(DuelEntryCounts, TheEntryPageShowsTheRecordAndTodaysCountsOrTheDoneFlag) {
  const CountCase& c = GetParam();
  ASSERT_TRUE(Tap(kEntry));
  ASSERT_TRUE(WaitFor(kInfo));
  EXPECT_EQ(TextOf(kInfo + "/Record/txtDuiJueCnt"), "4");
  EXPECT_EQ(TextOf(kInfo + "/Record/txtMyWinRatioCnt"), "25.0%");
  for (const char* shown : {"/dayli", "/txtReleaseCnt", "/txtReleaseCHCnt", "/btnStartFight"})
    EXPECT_EQ(Active(kInfo + shown), !c.none) << shown;
  EXPECT_EQ(Active(kInfo + "/DoneFlag"), c.none);
  if (c.none) return;
  EXPECT_EQ(TextOf(kInfo + "/txtReleaseCnt"), c.left);
  EXPECT_EQ(TextOf(kInfo + "/txtReleaseCHCnt"), c.bonus);
}

// The number left is free plus bonus duels, 1 + 2 = 3, without the adverts. The daily bonus is 3
// for each full clear, so 2 clears give 6. Advert duels alone show 0 left, yet they keep the page
// from being done.
INSTANTIATE_TEST_SUITE_P(
    Counts, DuelEntryCounts,
    testing::Values(CountCase{"free", 3, 2, 0, 0, false, "剩余次数：3", "通关加成：每日额外0次"},
                    CountCase{"free_and_bonus", 1, 0, 2, 1, false, "剩余次数：3", "通关加成：每日额外3次"},
                    // The bonus granted each day, also when it is spent.
                    CountCase{"bonus_spent", 1, 0, 0, 2, false, "剩余次数：1", "通关加成：每日额外6次"},
                    CountCase{"adverts_only", 0, 2, 0, 0, false, "剩余次数：0", "通关加成：每日额外0次"},
                    CountCase{"nothing_left", 0, 0, 0, 1, true, "", ""}),
    [](const testing::TestParamInfo<CountCase>& i) { return std::string(i.param.name); });

TEST_F(DuelScreens, TheStartButtonOpensTheFightAndClosesTheDuelPanel) {
  // Exactly the gate's value, which must pass; the next test takes 99.
  SetPower(100);
  ASSERT_TRUE(Tap(kEntry));
  ASSERT_TRUE(WaitFor(kInfo + "/btnStartFight"));
  ASSERT_TRUE(Tap(kInfo + "/btnStartFight"));
  ASSERT_TRUE(WaitFor(kFightPanel));
  Run(0.5f);
  EXPECT_FALSE(Active(kDuelPanel));
  EXPECT_EQ(toasts, std::vector<std::string>{}) << "no power toast";
}

TEST_F(DuelScreens, BelowThePowerGateOnlyTheToastComesWhileTheFeatureIsOpen) {
  SetPower(99);
  ASSERT_TRUE(Tap(kEntry));
  ASSERT_TRUE(WaitFor(kInfo + "/btnStartFight"));
  ASSERT_TRUE(Tap(kInfo + "/btnStartFight"));
  // Gives a wrongly opened fight panel time to appear, so that its absence below means something.
  Frames(10);
  EXPECT_EQ(toasts, std::vector<std::string>{"战力不足"});
  EXPECT_FALSE(Active(kFightPanel));
  EXPECT_TRUE(Active(kDuelPanel));
  // A closed feature has no gate: the page opened otherwise starts the duel.
  Module<SystemOpen>(DataEnum::SystemOpen)._data.data[9] = false;
  // The power is still 99, so the fight opening now is due to the closed feature alone. The
  // earlier toast is cleared because the list keeps growing.
  toasts.clear();
  ASSERT_TRUE(Tap(kInfo + "/btnStartFight"));
  EXPECT_TRUE(WaitFor(kFightPanel));
  EXPECT_TRUE(toasts.empty());
}

// No free and no bonus duel, but two advert duels: the start button then leads to the offer and
// not straight to the fight.
class DuelAdvertsOnly : public DuelScreens {
 protected:
  DuelAdvertsOnly() : DuelScreens({{"DuiJue", DuelDoc(0, 0, 0, 2, 0)}}) {}
};

TEST_F(DuelAdvertsOnly, TheAdvertOfferNamesTheAdvertDuelsLeftAndItsFinishStartsTheFightWithoutTheDuelPanel) {
  SetPower(1000);
  ASSERT_TRUE(Tap(kEntry));
  ASSERT_TRUE(WaitFor(kInfo + "/btnStartFight"));
  ASSERT_TRUE(Tap(kInfo + "/btnStartFight"));
  ASSERT_TRUE(WaitFor(std::string(kPanels) + "/UIAdsTipPanel"));
  auto* tip = Obj(std::string(kPanels) + "/UIAdsTipPanel")->GetComponent<UIAdsTipPanel>();
  ASSERT_TRUE(tip && tip->txtContent);
  EXPECT_EQ(tip->txtContent->text(), "广告决斗（剩余<#5D9343>2</color>次）");
  EXPECT_EQ(tip->ads->adsName, "ads_duiJue");
  EXPECT_EQ(duel().GetReleaseAdsDuiJueCnt(), 2) << "the offer spends nothing";
  Run(0.5f);
  EXPECT_FALSE(Active(kDuelPanel)) << "the prompt replaced the duel panel";
  // One draw for the search time, 1 s of the possible 1 to 3. The opponent's own draws do not
  // matter here.
  Script({Pick(1, 1, 3)});
  // Called directly in place of an advert being watched to its end.
  tip->OnAdsFinish();
  ASSERT_TRUE(WaitFor(kFightPanel));
  // Long enough for the one-second search and the fighters' set-up, the moment at which the duel
  // is spent.
  Run(2);
  EXPECT_EQ(duel().GetReleaseAdsDuiJueCnt(), 1) << "the fight spends the advert duel";
}

TEST_F(DuelScreens, TheEntrysLockFollowsTheFeatureAndThePagesRedDotIsSeenWhenItGoes) {
  EXPECT_FALSE(Active(kEntry + "/lockTip"));
  // The flag is written straight into the data, so the event has to follow: it is what tells the
  // entry to look again.
  Module<SystemOpen>(DataEnum::SystemOpen)._data.data[9] = false;
  EventManager::Instance().EventTrigger(CV_EventType::SystemOpenUpDone);
  Frames(1);
  EXPECT_TRUE(Active(kEntry + "/lockTip"));
  Module<SystemOpen>(DataEnum::SystemOpen)._data.data[9] = true;
  EventManager::Instance().EventTrigger(CV_EventType::SystemOpenUpDone);
  Frames(1);
  EXPECT_FALSE(Active(kEntry + "/lockTip"));

  SetPower(1000);
  ASSERT_TRUE(Tap(kEntry));
  ASSERT_TRUE(WaitFor(kInfo + "/btnStartFight/RedPoint/Red"));
  testing_support::EventRecorder events;
  // The panel is destroyed without its close button, so the red dot must be marked as seen by the
  // panel's going, however that happens. One refresh event is expected for it.
  engine::GameObject::Destroy(Obj(kDuelPanel));
  Frames(2);
  EXPECT_FALSE(duel().isRed);
  EXPECT_EQ(events.Count(CV_EventType::FlushRed), 1u);
}

}  // namespace
}  // namespace duel_test
