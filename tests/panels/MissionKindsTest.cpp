// The eight mission kinds: progress by compute type and level binding, the kill counter, the
// sticky wear mark and the "done" toast.
#include <functional>

#include "PanelWorld.h"
#include "core/GlobalFunc.h"
#include "data/WuXue.h"
#include "data/Xianzhi.h"
#include "data/DataHooks.h"
#include "panels/mission/MissionBase.h"
#include "ui/PanelHooks.h"

namespace panels_test {
namespace {

class MissionKinds : public PanelWorld {};

TEST_F(MissionKinds, ProgressFollowsTheKindTheComputeTypeAndTheLevelBinding) {
  struct Case {
    const char* what;
    int mission;
    int level;
    int stored;  // the module's stored counter when the mission becomes current
    std::function<void()> before;
    int64_t cur, target;
    bool met;
  };
  // Returns a pointer because the deduced return type of a lambda drops the reference and would
  // copy the module. The lookup runs at each call, since every case replaces the player data.
  auto xianzhi = [] { return &PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi); };
  auto learn = [] { PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).AddWuXue(30010, false, false); };
  // Missions that count from the game's start read the running total of the data module; those
  // that count from their own start read the stored counter, and the stall kind then stays at 0. A
  // mission bound to a level is full once the player is past that level: with a binding of 5,
  // level 6 gives 3/3, while level 5 still gives the stored 1/3.
  const std::vector<Case> cases = {
      {"kill, from the mission's start: the stored counter", 1, 1, 2, {}, 2, 3, false},
      {"kill, from the game's start: the kills of the cycle", 2, 1, 0,
       [this] { for (int i = 0; i < 6; ++i) missions().AddDefeatValue(10010); }, 6, 5, true},
      {"learn an art not learned", 3, 1, 0, {}, 0, 1, false},
      {"learn an art already learned", 3, 1, 0, learn, 1, 1, true},
      {"art level of an art not learned", 4, 1, 0, {}, 0, 3, false},
      {"art level, from the game's start", 4, 1, 0, learn, 1, 3, false},
      {"art level, from the mission's start, bound to level 5, at level 6", 5, 6, 0, {}, 3, 3, true},
      {"art level, bound to level 5, at level 5: the stored counter", 5, 5, 1, {}, 1, 3, false},
      {"shop level, from the game's start", 6, 1, 0, {}, 0, 2, false},
      {"shop, bound to level 5, at level 6", 7, 6, 0, {}, 2, 2, true},
      {"bag upgrades so far", 8, 1, 0, [xianzhi] { xianzhi()->FinishValue(XianZhiEnum::UpgradeBagCnt, 1); }, 1, 1, true},
      {"bag, from the mission's start: the stored counter", 9, 1, 1, {}, 1, 1, true},
      {"stall counter, from the game's start", 11, 1, 0,
       [xianzhi] { xianzhi()->FinishValue(XianZhiEnum::DefeatYeZhu, 2); }, 2, 2, true},
      {"stall counter, from the mission's start: always 0", 12, 1, 0,
       [xianzhi] { xianzhi()->FinishValue(XianZhiEnum::DefeatYeZhu, 2); }, 0, 2, false},
      {"wear the default weapon", 13, 1, 0, {}, 1, 1, true},
      {"wear a piece never worn", 14, 1, 0, {}, 0, 1, false},
      {"wear mark stored earlier: the piece need not be worn now", 14, 1, 1, {}, 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh player: nothing of the last case stays stored.
    PlatformMgr::Instance().FlushSaveCache();
    // The order matters: pending saves are flushed before the store is emptied, so they cannot
    // land in it afterwards.
    platform.fake().stored.clear();
    PlayerData::ResetInstance();
    PlayerData::Instance();
    // Runs after the reset, which would otherwise discard its changes, and before the scene loads.
    // Most rows leave it empty, and calling an empty std::function throws.
    if (c.before) c.before();
    level()._Data.curLevel = c.level;
    MakeCurrent(c.mission, c.stored);
    // The level and the mission have to be in place by now, because the mission object is created
    // as the scene starts.
    Enter();
    MissionBase* m = Bar()->GetCurMission();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->configId, c.mission);
    EXPECT_EQ(m->GetCurProgress(), c.cur);
    EXPECT_EQ(m->GetTargetProgress(), c.target);
    EXPECT_EQ(m->CheckCondition(), c.met);
    // The bar must give the same answer as the mission object it holds.
    EXPECT_EQ(Bar()->CheckCurMissionCondition(), c.met);
  }
}

TEST_F(MissionKinds, AnAttributeMissionReadsTheHerosTotalAndRedrawsOnItsChange) {
  MakeCurrent(10);
  Enter();
  EXPECT_EQ(GlobalFunc::GetAttributeValue(2), 0);
  EXPECT_FALSE(Bar()->CheckCurMissionCondition());
  EXPECT_EQ(TextOf(std::string(kBar) + "/txtDesc/txtFinishDesc"), Red("(0/1)"));
  // Learning an art raises the attack and FlushAttribute.
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).AddWuXue(30010, false, false);
  // Read from the game and not written as a fixed number, so the test holds for whatever attack
  // the fixture's art gives.
  const int64_t atk = GlobalFunc::GetAttributeValue(2);
  ASSERT_GT(atk, 0);
  EXPECT_EQ(Bar()->GetCurMission()->GetCurProgress(), atk);
  EXPECT_TRUE(Bar()->CheckCurMissionCondition());
  // The bar is not refilled in between: the attribute event alone has to redraw it.
  EXPECT_EQ(TextOf(std::string(kBar) + "/txtDesc/txtFinishDesc"), Green("(" + std::to_string(atk) + "/1)"));
}

TEST_F(MissionKinds, AKillMissionCountsOnlyItsEnemyAndKeepsItsCounterOverARestart) {
  MakeCurrent(1);
  Enter();
  EventManager& bus = EventManager::Instance();
  // A valid enemy id, but not the one that mission 1 asks for.
  bus.EventTrigger(CV_EventType::EnemyDead, "50010");
  bus.EventTrigger(CV_EventType::EnemyDead, "10010x");  // not an enemy id: logged and ignored
  bus.EventTrigger(CV_EventType::EnemyDead, "");
  // Reading only the leading digits of "10010x" would have counted one kill here.
  EXPECT_EQ(Bar()->GetCurMission()->GetCurProgress(), 0);
  EXPECT_TRUE(h.log().Contains("no enemy id"));
  bus.EventTrigger(CV_EventType::EnemyDead, "10010");
  bus.EventTrigger(CV_EventType::EnemyDead, "10010");
  EXPECT_EQ(Bar()->GetCurMission()->GetCurProgress(), 2);
  // The object's progress is also written to the mission data, which is what lets it outlive the
  // object.
  EXPECT_EQ(missions().GetTarValue(), 2);
  EXPECT_EQ(TextOf(std::string(kBar) + "/txtDesc/txtFinishDesc"), Red("(2/3)"));
  // A new main scene builds a new mission object, which reads the stored counter.
  Enter();
  EXPECT_EQ(Bar()->GetCurMission()->GetCurProgress(), 2);
  // The stored 2 and this kill make 3. Had the new object started from zero, the mission would not
  // be met.
  bus.EventTrigger(CV_EventType::EnemyDead, "10010");
  EXPECT_TRUE(Bar()->CheckCurMissionCondition());
}

TEST_F(MissionKinds, TheWearMarkStaysOnceSet) {
  MakeCurrent(13);
  Enter();
  // Met by the default weapon, and the mark is stored with the module.
  EXPECT_EQ(missions().GetTarValue(), 1);
  // The cast checks that mission 13 creates the wear kind and gives access to its own mark.
  auto* wear = dynamic_cast<WearEquipment_Mission*>(Bar()->GetCurMission());
  ASSERT_NE(wear, nullptr);
  EXPECT_EQ(wear->curTarValue, 1);
  // The event makes the mission look at the equipment again; the mark has to stay at 1 and not be
  // counted up.
  EventManager::Instance().EventTrigger(CV_EventType::WearEquipChange);
  EXPECT_EQ(wear->GetCurProgress(), 1);
}

TEST_F(MissionKinds, TheDoneToastShowsOncePerObjectAndAtOnceWhenMetOnCreation) {
  const std::string done = "kill5<#5D9343>(完成)</color>";
  // The five kills are recorded before the scene loads, so mission 2 is met from the moment its
  // object exists.
  for (int i = 0; i < 5; ++i) missions().AddDefeatValue(10010);
  MakeCurrent(2);
  Enter();
  EXPECT_EQ(std::count(toasts.begin(), toasts.end(), done), 1);
  EventManager::Instance().EventTrigger(CV_EventType::EnemyDead, "10010");
  // A sixth kill leaves the condition met and must not announce it again.
  EXPECT_EQ(std::count(toasts.begin(), toasts.end(), done), 1);
  // A new object for the same mission shows it again, once.
  Bar()->FillMission();
  EXPECT_EQ(std::count(toasts.begin(), toasts.end(), done), 2);

  // Met later: the toast comes with the kill that meets it.
  toasts.clear();
  // The stored 2 is one short of the target of 3, so creating the object shows no toast.
  MakeCurrent(1, 2);
  Bar()->FillMission();
  EXPECT_TRUE(toasts.empty());
  EventManager::Instance().EventTrigger(CV_EventType::EnemyDead, "10010");
  EventManager::Instance().EventTrigger(CV_EventType::EnemyDead, "10010");
  // Of the two kills the first meets the mission and the second stays silent. Comparing the whole
  // list also rules out any other toast.
  EXPECT_EQ(toasts, std::vector<std::string>{"kill3<#5D9343>(完成)</color>"});
}

TEST_F(MissionKinds, RepeatedFillsLeaveOneListenerAndOneCount) {
  EventManager& bus = EventManager::Instance();
  // The bus may already have other listeners for this event, so the checks below are relative to
  // this count.
  const size_t before = bus.ListenerCount(CV_EventType::EnemyDead);
  MakeCurrent(1);
  Enter();
  for (int i = 0; i < 3; ++i) Bar()->FillMission();
  EXPECT_EQ(bus.ListenerCount(CV_EventType::EnemyDead), before + 1);
  bus.EventTrigger(CV_EventType::EnemyDead, "10010");
  // A replaced mission object that still listened would count the same kill again and make this
  // more than 1.
  EXPECT_EQ(missions().GetTarValue(), 1);
  // The developer tools' hook refills the same bar.
  PanelHooks::FillMission();
  EXPECT_EQ(bus.ListenerCount(CV_EventType::EnemyDead), before + 1);
  // Clearing (rebirth) ends the object.
  DataHooks::ClearMission();
  EXPECT_EQ(bus.ListenerCount(CV_EventType::EnemyDead), before);
  // With no mission object the hook answers false instead of failing.
  EXPECT_FALSE(DataHooks::CheckCurMissionCondition());
}

}  // namespace
}  // namespace panels_test
