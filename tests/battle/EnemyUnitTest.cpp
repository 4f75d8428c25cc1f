// The enemy units and the enemy creator: hit clips by attack rate, the killing hit, parking
// and reuse, open panels, the kill counters, the red flash and stale loads.
#include <gtest/gtest.h>

#include "FightTestUtil.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "config/ConfigEnums.h"
#include "core/CV_EventType.h"
#include "core/EventManager.h"
#include "data/Mission.h"
#include "data/Xianzhi.h"
#include "engine/ui/Text.h"
#include "support/core/EventRecorder.h"

namespace {
using fighttest::FightFixture;

// Drives real enemy units through an opened fight, checking clips, health, numbers, effects,
// events and pooling after timed runs. Each test starts with one monster that has finished its
// entrance, hits it through Hurt, then advances time with Run or Step so clips end, units park and
// pending loads arrive. The fight's tap rate, its time scale and the open-panel root are shared
// state that tests set before the hit or event that reads them. Later tests replace config tables
// to make a display step or a template load fail, and bind a boss to its display.
class EnemyUnits : public FightFixture {
 protected:
  EnemyUnits() {
    Open();
    enemy = Enemy();
    // gtest's fatal assertions cannot be used in a constructor, so an exception fails the test
    // here before any body uses a null enemy.
    if (!enemy) throw std::runtime_error("no monster arrived");
    Run(0.3f);  // past the entrance
  }
  int Digits() const { return WXDigitsCanvasBatch::Instance ? WXDigitsCanvasBatch::Instance->alive : 0; }
  // Counts only the active children of the effect anchor, so an effect object that is present but
  // switched off adds nothing.
  int ActiveEffects() const {
    int n = 0;
    for (int i = 0; i < enemy->effectPos->gameObject()->childCount(); ++i)
      n += enemy->effectPos->gameObject()->GetChild(i)->activeSelf() ? 1 : 0;
    return n;
  }
  EnemyAddin* enemy = nullptr;
};

TEST_F(EnemyUnits, BelowSevenEveryHitRestartsTheSingleHitClip) {
  EXPECT_EQ(EnemyClip(enemy), "daiji");
  // Just under the threshold of 7 that the next test sits on exactly; the two together pin the
  // comparison.
  fight->curFingerFrame = 6.9f;
  enemy->Hurt(1, false);
  EXPECT_EQ(EnemyClip(enemy), "shouji1");
  Run(0.1f);
  auto* first = enemy->spine->animationState()->GetCurrent(0);
  enemy->Hurt(1, false);
  // A restart of the same clip makes a new track entry, so the pointer tells it apart from a clip
  // that simply played on; the name alone could not.
  EXPECT_NE(enemy->spine->animationState()->GetCurrent(0), first);  // restarted
  EXPECT_EQ(EnemyClip(enemy), "shouji1");
  Run(0.3f);
  EXPECT_EQ(EnemyClip(enemy), "daiji");
}

// With 0.3 s cycles: hits at 0 and 0.2 s, so at 0.4 s the loop is still the same entry. The cycle
// from 0.3 to 0.6 s has no hit, so by 0.7 s the recovery clip plays, and by 0.95 s the unit idles
// again.
TEST_F(EnemyUnits, AtSevenHitsLoopTheHitClipAndACycleWithoutAHitRecovers) {
  fight->curFingerFrame = 7.0f;
  enemy->Hurt(1, false);
  EXPECT_EQ(EnemyClip(enemy), "shouji2");
  auto* loop = enemy->spine->animationState()->GetCurrent(0);
  Run(0.2f);
  enemy->Hurt(1, false);  // a hit in the first cycle: the loop goes on
  Run(0.2f);              // past the first cycle's end (0.3 s)
  EXPECT_EQ(enemy->spine->animationState()->GetCurrent(0), loop);
  Run(0.3f);  // the second cycle had no hit
  EXPECT_EQ(EnemyClip(enemy), "shouji3-bujian");
  const int64_t hp = enemy->hp;
  const int digits = Digits();
  enemy->Hurt(1, false);  // during the recovery: health and number, no clip change
  EXPECT_EQ(EnemyClip(enemy), "shouji3-bujian");
  EXPECT_EQ(enemy->hp, hp - 1);
  EXPECT_GT(Digits(), digits);
  Run(0.25f);
  EXPECT_EQ(EnemyClip(enemy), "daiji");
}

// The monster has 100 health: 60 damage leaves 40.0%, and the next 1000 must stop at 0 rather than
// go negative. Number, effect, death clip, hidden HUD and death event are all checked before any
// time passes; parking waits for the death clip.
TEST_F(EnemyUnits, TheKillingHitShowsItsNumberEffectAndDeathThenTheUnitParks) {
  testing_support::EventRecorder events;
  const std::string txt0 = enemy->GetComponent<XiaoGuaiAddin>()->txtHp->text();
  EXPECT_EQ(txt0, "100.0%");
  enemy->Hurt(60, false);
  EXPECT_EQ(enemy->GetComponent<XiaoGuaiAddin>()->txtHp->text(), "40.0%");
  Run(0.3f);
  const int digits = Digits();
  enemy->Hurt(1000, false);
  EXPECT_EQ(enemy->hp, 0);
  EXPECT_GT(Digits(), digits);
  EXPECT_GE(ActiveEffects(), 1);
  EXPECT_EQ(EnemyClip(enemy), "siwang");
  EXPECT_FALSE(enemy->GetComponent<XiaoGuaiAddin>()->HUD->activeSelf());
  EXPECT_EQ(events.Count(CV_EventType::EnemyDead), 1u);
  // The creator has let go of the dying unit at once, although its object stays active until the
  // clip ends.
  EXPECT_NE(Enemy(), enemy);  // the next monster is on its way
  enemy->Hurt(1000, false);   // a later hit on the dying unit does nothing
  EXPECT_EQ(events.Count(CV_EventType::EnemyDead), 1u);
  Run(0.6f);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
  EXPECT_EQ(pools->allPool["Spine/Enemy/monster"].list.size(), 1u);
}

TEST_F(EnemyUnits, WithAPanelOpenHitsCostHealthButShowNothing) {
  // The hit sound (missing from the fixture) is asked for only when it would play: its load
  // writes a line naming it.
  for (bool panel : {true, false}) {
    // Both passes hit the same monster, 100 to 90 and then 90 to 80, so every expectation compares
    // with a value taken just before the hit.
    SCOPED_TRACE(panel ? "a panel open" : "no panel");
    engine::GameObject* open = panel ? engine::GameObject::Create("SomePanel", openPanels, true) : nullptr;
    h.log().Clear();
    const int digits = Digits();
    const int effects = ActiveEffects();
    const int64_t hp = enemy->hp;
    enemy->Hurt(10, false);
    EXPECT_EQ(enemy->hp, hp - 10);
    EXPECT_EQ(Digits() > digits, !panel);
    EXPECT_EQ(ActiveEffects() > effects, !panel);
    // White means no red flash: the colour must stay white exactly when a panel is open.
    EXPECT_EQ(enemy->spine->skeleton()->color == engine::Color::White(), panel);
    // The sound's load needs a few frames before its line can appear in the log.
    Step(2);
    EXPECT_EQ(h.log().Contains("SoundMuisc/jianHit"), !panel);
    if (open) engine::GameObject::Destroy(open);
    // Lets the flash and the hit clip finish, and the panel go, before the next pass takes its
    // baselines.
    Run(0.4f);
  }
}

// Brackets the flash from both sides: still red 0.04 s after the hit, white again by 0.06 s.
TEST_F(EnemyUnits, TheRedFlashLastsAFiftiethOfASecond) {
  enemy->Hurt(1, false);
  EXPECT_EQ(enemy->spine->skeleton()->color, enemy->hurtRed);
  Run(0.04f);
  EXPECT_EQ(enemy->spine->skeleton()->color, enemy->hurtRed);
  Run(0.02f);
  EXPECT_EQ(enemy->spine->skeleton()->color, engine::Color::White());
}

// The next monster is made while the killed one still plays its death clip, so one object is not
// enough and a second is created. From then on the two alternate, which gives the names 0, 1, 0,
// 1, 0.
TEST_F(EnemyUnits, MonstersAreNamedByTemplateAndReusedFromThePool) {
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) {
    EnemyAddin* e = Enemy();
    ASSERT_NE(e, nullptr) << i;
    names.push_back(e->gameObject()->name());
    e->Hurt(1000, false);
    Run(0.7f);  // death clip over, parked; the next is there
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Spine/Enemy/monster_0", "Spine/Enemy/monster_1", "Spine/Enemy/monster_0",
                                              "Spine/Enemy/monster_1", "Spine/Enemy/monster_0"}));
  EXPECT_EQ(fight->GetEnemyCreator()->createIndex, 2);
  // Objects under the enemy anchor plus those parked must add up to the two ever created; a higher
  // sum would mean a kill made a new object instead of reusing one.
  EXPECT_EQ(EnemyPos()->childCount() + static_cast<int>(pools->allPool["Spine/Enemy/monster"].list.size()), 2);
}

TEST_F(EnemyUnits, KillsOfTheWildBoarCountForTheirConditionAndEveryKillForTheMissions) {
  auto& counters = PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi);
  struct Case {
    int enemyId;
    int yeZhu;
  };
  for (Case c : {Case{10010, 1}, Case{10020, 0}}) {
    fight->GetEnemyCreator()->ResetInitWithEnemyId(c.enemyId);
    fight->GetEnemyCreator()->CreateSigle(nullptr);
    Run(0.3f);
    // Read after the monster is in place and compared as a difference, because the counter carries
    // over from one pass to the next.
    const int before = counters.GetXianzhiValue(XianZhiEnum::DefeatYeZhu);
    // Created inside the loop so it counts this pass's kill alone.
    testing_support::EventRecorder events;
    Enemy()->Hurt(1000, false);
    EXPECT_EQ(counters.GetXianzhiValue(XianZhiEnum::DefeatYeZhu) - before, c.yeZhu) << c.enemyId;
    ASSERT_EQ(events.Count(CV_EventType::EnemyDead), 1u);
    Run(0.7f);
  }
}

TEST_F(EnemyUnits, AMonsterLoadOvertakenByABossLeavesOnlyTheBoss) {
  EnemyCreator* creator = fight->GetEnemyCreator();
  creator->ClearAllEnemy();
  creator->ResetInitWithLevel(1);
  creator->CreateSigle(nullptr);  // a monster not yet in the pool: it loads
  pools->allPool["Spine/Enemy/monster"].Clear();
  creator->ClearAllEnemy();
  creator->ResetInitWithEnemyId(50010);
  creator->CreateSigle(nullptr);
  // No frame runs between the two requests, so anything the first left pending comes due only
  // here, when the boss has already been asked for.
  Run(0.2f);
  ASSERT_EQ(EnemyPos()->childCount(), 1);
  EXPECT_NE(EnemyPos()->GetChild(0)->GetComponent<BossAddin>(), nullptr);
  EXPECT_EQ(Enemy(), EnemyPos()->GetChild(0)->GetComponent<EnemyAddin>());
}

// The event carries the index as text. With the fight's scale already at 0.1, an event for 5
// leaves unit 2 at full speed, so the scale alone slows nothing; only the matching event applies
// it.
TEST_F(EnemyUnits, SlowMotionSlowsOnlyTheEnemyOfItsIndex) {
  enemy->SetIndex(2);
  fight->fightTimeScale = 0.1f;
  EventManager::Instance().EventTrigger(CV_EventType::FightTimeScaleStart, "5", "", "");
  EXPECT_FLOAT_EQ(enemy->spine->timeScale, 1);
  EventManager::Instance().EventTrigger(CV_EventType::FightTimeScaleStart, "2", "", "");
  EXPECT_FLOAT_EQ(enemy->spine->timeScale, 0.1f);
  fight->fightTimeScale = 1;
  EventManager::Instance().EventTrigger(CV_EventType::FightTimeScaleEnd, "2", "", "");
  EXPECT_FLOAT_EQ(enemy->spine->timeScale, 1);
}

// A display step that fails (here the hit effect: the equipped weapon's item has no row)
// still lets the killing hit kill and the next monster come.
class BrokenHitDisplay : public EnemyUnits {};

TEST_F(BrokenHitDisplay, AFailingDisplayStepKeepsNoHitFromItsDeath) {
  auto tables = fighttest::FightTables();
  auto items = nlohmann::json::parse(tables["currency_cf.json"]);
  auto& rows = items["root"];
  // Walks from the back so an erase never shifts a row still to be visited. Testing before the
  // decrement ends the unsigned index at 0 without wrapping. Rows without a type count as type 0
  // and stay.
  for (size_t i = rows.size(); i-- > 0;)
    if (rows[i].value("type", 0) != 0) rows.erase(i);
  tables["currency_cf.json"] = items.dump();
  // The tables change after the monster has arrived, so only the hit's display meets the missing
  // row.
  ASSERT_TRUE(testing_support::LoadConfigTables(tables));
  testing_support::EventRecorder events;
  enemy->Hurt(1000, false);
  EXPECT_EQ(enemy->hp, 0);
  EXPECT_EQ(events.Count(CV_EventType::EnemyDead), 1u);
  // Proves the display step really failed; without this line the test could pass on a hit that
  // displayed normally.
  EXPECT_TRUE(h.log().Contains("Enemy hit effect"));
  Run(0.7f);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_NE(Enemy(), enemy);
  EXPECT_EQ(Enemy()->hp, 100);
}

}  // namespace

namespace {

// Templates the tables name but the content lacks: a line names the address, the unit stays
// absent, and the fight goes on without it.
class MissingTemplates : public fighttest::FightFixture {};

TEST_F(MissingTemplates, AMissingTemplateLogsItsAddressAndItsUnitStaysAbsent) {
  struct Case {
    const char* what;
    const char* table;
    const char* rows;
    const char* address;
    bool hero, enemy;
  };
  const Case cases[] = {
      {"hero", "weapon_cf.json",
       R"({"root": [{"id": 1, "equipment_id": 100, "type": 1, "weapon_spine": "Spine/Hero/none", "weapon_skin": "jian_1", "hit_sound_name": "jianHit"}]})",
       "AddressResources/Prefabs/Spine/Hero/none.prefab", false, true},
      {"monster", "level_enemy_cf.json",
       R"({"root": [{"id": 1, "enemy_id": 10010, "type": 1, "name": "n", "desc": "", "avatar": "", "spine_path": "Spine/Enemy/none", "hp": 100, "reward_cnt": 4, "limit_time": 0, "jian_defend": 0, "dao_defend": 0, "qiang_defend": 0, "zhanhun_exp": 0}]})",
       "AddressResources/Prefabs/Spine/Enemy/none.prefab", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so the hero table replaced in the first pass is whole again when
    // the monster's is replaced.
    auto tables = fighttest::FightTables();
    tables[c.table] = c.rows;
    ASSERT_TRUE(testing_support::LoadConfigTables(tables));
    // The second pass must close the fight opened by the first, so that its units cannot be
    // mistaken for those of the new one.
    if (view) engine::GameObject::Destroy(view);
    Step();
    // Cleared after the old view is gone and before the new one opens, so the address found below
    // comes from this opening.
    h.log().Clear();
    Open();
    Run(0.5f);
    EXPECT_TRUE(h.log().Contains(c.address)) << "no line names " << c.address;
    EXPECT_EQ(Hero() != nullptr, c.hero);
    EXPECT_EQ(Enemy() != nullptr, c.enemy);
    Tap();  // starts an attack only with a hero
    EXPECT_EQ(fight->isFingerTap, c.hero);
    Hit();  // a hit without an enemy is dropped
    Run(0.5f);
  }
}

}  // namespace

namespace {

TEST_F(EnemyUnits, TheBossDisplayBoundBySetUIShowsNameBarAndHealth) {
  EnemyCreator* creator = fight->GetEnemyCreator();
  creator->ClearAllEnemy();
  creator->ResetInitWithEnemyId(50010);
  BossAddin* boss = nullptr;
  // The callback writes to a local by reference, so the load has to complete within the run below,
  // while this test is still on the stack.
  creator->CreateSigle([&](EnemyAddin* u) { boss = dynamic_cast<BossAddin*>(u); });
  Run(0.2f);
  ASSERT_NE(boss, nullptr);
  auto* display = engine::GameObject::Create("BossDisplay", canvas, true);
  auto* track = engine::GameObject::Create("Track", display, true);
  auto* bar = engine::GameObject::Create("Bar", track, true)->rectTransform();
  // With both anchors at one point the bar's size is its sizeDelta whatever the parent measures,
  // which makes 503 the full width.
  bar->anchorMin = bar->anchorMax = {0, 0.5f};
  bar->sizeDelta = {503, 30};
  auto* hp = engine::GameObject::Create("Hp", display, true)->AddComponent<engine::Text>();
  auto* name = engine::GameObject::Create("Name", display, true)->AddComponent<engine::Text>();
  boss->SetUI(bar, hp, name);
  EXPECT_EQ(name->text(), "野猪王");
  EXPECT_EQ(hp->text(), "100.0%");
  boss->Hurt(250, false);
  // 250 damage leaves 75.0%, so the boss has 1000 health and the bar shrinks to 377.25.
  EXPECT_FLOAT_EQ(bar->size().x, 503 * 0.75f);
  EXPECT_EQ(hp->text(), "75.0%");
  EXPECT_TRUE(track->activeSelf());
  boss->Hurt(1e6f, false);  // the killing hit hides the bar
  // The bar's parent is what gets switched off, not the bar itself.
  EXPECT_FALSE(track->activeSelf());
  EXPECT_EQ(creator->curEnemy.get(), nullptr);
}

}  // namespace
