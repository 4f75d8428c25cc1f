// The main screen: the level lines, the catch pop, the power label, the fight-hidden and
// home-tab objects, the welcome after a rebirth, the ranking clean-up and the tab switch.
#include "PanelWorld.h"
#include "data/ShiLi.h"
#include "data/WuLinDaHui.h"
#include "data/ZhenWuDian.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "panels/main/MainPanel.h"
#include "ui/TapGroup.h"

namespace panels_test {
namespace {

// Both the kill line and the bounty box hang under this node, so most lookups in this fixture
// start from it.
const std::string kTop = std::string(kMain) + "/Top";

class MainScreen : public PanelWorld {
 protected:
  // Uses the found object at once, so Enter must have loaded the scene before this or
  // KillLineScale is called.
  MainPanel* Main() { return Obj(kMain)->GetComponent<MainPanel>(); }
  float KillLineScale() { return Obj(kTop + "/txtLevelKillTarge")->transform()->localScale().x; }
  // A hidden object and a wrong path both give false. The tests therefore also expect true, or
  // read a text, for the same path at some other point.
  bool Active(const std::string& path) { return Obj(path) != nullptr; }
  ZhenWuDian& rebirth() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
  void Raise(CV_EventType e, const std::string& a = "") { EventManager::Instance().EventTrigger(e, a); }
};

TEST_F(MainScreen, ShowsTheLevelTheKillLineAndTheBountyAndHidesBothWithoutABounty) {
  Enter();
  EXPECT_EQ(TextOf(kTop + "/txtLevelTitle"), "L1");
  EXPECT_EQ(TextOf(kTop + "/txtLevelDesc"), "D1");
  EXPECT_EQ(TextOf(kTop + "/txtLevelKillTarge"), "击败敌  0/10");
  EXPECT_EQ(TextOf(kTop + "/AwardBox/txtAward"), "悬赏：40银两");
  // No event is raised by the test here: counting the catch must by itself bring the label from
  // 0/10 to 1/10.
  level().AddCatchCnt(10010);
  EXPECT_EQ(TextOf(kTop + "/txtLevelKillTarge"), "击败敌  1/10");
  // Writing the stored level directly redraws nothing, so FlushLevel has to be raised by hand
  // after it.
  level()._Data.curLevel = 2;  // bounty 0
  Raise(CV_EventType::FlushLevel);
  EXPECT_FALSE(Active(kTop + "/txtLevelKillTarge"));
  EXPECT_FALSE(Active(kTop + "/AwardBox"));
  EXPECT_EQ(TextOf(kTop + "/txtLevelTitle"), "L2");
  // Level 3 has a bounty again, which shows that the hiding at level 2 is undone and not final.
  level()._Data.curLevel = 3;
  Raise(CV_EventType::FlushLevel);
  EXPECT_TRUE(Active(kTop + "/txtLevelKillTarge"));
  EXPECT_EQ(TextOf(kTop + "/AwardBox/txtAward"), "悬赏：120银两");
}

// The pop shrinks by 1 per second of scaled time: from 1.1 to 1.0 takes 0.1 s, which is five of
// the 0.02 s steps used here.
TEST_F(MainScreen, ACatchPopsTheKillLineTo110PercentAndBackWithinATenthOfScaledTime) {
  Enter();
  Raise(CV_EventType::CatchEnemy, "10010");
  EXPECT_FLOAT_EQ(KillLineScale(), 1.0f);  // the scale is applied by the next frame
  h.Step(0.02f, 1);
  EXPECT_NEAR(KillLineScale(), 1.08f, 1e-4);
  // Two more steps bring the scale to about 1.04, so the next catch arrives in mid-pop. Adding 0.1
  // to the running value would then give 1.12 after a step; starting again from 1.1 gives 1.08.
  h.Step(0.02f, 2);
  // A second catch within the tenth starts again from 1.1, never above.
  Raise(CV_EventType::CatchEnemy, "10010");
  h.Step(0.02f, 1);
  EXPECT_NEAR(KillLineScale(), 1.08f, 1e-4);
  // With the step before, these four make the five that use up the second pop.
  h.Step(0.02f, 4);
  EXPECT_FLOAT_EQ(KillLineScale(), 1.0f);
  // Frozen time holds the pop.
  engine::Time::SetTimeScale(0);
  Raise(CV_EventType::CatchEnemy, "10010");
  h.Step(0.02f, 10);
  // Ten steps at time scale 0 take nothing off. The panel's own value is read here, not the
  // transform.
  EXPECT_FLOAT_EQ(Main()->curKillTargeScale, 1.1f);
  engine::Time::SetTimeScale(1);
  // Five steps would do for the held pop; the sixth is a margin for rounding.
  h.Step(0.02f, 6);
  EXPECT_FLOAT_EQ(KillLineScale(), 1.0f);
}

// For a fresh player the label is the plain word. Once passLvCnt is 1, the next FlushLevel
// replaces it with a text that carries the counter.
TEST_F(MainScreen, ThePowerLabelTurnsIntoTheFullClearCounter) {
  Enter();
  EXPECT_EQ(TextOf(kTop + "/zhanliShow"), "战力");
  rebirth()._Data.passLvCnt = 1;
  Raise(CV_EventType::FlushLevel);
  EXPECT_EQ(TextOf(kTop + "/zhanliShow"), "重回1次");
}

// Two conditions decide whether R shows: no fight is running, and the home tab, index 2, is
// selected. Bottom depends on the fight alone. The steps cross both conditions, so that the end of
// a fight cannot bring back R on another tab.
TEST_F(MainScreen, FightsHideTheirObjectsAndTheHomeObjectsFollowTheTab) {
  Enter();
  const std::string bottom = std::string(kMain) + "/Bottom", r = std::string(kMain) + "/R";
  EXPECT_TRUE(Active(r));
  Raise(CV_EventType::SwitchMainTap, "0");
  EXPECT_EQ(Main()->tapGroup->Index(), 0);
  EXPECT_FALSE(Active(r));
  Raise(CV_EventType::StartFight);
  EXPECT_FALSE(Active(bottom));
  EXPECT_FALSE(Active(r));
  EXPECT_TRUE(Active(std::string(kBar)));  // the mission bar is no fight-hidden object
  Raise(CV_EventType::ExitFight);
  EXPECT_TRUE(Active(bottom));
  EXPECT_FALSE(Active(r));  // tab 0 is still selected
  Raise(CV_EventType::SwitchMainTap, "2");
  EXPECT_TRUE(Active(r));
  // A fight on the home tab: everything back after it.
  Raise(CV_EventType::StartFight);
  Raise(CV_EventType::ExitFight);
  EXPECT_TRUE(Active(r));
  EXPECT_TRUE(Active(bottom));
}

TEST_F(MainScreen, SwitchMainTapSwitchesAndABadIndexIsLoggedAndIgnored) {
  Enter();
  // Tab 3 is selected first, so that a bad index treated as 0 would show as a change.
  Raise(CV_EventType::SwitchMainTap, "3");
  EXPECT_EQ(Main()->tapGroup->Index(), 3);
  for (const char* bad : {"", "x", "3a", "-"}) {
    SCOPED_TRACE(bad);
    Raise(CV_EventType::SwitchMainTap, bad);
    EXPECT_EQ(Main()->tapGroup->Index(), 3);
  }
  // Read once after the loop: it proves that the message was logged, not how often.
  EXPECT_TRUE(h.log().Contains("no tab index"));
}

TEST_F(MainScreen, TheWelcomeAfterARebirthToastsRerollsAndOpensTheSummaryInThatOrder) {
  rebirth()._Data.restartState = true;
  std::vector<std::string> events;
  // Listening starts before Enter because the welcome runs while the scene starts. Toasts and
  // events share the journal, which is what makes their order visible.
  Listen(CV_EventType::FlushGameTan, events);
  Enter();
  // Stops the test before the two index reads below if the journal is too short.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "toast 重入");
  EXPECT_EQ(journal[1], "FlushGameTan");
  h.Step(kFrame, 3);
  // The summary is not shipped yet: its open is logged and the welcome waits for the next start.
  EXPECT_TRUE(rebirth().GetRestartState());
  // Without a waiting rebirth there is no welcome.
  rebirth()._Data.restartState = false;
  // The first welcome's toast is still in the journal and would make the search below succeed.
  journal.clear();
  Enter();
  // Only the toast is searched for, since the listener on FlushGameTan is still active and may add
  // entries of its own.
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "toast 重入") == journal.end());
}

// The fake platform stores each time request without answering it, so the test can count the
// requests and choose when an answer arrives. The counts run 0, 1, 2, 2, 3.
TEST_F(MainScreen, TheRankingCleanUpAsksForTimeOnlyWithAFlagAndRetriesOnTheNextDay) {
  auto& tournament = PlayerData::GetDataForId<WuLinDaHui>(DataEnum::WuLinDaHui);
  auto& region = PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi);
  auto& requests = platform.fake().timeRequests;
  // A fresh player must start with at least one flag up; without one, no request would be due
  // below.
  ASSERT_TRUE(tournament.IsNeedCheckClean() || region.IsNeedCheckClean());
  Enter();
  EXPECT_TRUE(requests.empty());
  // The request is delayed: none has been made after the frames of Enter, and one has by 0.6 s
  // later.
  h.Run(0.6);
  ASSERT_EQ(requests.size(), 1u);
  // No answer: both flags stay, and the next day asks again.
  h.Run(2);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_TRUE(tournament.IsNeedCheckClean() || region.IsNeedCheckClean());
  Raise(CV_EventType::ShiLiNextDay);
  ASSERT_EQ(requests.size(), 2u);
  // Runs the callback of the latest request, which is the server's answer. That one answer clears
  // both flags.
  requests.back()();
  EXPECT_FALSE(tournament.IsNeedCheckClean());
  EXPECT_FALSE(region.IsNeedCheckClean());
  // Nothing to clean: no request.
  Raise(CV_EventType::ShiLiNextDay);
  EXPECT_EQ(requests.size(), 2u);
  // One flag of the two is enough to make the next day ask again.
  region.SetNeedCheckState(true);
  Raise(CV_EventType::ShiLiNextDay);
  EXPECT_EQ(requests.size(), 3u);
}

TEST_F(MainScreen, TheBountyFlyUpRisesAndFadesOnTheBountyEvent) {
  Enter();
  const std::string box = kTop + "/AddAwardBox";
  EXPECT_FALSE(Active(box));
  Raise(CV_EventType::FlushCatchEnemyAward);
  ASSERT_TRUE(Active(box));
  // The amount is the bounty of level 1, the same 40 that the award text shows.
  EXPECT_EQ(TextOf(box + "/txtAddAward"), "+40银两");
  h.Run(0.75);
  // At 0.75 s the box must still be active, or the lookup would find nothing, and it must have
  // risen above its start. At 1.75 s it is hidden again.
  EXPECT_GT(Obj(box)->rectTransform()->anchoredPosition.y, 0.0f);
  h.Run(1.0);
  EXPECT_FALSE(Active(box));
}

TEST_F(MainScreen, EveryListenerGoesWithTheScreen) {
  const CV_EventType events[] = {CV_EventType::StartFight,    CV_EventType::ExitFight,
                                 CV_EventType::CatchEnemy,    CV_EventType::FlushLevel,
                                 CV_EventType::SwitchMainTap, CV_EventType::ShiLiNextDay,
                                 CV_EventType::EnemyDead,     CV_EventType::FlushCatchEnemyAward};
  EventManager& bus = EventManager::Instance();
  // The counts are taken before the scene exists, so listeners that belong to other objects do not
  // disturb the comparison.
  std::vector<size_t> before;
  for (auto e : events) before.push_back(bus.ListenerCount(e));
  // Mission 1 is a kill mission, and its object listens to EnemyDead while the bar is there.
  MakeCurrent(1);
  Enter();
  // The numbers 4 and 6 are the places of SwitchMainTap and EnemyDead in the events array;
  // reordering that array means changing them too. These two checks show that the screen did add
  // listeners, without which equal counts at the end would prove nothing.
  EXPECT_GT(bus.ListenerCount(CV_EventType::SwitchMainTap), before[4]);
  EXPECT_GT(bus.ListenerCount(CV_EventType::EnemyDead), before[6]);
  engine::GameObject::Destroy(Obj(kMain));
  // The counts are read only after a frame has passed, which gives the destruction time to take
  // effect.
  h.Step(kFrame, 1);
  for (size_t i = 0; i < std::size(events); ++i) {
    SCOPED_TRACE(CV_EventTypeName(events[i]));
    EXPECT_EQ(bus.ListenerCount(events[i]), before[i]);
  }
}

}  // namespace
}  // namespace panels_test
