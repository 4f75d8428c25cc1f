// The boss entry's visibility: the mission chain until the first full clear, then the level.
#include "LevelWorld.h"
#include "core/EventManager.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "panels/level/BossEnterBtn.h"

namespace level_test {
namespace {

// `met` is the answer to the mission condition. A test can flip it halfway through, since the hook
// reads the member each time it is asked.
class BossEntry : public LevelWorld {
 protected:
  BossEntry() {
    // The lambda holds `this`, so the destructor has to reset the hook; otherwise a later call
    // would read a destroyed fixture.
    DataHooks::CheckCurMissionCondition.Install([this] { return met; });
  }
  ~BossEntry() override { DataHooks::CheckCurMissionCondition.Reset(); }
  engine::GameObject* Place() {
    auto t = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("Prefabs/BossEntry.prefab");
    // The button is looked up once and its pointer kept, so tests can still ask for its state
    // after it has hidden itself.
    entry = engine::Instantiate(*t, canvas)->FindChild("BossEnterBtn");
    Step(2);
    return entry;
  }
  bool met = false;
  engine::GameObject* entry = nullptr;
};

TEST_F(BossEntry, FollowsTheMissionChainUntilAFullClearThenTheLevel) {
  struct Case {
    const char* what;
    int clears, mission;
    bool met;
    int level;
    bool passed, shown;
  };
  // With no clear the mission decides: 2 hides the entry, 3 shows it once its condition is met, 4
  // and later show it regardless. After one clear the mission no longer counts. The fixture sets
  // pass_lv_id to 3, so level 4 is hidden either way.
  const Case cases[] = {
      {"mission 2 on level 1", 0, 2, false, 1, false, false},
      {"mission 3 not met", 0, 3, false, 1, false, false},
      {"mission 3 met", 0, 3, true, 1, false, true},
      {"mission 4", 0, 4, false, 1, false, true},
      {"mission 9 on level 2", 0, 9, false, 2, false, true},
      {"a clear ignores mission 1", 1, 1, false, 1, false, true},
      {"a clear ignores mission 3 not met", 1, 3, false, 2, false, true},
      {"last level passed in this cycle", 1, 1, false, 3, true, false},
      {"beyond pass_lv_id", 1, 4, false, 4, false, false},
      {"no clear, beyond pass_lv_id", 0, 4, false, 4, false, false},
  };
  Place();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Artifacts()._Data.passLvCnt = c.clears;
    Missions()._Data.curMissionId = c.mission;
    met = c.met;
    Lv()._Data.curLevel = c.level;
    Lv()._Data.isPassLv = c.passed;
    // The fields above are written directly, so this event is what makes the entry look at them
    // again. One entry serves all rows and must also undo the state of the row before.
    EventManager::Instance().EventTrigger(CV_EventType::FlushLevel);
    EXPECT_EQ(entry->activeSelf(), c.shown);
    EXPECT_EQ(BossEnterBtn::IsChallengeable(), c.shown);
  }
}

TEST_F(BossEntry, ShowsTheLevelBossAndAppearsOnceTheThirdMissionIsMetWithoutARestart) {
  Missions()._Data.curMissionId = 3;
  Place();
  EXPECT_FALSE(entry->activeSelf());
  met = true;
  // The mission bar raises MissionRefresh whenever it redraws, as a kill does.
  EventManager::Instance().EventTrigger(CV_EventType::MissionRefresh);
  ASSERT_TRUE(entry->activeSelf());
  EXPECT_EQ(TextAt(entry, "txtName"), "野猪王");
  // The name follows the level on FlushLevel, with the same entry still in place.
  Lv()._Data.curLevel = 2;
  EventManager::Instance().EventTrigger(CV_EventType::FlushLevel);
  EXPECT_EQ(TextAt(entry, "txtName"), "山大王");
}

}  // namespace
}  // namespace level_test
