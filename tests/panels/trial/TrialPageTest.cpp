// The boss page of the trial panel: heads, status and buttons through the week, the challenge
// on the server's clock, the ranking and reward entries and the full-clear bonus of the
// selected boss.
#include "TrialWorld.h"
#include "battle/EnemyCreator.h"
#include "battle/ShiLianBossAddin.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "panels/trial/TrialPanels.h"
#include "panels/trial/UIZJShiLianPanel.h"
#include "support/core/FakePlatform.h"

namespace trial_test {
namespace {

const std::string P = kPage;

// An empty status marks a row whose selected boss is not today's. The test then expects the wait
// box in place of the HP box and looks for the countdown there.
struct WeekCase {
  const char* name;
  int day, hour, minute;
  int selected;                      // the head selected when the page opens
  std::vector<std::string> descs;    // the heads' captions, in table order
  std::string status;                // HP text of today's boss, or the wait countdown
  std::string countdown;             // the countdown text as written
  bool rank, challenge;
};

// Monday 0 .. Sunday 6 of the fixture's week; the bosses open on Monday, Wednesday and Friday.
const std::vector<WeekCase> kWeek = {
    {"MondayDawn", 0, 6, 0, kSword, {"today_shilian", "周三开启", "周五开启"}, "75.000%", "剩余18:00:02", true, true},
    {"TuesdayNoon", 1, 12, 0, kSpear, {"get_reward_day", "周三开启", "周五开启"}, "", "12:00:00", false, false},
    {"WednesdayNoonHalfHp", 2, 12, 0, kSpear, {"周一开启", "today_shilian", "周五开启"}, "25.000%", "剩余12:00:02", true, true},
    {"SaturdayEvening", 5, 18, 30, kSword, {"周一开启", "周三开启", "get_reward_day"}, "", "29:30:00", false, false},
    {"SundayLate", 6, 22, 0, kSword, {"周一开启", "周三开启", "周五开启"}, "", "02:00:00", false, false},
};

class TrialPageByZone : public TrialWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  // The zone member is built before the constructor body runs, so Enter already works under the
  // parameter's time zone. It is also destroyed before the TrialWorld base.
  TrialPageByZone() : zone_(GetParam()) { Enter(); }
  // The page picks its head when it opens, so each row of the week needs a new page. The two
  // frames let the closed panels go first.
  void CloseAll() {
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    Frames(2);
  }
  ZoneScope zone_;
};

TEST_P(TrialPageByZone, HeadsStatusAndButtonsFollowTheWeekday) {
  for (const WeekCase& c : kWeek) {
    SCOPED_TRACE(c.name);
    SetClock(WeekDay(c.day, c.hour, c.minute));
    // The order matters: the clock is moved, the trial then refreshes its boss from it, and the
    // page opens last and selects its head from the result.
    trial().RefreshBossId();
    UIZJShiLian_InfoPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // On a day without a boss the page selects the next one to open, not the reward boss: Tuesday
    // selects Wednesday's spear boss, and Saturday wraps round to Monday's sword boss.
    EXPECT_EQ(page->SelectedBoss(), c.selected);
    // Fatal on purpose, because the loop below indexes three heads and three captions.
    ASSERT_EQ(page->Heads().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      UIZJShiLianBossHeadItem* head = page->Heads()[i].get();
      ASSERT_NE(head, nullptr);
      EXPECT_EQ(head->transform()->Find("txtDesc")->gameObject()->GetComponent<engine::Text>()->text(), c.descs[i]);
      const float scale = head->bossId == c.selected ? 1.1f : 0.9f;
      EXPECT_FLOAT_EQ(head->transform()->localScale().x, scale) << head->bossId;
      EXPECT_EQ(head->selectFlag->activeSelf(), head->bossId == c.selected);
    }
    // The two countdowns end at different moments. Today's runs to two seconds past midnight, so
    // 06:00 gives 18:00:02, while the wait ends at midnight itself: Saturday 18:30 to Monday is
    // 5:30 plus 24 hours, 29:30:00.
    const bool today = !c.status.empty();
    EXPECT_EQ(page->isTodayBoss, today);
    EXPECT_EQ(Obj(P + "/HPBox") != nullptr, today);
    EXPECT_EQ(Obj(P + "/WaitInfo") != nullptr, !today);
    EXPECT_EQ(Obj(P + "/ChallengePerson") != nullptr, today);
    if (today) {
      EXPECT_EQ(TextOf(P + "/HPBox/HPinfo/txtHp"), c.status);
      EXPECT_EQ(TextOf(P + "/txtReleaseTime"), c.countdown);
    } else {
      EXPECT_EQ(TextOf(P + "/WaitInfo/txtReleaseTime"), c.countdown);
      EXPECT_EQ(TextOf(P + "/WaitInfo/txt"), "can_challenge_before");
    }
    // The rank button depends on the selected boss as well as the day. On Tuesday it is absent
    // because the spear boss is selected, though the sword boss has one on that same day.
    EXPECT_EQ(Obj(P + "/btnGroup/btnRank") != nullptr, c.rank);
    EXPECT_EQ(Obj(P + "/btnGroup/btnChallenge") != nullptr, c.challenge);
    CloseAll();
  }
}

TEST_P(TrialPageByZone, TheBarIsTheDaysShareOfTheFullWidth) {
  SetClock(WeekDay(0, 6));
  trial().RefreshBossId();
  ASSERT_NE(OpenPage(), nullptr);
  // 377.25 is 75% of a full width of 503, matching the 75.000% text that the week table expects at
  // the same Monday hour.
  EXPECT_FLOAT_EQ(Obj(P + "/HPBox/HpDi")->rectTransform()->sizeDelta.x, 377.25f);
  EXPECT_EQ(TextOf(P + "/HPBox/HPinfo/txtName"), "剑尊");
}

TEST_P(TrialPageByZone, AnotherBossCountsDownToTheStartOfItsDayAcrossMidnight) {
  SetClock(WeekDay(6, 22));  // Sunday 22:00: Monday's boss opens in two hours
  trial().RefreshBossId();
  UIZJShiLian_InfoPanel* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextOf(P + "/WaitInfo/txtReleaseTime"), "02:00:00");
  // The extra 0.05 carries the run just over the third one-second tick without reaching a fourth,
  // so 02:00:00 becomes 01:59:57.
  Run(3.05f);
  EXPECT_EQ(TextOf(P + "/WaitInfo/txtReleaseTime"), "01:59:57");
  // Wednesday's boss, selected on Sunday, waits for Wednesday midnight.
  page->SelectBossHead(page->Heads()[1].get());
  // Two hours to Monday plus two whole days make 50 hours. The three seconds already run do not
  // show, because the selection computes the wait anew from the set clock, which Run does not
  // move.
  EXPECT_EQ(TextOf(P + "/WaitInfo/txtReleaseTime"), "50:00:00");
}

// The expected texts are the same for both zones, so a result that leaned on the machine's local
// time would fail in one of them.
INSTANTIATE_TEST_SUITE_P(Zones, TrialPageByZone, ::testing::Values("UTC", "Asia/Shanghai"));

// ---- challenge

class TrialChallenge : public TrialWorld {
 protected:
  // The default argument lets plain tests construct the fixture on its default day, while a
  // derived fixture can pass another setup.
  explicit TrialChallenge(const WorldSetup& s = {}) : TrialWorld(s) { Enter(); }
  // The cast gives null both for no enemy and for an ordinary monster, so either one counts as no
  // trial boss.
  bool TrialBossOut() {
    auto* unit = dynamic_cast<ShiLianBossAddin*>(fightMgr()->GetEnemyCreator()->curEnemy.get());
    return unit != nullptr;
  }
};

TEST_F(TrialChallenge, ALateServerAnswerToastsBusyAtTwoSecondsAndStillStartsTheFight) {
  fake().biTimeAnswer = FakePlatform::TimeAnswer::After;
  fake().biTimeDelay = 3;
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(Tap(P + "/btnGroup/btnChallenge"));
  EXPECT_TRUE(Page()->isInGettingWebTime);
  // The checks straddle two moments: 1.8 and 2.1 seconds lie around the busy toast at 2, and the
  // later 1.2 brings the total to 3.3, past the answer at 3.
  Run(1.8f);
  EXPECT_TRUE(toasts.empty());
  Run(0.3f);
  EXPECT_EQ(toasts, std::vector<std::string>{"web_buzy"});
  // A second tap while the answer is pending asks nothing and starts nothing.
  ASSERT_TRUE(Tap(P + "/btnGroup/btnChallenge"));
  EXPECT_EQ(fake().biTimeRequests, 1);
  Run(1.2f);
  EXPECT_EQ(Obj(kTrialPanel), nullptr) << "the challenge closes every panel";
  ASSERT_TRUE(h.StepUntil([&] { return TrialBossOut(); }, 10));
  EXPECT_EQ(fightMgr()->GetEnemyCreator()->curEnemy->configId, kSword);
  ASSERT_NE(Display(), nullptr);
  EXPECT_EQ(Display()->bossId, kSword);
  // Still one request after the fight has started: neither the ignored tap nor the start itself
  // asks for the time again.
  EXPECT_EQ(fake().biTimeRequests, 1);
}

TEST_F(TrialChallenge, AnAnswerAtOnceShowsNoBusyToast) {
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(Tap(P + "/btnGroup/btnChallenge"));
  // 2.5 seconds pass the two-second busy mark, so a busy timer left running after the answer would
  // show its toast here.
  Run(2.5f);
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(TrialBossOut());
}

TEST_F(TrialChallenge, ADayChangeBeforeTheAnswerRefusesAndRefreshes) {
  SetClock(WeekDay(0, 23, 59, 59));
  fake().biTimeAnswer = FakePlatform::TimeAnswer::After;
  fake().biTimeDelay = 1;
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(Tap(P + "/btnGroup/btnChallenge"));
  // The day turns while the request is pending. The challenge was allowed when tapped, so only a
  // check made when the answer arrives can refuse it.
  SetClock(WeekDay(1, 0, 0, 1));
  // The run covers the answer at 1 second but stays under the busy mark at 2, so the refusal is
  // the only toast.
  Run(1.2f);
  EXPECT_EQ(toasts, std::vector<std::string>{"can_not_challenge_time"});
  ASSERT_NE(Page(), nullptr);
  EXPECT_FALSE(Page()->isTodayBoss);
  EXPECT_EQ(Obj(P + "/btnGroup/btnChallenge"), nullptr);
  EXPECT_EQ(Obj(P + "/btnGroup/btnRank") != nullptr, true) << "Monday's boss is Tuesday's reward boss";
  EXPECT_FALSE(TrialBossOut());
}

TEST_F(TrialChallenge, APendingRequestThatNeverAnswersKeepsTheButtonDeaf) {
  fake().biTimeAnswer = FakePlatform::TimeAnswer::Never;
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(Tap(P + "/btnGroup/btnChallenge"));
  Run(5);
  // The tap itself succeeds because the button is still there; the pending request is what makes
  // it do nothing. The single busy toast shows that the warning is not repeated either.
  ASSERT_TRUE(Tap(P + "/btnGroup/btnChallenge"));
  EXPECT_EQ(fake().biTimeRequests, 1);
  EXPECT_EQ(toasts, std::vector<std::string>{"web_buzy"});
}

class WednesdayChallenge : public TrialChallenge {
 protected:
  // Only the day differs from the default setup, and under that setup the sword boss can be
  // challenged. The refusal below therefore comes from the boss, not from the hero.
  WednesdayChallenge() : TrialChallenge(WorldSetup{WeekDay(2, 10)}) {}
};

TEST_F(WednesdayChallenge, ASwordAgainstTheSpearBossToastsTheSpearKind) {
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_EQ(Page()->SelectedBoss(), kSpear);
  ASSERT_TRUE(Tap(P + "/btnGroup/btnChallenge"));
  Frames(2);
  EXPECT_EQ(toasts, std::vector<std::string>{"需要枪"});
  EXPECT_NE(Obj(kTrialPanel), nullptr);
  EXPECT_FALSE(TrialBossOut());
}

// ---- ranking and reward entries

class TrialEntries : public TrialWorld {
 protected:
  explicit TrialEntries(const WorldSetup& s = {}) : TrialWorld(s) {
    Enter();
    // The hooks record each panel initialisation with its boss. The suffix for a null panel makes
    // the exact comparisons below also prove that a real panel was passed.
    TrialPageCalls::RankPanelInit.Install([this](engine::GameObject* p, int boss) {
      inits.push_back("rank " + std::to_string(boss) + (p ? "" : " without a panel"));
    });
    TrialPageCalls::RankRewardPanelInit.Install([this](engine::GameObject* p, int boss) {
      inits.push_back("reward " + std::to_string(boss) + (p ? "" : " without a panel"));
    });
  }
  // A panel that is not open is ignored. The two frames let the destruction take effect, since
  // otherwise the next WaitFor could be met by the old panel.
  void CloseNested(const char* name) {
    if (engine::GameObject* o = Obj(std::string(kPanels) + "/" + name)) engine::GameObject::Destroy(o);
    Frames(2);
  }
  std::vector<std::string> inits;
};

TEST_F(TrialEntries, TheRewardEntryDownloadsWhenStaleOrOfAnotherBossAndOpensAtOnceOtherwise) {
  UIZJShiLian_InfoPanel* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Stale when the page starts: the selected boss's top 3 first.
  ASSERT_TRUE(Tap(P + "/RankReward"));
  EXPECT_EQ(toasts, std::vector<std::string>{"data_loading"});
  EXPECT_EQ(fake().rankDownloads, std::vector<std::string>{"GetZJShiLianRank 10010 1 3"});
  ASSERT_TRUE(WaitFor(std::string(kPanels) + "/UIZJShiLianRankRewardPanel"));
  EXPECT_EQ(inits, std::vector<std::string>{"reward 10010"});
  EXPECT_FALSE(page->isNeedRefreshData);
  CloseNested("UIZJShiLianRankRewardPanel");

  // Fresh and of this boss: at once.
  ASSERT_TRUE(Tap(P + "/RankReward"));
  ASSERT_TRUE(WaitFor(std::string(kPanels) + "/UIZJShiLianRankRewardPanel"));
  // The download count and the toast count both stay at one, which shows that the second opening
  // used the ranking already held.
  EXPECT_EQ(fake().rankDownloads.size(), 1u);
  EXPECT_EQ(toasts.size(), 1u);
  CloseNested("UIZJShiLianRankRewardPanel");

  // Another boss's ranking counts as missing.
  page->SelectBossHead(page->Heads()[1].get());
  ASSERT_TRUE(Tap(P + "/RankReward"));
  EXPECT_EQ(fake().rankDownloads.back(), "GetZJShiLianRank 20010 1 3");
  ASSERT_TRUE(WaitFor(std::string(kPanels) + "/UIZJShiLianRankRewardPanel"));
  EXPECT_EQ(inits.back(), "reward 20010");
  CloseNested("UIZJShiLianRankRewardPanel");

  // Ten countdown ticks later the ranking is stale again.
  Run(10.5f);
  EXPECT_TRUE(page->isNeedRefreshData);
  ASSERT_TRUE(Tap(P + "/RankReward"));
  EXPECT_EQ(fake().rankDownloads.size(), 3u);
}

TEST_F(TrialEntries, ADownloadThatNeverAnswersOpensNothing) {
  fake().rankAnswer = FakePlatform::RankAnswer::Never;
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(Tap(P + "/RankReward"));
  Run(2);
  EXPECT_EQ(Obj(std::string(kPanels) + "/UIZJShiLianRankRewardPanel"), nullptr);
  EXPECT_TRUE(inits.empty());
}

TEST_F(TrialEntries, TheNestedPanelsLeaveThePageItsSelectionAndStaleness) {
  UIZJShiLian_InfoPanel* page = OpenPage();
  ASSERT_NE(page, nullptr);
  page->SelectBossHead(page->Heads()[2].get());
  // Three ticks are counted while the third boss is selected. The later checks for 3 show that
  // neither a new selection nor the nested panel resets the count.
  Run(3.05f);
  ASSERT_EQ(page->needRefreshTime, 3);
  page->SelectBossHead(page->Heads()[0].get());
  ASSERT_TRUE(Tap(P + "/btnGroup/btnRank"));
  ASSERT_TRUE(WaitFor(std::string(kPanels) + "/UIZJShiLianRankPanel"));
  EXPECT_EQ(inits, std::vector<std::string>{"rank 10010"});
  // The pointers are compared, not just the presence of a page, so a page that was closed and
  // built again would fail.
  ASSERT_EQ(Page(), page) << "the boss page stays open behind the ranking";
  EXPECT_EQ(page->SelectedBoss(), kSword);
  EXPECT_EQ(page->needRefreshTime, 3);
}

struct BonusCase {
  int passCnt;
  std::vector<std::string> hurtAdd, reward;  // per head, in table order
};

// The full-clear count has to be known when the world is built, so it is read from the parameter
// in the constructor.
class TrialBonus : public TrialEntries, public ::testing::WithParamInterface<BonusCase> {
 protected:
  TrialBonus() : TrialEntries(WorldSetup{WeekDay(0), GetParam().passCnt}) {}
};

TEST_P(TrialBonus, BonusAndExtraCountFollowTheSelectedBoss) {
  UIZJShiLian_InfoPanel* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Back and forth: each boss shows its own figures whichever was shown before.
  for (size_t i : {1u, 2u, 0u, 2u}) {
    page->SelectBossHead(page->Heads()[i].get());
    EXPECT_EQ(TextOf(P + "/HurtAdd/txtHurtAdd"), GetParam().hurtAdd[i]) << i;
    EXPECT_EQ(TextOf(P + "/RankReward/txtReward"), GetParam().reward[i]) << i;
  }
}

// The second full clear raises only the first boss's figures, from +12.5% to +25.0% and from +5 to
// +9. The unchanged others would expose a value carried over from the boss shown before.
INSTANTIATE_TEST_SUITE_P(FullClears, TrialBonus,
                         ::testing::Values(BonusCase{1, {"+12.5%", "+30.0%", "+5.0%"}, {"+5", "+7", "+3"}},
                                           BonusCase{2, {"+25.0%", "+30.0%", "+5.0%"}, {"+9", "+7", "+3"}}));

}  // namespace
}  // namespace trial_test
