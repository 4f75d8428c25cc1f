// The level boss's fight and fall, the duel and trial switches, and the arc flight of the drop
// icons, on the fight fixture with the boss view (banner, drop maker), empty result panels and
// recording display hooks.
#include <gtest/gtest.h>

#include <cmath>

#include "FightTestUtil.h"
#include "battle/BattleHooks.h"
#include "battle/DropMgr.h"
#include "battle/FightBGMgr.h"
#include "battle/PlayerInfoBox.h"
#include "battle/UICurveMove.h"
#include "core/CV_EventType.h"
#include "core/CoreHooks.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "support/core/EventRecorder.h"

namespace {
using fighttest::FightFixture;
using E = CV_EventType;

// Patches the tables as JSON text: each one is parsed, changed and dumped back into the map. The
// ids and amounts set here are the ones the tests below compare against, so a change to a row has
// to be followed there.
void BossTables(std::map<std::string, std::string>& t) {
  auto enemies = nlohmann::json::parse(t["level_enemy_cf.json"]);
  // 30 experience becomes 45 in the win test, where item 9 adds 50 %: 30 x 1.5. The 5000 silver is
  // what the five drop icons pay together.
  for (auto& r : enemies["root"])
    if (r["enemy_id"] == 50010) r["reward_cnt"] = 5000, r["zhanhun_exp"] = 30;
  t["level_enemy_cf.json"] = enemies.dump();
  // 50020 pays no silver; 50030's template carries a monster unit, not a boss unit.
  fighttest::AddRows(t, "level_enemy_cf.json",
                     R"([{"id": 5, "enemy_id": 50020, "type": 2, "name": "空手王", "spine_path": "Spine/Enemy/boss", "hp": 10,
                          "reward_cnt": 0, "limit_time": 30, "zhanhun_exp": 30},
                         {"id": 6, "enemy_id": 50030, "type": 2, "name": "假王", "spine_path": "Spine/Enemy/monster", "hp": 10,
                          "reward_cnt": 0, "limit_time": 30, "zhanhun_exp": 0},
                         {"id": 7, "enemy_id": 90010, "type": 2, "name": "试炼王", "spine_path": "Spine/Enemy/boss", "hp": 1000,
                          "reward_cnt": 0, "limit_time": 60, "zhanhun_exp": 0}])");
  auto canshu = nlohmann::json::parse(t["canshu_cf.json"]);
  for (auto& r : canshu["root"])
    if (r["key"] == "pass_lv_id") r["value"] = "3";  // the fixture's three levels make a run
  t["canshu_cf.json"] = canshu.dump();
  // 9: automatic-attack experience +50 %.
  fighttest::AddRows(t, "shenqi_cf.json",
                     R"([{"id": 9, "shenqi_id": 9, "price": 1, "effect_type1": 7, "effect_value_type1": 1, "effect_value1": 50}])");
  fighttest::AddRows(t, "lang1_cf.json", R"([{"key": "get_currency_pz", "value": "获得{0}+{1}"}])");
  // The boss_id matches the 90010 row added to the enemy table above, and the last part of bg_path
  // is the name under which the trial test looks for the background object.
  fighttest::AddRows(t, "shi_lian_boss_cf.json",
                     R"([{"id": 1, "boss_id": 90010, "name": "试炼王", "spine_path": "Spine/Enemy/boss", "bg_path": "BG/BG11",
                          "limit_time": 60}])");
}

// Fixture for all boss, duel, trial and arc tests. The displays are replaced by hooks that turn
// each request into a short string in calls, and the tips land in tips, so a test can compare
// whole sequences including their order. The docs are stored documents passed on to FightFixture,
// which is how a derived fixture starts at another level or with something unlocked.
class BossFight : public FightFixture {
 protected:
  explicit BossFight(const std::map<std::string, std::string>& docs = {}) : FightFixture(docs, &BossTables) {
    // Sources for the music and the sounds, so what plays is recorded.
    auto* audio = engine::GameObject::Find("MusicAndSound");
    auto* music = engine::GameObject::Create("Music", audio)->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    auto* sound = engine::GameObject::Create("Sound", audio)->AddComponent<engine::AudioSource>();
    auto* mgr = audio->GetComponent<MusicAndSoundManager>();
    mgr->MusicSource = engine::Ref<engine::AudioSource>(music);
    mgr->SoundSource = engine::Ref<engine::AudioSource>(sound);
    openPanels->AddComponent<UIOpenPanelMgr>()->useBlur = false;
    toasts = engine::GameObject::Create("UIMorePiaoZiAddin", canvas, true);
    // Answers true for whatever object is asked about, so the toast object made above needs no
    // real widget on it.
    WidgetHooks::IsToastWidget.Install([](engine::GameObject*) { return true; });
    WidgetHooks::InserTip.Install([this](engine::GameObject*, const std::string& t) { tips.push_back(t); });
    // A null unit is written as "none", and a display other than the fight's own boss panel adds
    // "elsewhere". Comparing with "Init 50010 unit" therefore checks the id, the unit and the
    // panel at once.
    BattleHooks::BossPanelInit.Install([this](engine::GameObject* d, int id, EnemyAddin* u) {
      calls.push_back("Init " + std::to_string(id) + (u ? " unit" : " none") + (d == fight->bossPanel.get() ? "" : " elsewhere"));
    });
    BattleHooks::BossPanelStartTime.Install([this](engine::GameObject*) { calls.push_back("StartTime"); });
    BattleHooks::WinPanelInit.Install([this](engine::GameObject* p, int id, int lv) {
      calls.push_back("Win " + std::to_string(id) + " " + std::to_string(lv) + (p ? "" : " nopanel"));
    });
    // "hidden" needs a display that exists and is inactive; a null display would read "shown". The
    // trial test relies on this to prove that the panel is set up before it is switched on.
    BattleHooks::TrialPanelInit.Install([this](engine::GameObject* d, int id, EnemyAddin* u) {
      calls.push_back("Trial " + std::to_string(id) + (u ? " unit" : " none") +
                      (d && !d->activeSelf() ? " hidden" : " shown"));
    });
    Open("Prefabs/BossFightView.prefab");
  }
  ~BossFight() override {
    WidgetHooks::IsToastWidget.Reset();
    WidgetHooks::InserTip.Reset();
  }

  // Goes through everything the recorder lists as playing, since music and sounds can overlap.
  // This is why the tests check both that the new clip is there and that the old one is gone.
  bool Playing(const std::string& clip) {
    for (auto* v : engine::AudioSystem::Current().recorder()->Playing())
      if (v->clip == clip) return true;
    return false;
  }
  float PlatformY() const { return fight->moveablePlarform->anchoredPosition.y; }
  bool PanelOpen(const std::string& name) const { return openPanels->FindChild(name) != nullptr; }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  Level& Lv() { return PlayerData::GetDataForId<Level>(DataEnum::Level); }
  mpz_class Has(CurrencyEnum c) { return PlayerData::GetCurrency().GetValue(c); }
  engine::GameObject* Drops() const { return DropMgr::Instance->gameObject(); }
  // The boss of level 1 arrived and the platform up: the fight runs.
  BossAddin* BossUp(int bossId = 50010) {
    fight->StartBoss(bossId);
    // 0.6 s outlasts both the loading of the boss and the slide of the platform: the first test
    // below finds the slide unfinished at 0.2 s and finished at 0.6 s.
    Run(0.6f);
    // Null when there is no enemy or its unit is not a BossAddin, so tests that use the boss
    // assert on the result first.
    return dynamic_cast<BossAddin*>(Enemy());
  }
  // The death is handled inside this call: the tests read the pause, the events and the experience
  // right after it, without a step between.
  void Kill() { fight->GetEnemyCreator()->Hurt(1e9f, false); }
  bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

  engine::GameObject* toasts = nullptr;
  std::vector<std::string> tips, calls;
  testing_support::EventRecorder events;
};

// Follows the stages of a boss start. The pause, the reset of the tap state and the removal of the
// old enemy are done when StartBoss returns; the boss and its panel follow within 0.2 s; the
// countdown and the end of the pause wait for the platform.
TEST_F(BossFight, StartBossHaltsClearsLoadsAndStartsTheCountdownAfterTheSlide) {
  // Sets the tap state first, so that finding it false after StartBoss shows a reset and not just
  // the initial value.
  Tap();
  ASSERT_TRUE(fight->isFingerTap);
  EnemyAddin* monster = Enemy();
  ASSERT_NE(monster, nullptr);
  events.Clear();
  fight->StartBoss(50010);
  EXPECT_TRUE(fight->isPauseGame);
  EXPECT_FALSE(fight->isFingerTap);
  EXPECT_FALSE(fight->isReadyTapFight);
  EXPECT_EQ(fight->attackTimer, 0);
  EXPECT_EQ(HeroClip(), "daiji");
  EXPECT_EQ(events.Count(E::StartFight), 1u);
  EXPECT_EQ(Enemy(), nullptr);
  Step();
  EXPECT_TRUE(Playing("bossBGM"));
  Run(0.2f);
  ASSERT_NE(dynamic_cast<BossAddin*>(Enemy()), nullptr);
  EXPECT_EQ(Enemy()->configId, 50010);
  EXPECT_EQ(EnemyPos()->childCount(), 1);  // the monster went with the clear
  EXPECT_TRUE(fight->bossPanel->activeSelf());
  // The whole list is compared, so this also proves that StartTime has not been called while the
  // platform is moving.
  EXPECT_EQ(calls, (std::vector<std::string>{"Init 50010 unit"}));
  EXPECT_TRUE(fight->isPauseGame);  // the platform still slides
  Run(0.4f);
  EXPECT_FLOAT_EQ(PlatformY(), -146);
  EXPECT_FALSE(fight->isPauseGame);
  EXPECT_EQ(calls, (std::vector<std::string>{"Init 50010 unit", "StartTime"}));
}

// The opposite order to the test above. The countdown needs both the boss and the end of the
// slide, so whichever comes last has to start it.
TEST_F(BossFight, ABossArrivingAfterTheSlideStillStartsTheCountdown) {
  fight->StartBoss(50010);
  // One long frame: the slide ends in the tween phase, the boss arrives later in the frame.
  Step(1, 0.6f);
  EXPECT_EQ(calls, (std::vector<std::string>{"Init 50010 unit", "StartTime"}));
  Run(1);
  // Another second must not start the countdown a second time.
  EXPECT_EQ(Count("StartTime"), 1);
}

// The 50030 row is of the boss type but uses the monster template, so the cast to a boss unit
// finds nothing. The display is still initialised, with a null unit, which a display hook has to
// cope with.
TEST_F(BossFight, ABossTemplateWithoutABossUnitGivesTheDisplayNone) {
  fight->StartBoss(50030);
  Run(0.6f);
  EXPECT_EQ(calls.front(), "Init 50030 none");
  EXPECT_TRUE(log.Contains("no boss unit"));
}

TEST_F(BossFight, ABossFightLostDuringTheSlideStaysLost) {
  fight->StartBoss(50010);
  // At 0.2 s the platform is still on its way, so the loss comes before the point where the slide
  // would end the pause and start the countdown.
  Run(0.2f);
  fight->OnBossFightFinish(false);
  Run(1);
  EXPECT_TRUE(fight->isPauseGame);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_GT(Enemy()->hp, 0);
  EXPECT_EQ(Count("StartTime"), 0);
  Hit();  // a late "fire" of the hero changes nothing either way; the boss stays
  // Longer than the four seconds a won fight waits before its panel opens, so a win started by
  // mistake would show up here.
  Run(5);
  EXPECT_FALSE(PanelOpen("UIBossFightWinPanel"));
  EXPECT_EQ(Lv().GetCurLevel(), 1);
}

// Walks one won fight along its timeline; the times in the comments count from the kill.
// Experience is paid at the kill, silver when the icons land, and the level advances together with
// the win panel after four seconds.
TEST_F(BossFight, AWonFightSlowsShowsTheBannerPaysAndAdvancesAfterFourSeconds) {
  fake().stored["ZhenWuDian"] = R"({"shenQiList":[9]})";
  // The fixture is already built when the document is stored, so it has to be loaded explicitly
  // for item 9 to count.
  PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).Load();
  BossAddin* boss = BossUp();
  ASSERT_NE(boss, nullptr);
  // Both positions are taken before the kill and serve as the reference for the landed icons
  // later.
  const float bossX = boss->transform()->position().x;
  const float floorY = fight->FloorPos()->position().y;
  const mpz_class silver = Has(CurrencyEnum::YinLiang), exp = Has(CurrencyEnum::YuQiEXP);
  events.Clear();
  fake().eventPoints.clear();
  Kill();
  EXPECT_TRUE(fight->isPauseGame);
  // The order matters here: the slow motion is announced before the end of the fight.
  EXPECT_EQ(events.Take({E::BossFightFinish, E::FightTimeScaleStart}),
            (std::vector<E>{E::FightTimeScaleStart, E::BossFightFinish}));
  EXPECT_FLOAT_EQ(fight->FightTimeScale(), 0.1f);
  EXPECT_EQ(Has(CurrencyEnum::YuQiEXP) - exp, 45);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_NE(tips[0].find("+45"), std::string::npos);
  EXPECT_EQ(Drops()->childCount(), 5);
  engine::CanvasGroup* po = fight->po.get();
  EXPECT_TRUE(po->gameObject()->activeSelf());

  // The icons need about one second of run time although FightTimeScale is 0.1, so the slow motion
  // of the fight does not stretch their flight.
  Run(0.9f);  // the icons are still in the air
  EXPECT_EQ(Has(CurrencyEnum::YinLiang), silver);
  Run(0.2f);  // all five landed
  EXPECT_EQ(Has(CurrencyEnum::YinLiang) - silver, 5000);
  // One tip for the experience and one for the whole silver sum, not one per icon.
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_NE(tips[1].find("5000"), std::string::npos);
  for (int i = 0; i < Drops()->childCount(); ++i) {
    const engine::Vec3 at = Drops()->transform()->GetChild(i)->position();
    EXPECT_GE(at.x, bossX - 3 - 1e-3f);
    EXPECT_LE(at.x, bossX + 1 + 1e-3f);
    EXPECT_NEAR(at.y, floorY, 1e-2f);
  }
  EXPECT_FLOAT_EQ(po->alpha, 1);  // 1.1 s: still fully visible
  Run(0.95f);                     // 2.05 s: the slow motion has ended, the banner fades
  EXPECT_EQ(events.Count(E::FightTimeScaleEnd), 1u);
  EXPECT_FLOAT_EQ(fight->FightTimeScale(), 1);
  EXPECT_GT(po->alpha, 0.05f);
  EXPECT_LT(po->alpha, 0.8f);
  Run(0.15f);  // 2.2 s: the icons went 1 s after landing
  EXPECT_EQ(Drops()->childCount(), 0);
  Run(0.4f);  // 2.6 s: faded out
  EXPECT_FALSE(po->gameObject()->activeSelf());
  EXPECT_EQ(tips.size(), 2u);

  Run(1.3f);  // 3.9 s
  EXPECT_FALSE(PanelOpen("UIBossFightWinPanel"));
  EXPECT_EQ(Lv().GetCurLevel(), 1);
  Run(0.2f);  // 4.1 s
  EXPECT_TRUE(PanelOpen("UIBossFightWinPanel"));
  // The panel is told the level that was just won, 1, although the current level is already 2 when
  // the test looks.
  EXPECT_TRUE(Has(calls, "Win 50010 1"));
  EXPECT_EQ(fake().eventPoints, (std::vector<std::string>{"lv_pass 1"}));
  EXPECT_EQ(Lv().GetCurLevel(), 2);
  EXPECT_EQ(fight->curLevel, 2);
  EXPECT_EQ(events.Count(E::FlushLevel), 1u);
  Step(2);
  EXPECT_TRUE(Playing("win"));
  EXPECT_FALSE(Playing("bossBGM"));
  Run(1);
  EXPECT_EQ(Enemy(), nullptr);  // the level's monster waits for ExitBoss
  EXPECT_TRUE(fight->isPauseGame);

  // Only leaving the boss brings the next monster. It is 10020, the one of level 2, because the
  // level has advanced in the meantime.
  fight->ExitBoss();
  Run(0.6f);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_EQ(Enemy()->configId, 10020);
  EXPECT_FALSE(fight->isPauseGame);
}

// With a reward of 0 there are no icons to land, and the single tip is the one for the experience.
// Item 9 is not owned here, so the 30 of the table is paid unchanged.
TEST_F(BossFight, ABossWithoutSilverScattersNothingAndStillPaysItsExperience) {
  ASSERT_NE(BossUp(50020), nullptr);
  const mpz_class silver = Has(CurrencyEnum::YinLiang), exp = Has(CurrencyEnum::YuQiEXP);
  Kill();
  EXPECT_EQ(Drops()->childCount(), 0);
  EXPECT_EQ(Has(CurrencyEnum::YuQiEXP) - exp, 30);
  Run(2);
  EXPECT_EQ(Has(CurrencyEnum::YinLiang), silver);
  EXPECT_EQ(tips.size(), 1u);
}

TEST_F(BossFight, DropsLandBetweenThreeLeftAndOneRightOfTheBoss) {
  BossAddin* boss = BossUp();
  ASSERT_NE(boss, nullptr);
  const float bossX = boss->transform()->position().x;
  // The draws at both ends of the range and between.
  testing_support::RandomScript draws({0.0f, 1.0f, 0.25f, 0.5f, 0.75f});
  boss->Dead();
  Run(1.05f);
  std::vector<float> offsets;
  // Each offset is 1 - 4 x draw: 0 gives 1, 1 gives -3, 0.25 gives 0, 0.5 gives -1 and 0.75 gives
  // -2. Rounding to hundredths removes the float error of the world positions, so the list can be
  // compared exactly, icon by icon in the order of the draws.
  for (int i = 0; i < Drops()->childCount(); ++i)
    offsets.push_back(std::round((Drops()->transform()->GetChild(i)->position().x - bossX) * 100) / 100);
  EXPECT_EQ(offsets, (std::vector<float>{1, -3, 0, -1, -2}));
}

TEST(BossExp, TheExperienceAmountTruncatesAndSaturates) {
  // The amount is exp x (1 + ratio), cut towards zero: 7 x 1.5 = 10.5 gives 10. 2000000000 x 2
  // does not fit 32 bits and stops at INT32_MAX, while a ratio below -1 gives a negative amount, 1
  // x (1 - 3) = -2.
  struct Case {
    int exp;
    float ratio;
    int32_t amount;
  } cases[] = {{30, 0.5f, 45}, {7, 0.5f, 10}, {30, 0, 30}, {2000000000, 1, INT32_MAX}, {1, -3, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.exp << " x (1 + " << c.ratio << ")");
    EXPECT_EQ(BossAddin::ExpAmount(c.exp, c.ratio), c.amount);
  }
}

// Unlike a win, a loss opens its panel within three frames. The level stays at 1 and the living
// boss stays in place until ExitBoss, which brings back the monster of the same level.
TEST_F(BossFight, ALostFightOpensTheFailPanelAndExitBossBringsTheMonsterBack) {
  ASSERT_NE(BossUp(), nullptr);
  fake().eventPoints.clear();
  events.Clear();
  fight->OnBossFightFinish(false);
  EXPECT_TRUE(fight->isPauseGame);
  EXPECT_EQ(events.Count(E::BossFightFinish), 1u);
  EXPECT_EQ(fake().eventPoints, (std::vector<std::string>{"lv_lose 1"}));
  Step(3);
  EXPECT_TRUE(Playing("fail"));
  EXPECT_FALSE(Playing("bossBGM"));
  EXPECT_TRUE(PanelOpen("UIBossFightFailPanel"));
  EXPECT_EQ(Lv().GetCurLevel(), 1);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_GT(Enemy()->hp, 0);

  fight->ExitBoss();
  EXPECT_EQ(events.Count(E::ExitFight), 1u);
  EXPECT_FALSE(fight->bossPanel->activeSelf());
  Run(0.3f);
  EXPECT_TRUE(Playing("BGM"));
  // The monster is already loaded, but the pause lasts until the platform is back at 0.
  EXPECT_TRUE(fight->isPauseGame);  // still sliding back
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_EQ(Enemy()->configId, 10010);
  Run(0.3f);
  EXPECT_FLOAT_EQ(PlatformY(), 0);
  EXPECT_FALSE(fight->isPauseGame);
  EXPECT_FALSE(PanelOpen("UIPassLvResultPanel"));
}

// Starts at level 3, which BossTables makes the last one through pass_lv_id.
class LastLevelBoss : public BossFight {
 protected:
  LastLevelBoss() : BossFight({{"Level", R"({"curLevel": 3})"}}) {}
};

TEST_F(LastLevelBoss, ExitBossAfterTheLastLevelOpensTheRunResult) {
  ASSERT_EQ(fight->curLevel, 3);
  ASSERT_NE(BossUp(), nullptr);
  Kill();
  // Past the four-second wait after the kill, so the win has been booked before ExitBoss is
  // called.
  Run(4.2f);
  EXPECT_TRUE(Lv().IsPassLv());
  EXPECT_TRUE(Has(calls, "Win 50010 3"));
  fight->ExitBoss();
  Run(0.6f);
  EXPECT_TRUE(PanelOpen("UIPassLvResultPanel"));
  ASSERT_NE(Enemy(), nullptr);
  // There is no level after this one, so the monster that returns is again that of level 3.
  EXPECT_EQ(Enemy()->configId, 10030);
}

// The shortcut differs from ExitBoss in its pause: the fight runs again at once, while the
// platform is still near -146. The level changes before the exit is announced.
TEST_F(BossFight, GmNextLevelResumesAtOnceWhileThePlatformSlides) {
  ASSERT_NE(BossUp(), nullptr);
  events.Clear();
  fight->GM_NextLevel();
  EXPECT_FALSE(fight->isPauseGame);
  EXPECT_EQ(Lv().GetCurLevel(), 2);
  EXPECT_EQ(events.Take({E::FlushLevel, E::ExitFight}), (std::vector<E>{E::FlushLevel, E::ExitFight}));
  Step();
  EXPECT_LT(PlatformY(), -100);
  Run(0.6f);
  EXPECT_EQ(Enemy()->configId, 10020);
}

struct DuelCase {
  const char* name;
  bool yuqiUnlocked;
  float boxAlphaAfter;
};

class DuelFight : public BossFight, public testing::WithParamInterface<DuelCase> {
 protected:
  // GetParam is a static function of gtest, so it can be used here although BossFight is
  // constructed before the WithParamInterface base.
  DuelFight()
      : BossFight(GetParam().yuqiUnlocked ? std::map<std::string, std::string>{{"YuQi", R"({"isUnlock": true})"}}
                                          : std::map<std::string, std::string>{}) {}
};

// The duel uses the same platform slide as a boss fight but loads no enemy and stays paused after
// it. The info box is hidden in both cases at the start; at the end it comes back only when YuQi
// is unlocked.
TEST_P(DuelFight, TheDuelHidesTheHeroAndItsEndBringsBackTheFight) {
  ASSERT_NE(Hero(), nullptr);
  events.Clear();
  fight->StartDuiJueFight();
  EXPECT_TRUE(fight->isPauseGame);
  EXPECT_EQ(events.Count(E::StartFight), 1u);
  EXPECT_FLOAT_EQ(fight->playerInfoBox->GetComponent<engine::CanvasGroup>()->alpha, 0);
  EXPECT_FALSE(Hero()->gameObject()->activeSelf());
  Run(0.6f);
  EXPECT_EQ(EnemyPos()->childCount(), 0);
  EXPECT_FLOAT_EQ(PlatformY(), -146);
  EXPECT_TRUE(fight->isPauseGame);  // the duel fighters fight on their own

  fight->ExitOtherFight();
  EXPECT_EQ(events.Count(E::ExitFight), 1u);
  EXPECT_TRUE(Hero()->gameObject()->activeSelf());
  // As with ExitBoss, the hero is back at once but the fight resumes only when the platform has
  // returned.
  EXPECT_TRUE(fight->isPauseGame);
  Run(0.6f);
  EXPECT_FLOAT_EQ(PlatformY(), 0);
  EXPECT_FALSE(fight->isPauseGame);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_EQ(Enemy()->configId, 10010);
  EXPECT_FLOAT_EQ(fight->playerInfoBox->GetComponent<engine::CanvasGroup>()->alpha, GetParam().boxAlphaAfter);
}

// The name of each case becomes part of the test name, so it has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Unlock, DuelFight,
                         testing::Values(DuelCase{"AutoAttackLocked", false, 0}, DuelCase{"AutoAttackUnlocked", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossFight, TheTrialRefusesTapsAndBurstsUntilItsExitRestoresThem) {
  fight->StartShiLianFight(90010);
  EXPECT_FALSE(fight->isAllowFinger);
  EXPECT_FALSE(fight->isAllowYuqiBurst);
  EXPECT_TRUE(fight->isPauseGame);
  Run(0.6f);
  EXPECT_TRUE(Playing("bossBGM"));
  EXPECT_NE(fight->GetFightBG()->transform()->Find("BG11"), nullptr);
  EXPECT_EQ(fight->GetFightBG()->transform()->Find("BG1"), nullptr);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_EQ(Enemy()->configId, 90010);
  // The panel was still inactive when it was initialised; the next check shows that it is switched
  // on afterwards.
  EXPECT_EQ(calls, (std::vector<std::string>{"Trial 90010 unit hidden"}));
  EXPECT_TRUE(fight->bigBossPanel->activeSelf());
  fight->RestartGame();  // as the trial display does
  // RestartGame has lifted the pause, so the tap is refused because of isAllowFinger. The same tap
  // works again after the exit.
  Tap();
  EXPECT_EQ(HeroClip(), "daiji");
  EXPECT_FALSE(fight->isFingerTap);

  fight->ExitShiLianFight();
  EXPECT_TRUE(fight->isAllowFinger);
  EXPECT_TRUE(fight->isAllowYuqiBurst);
  EXPECT_FALSE(fight->bigBossPanel->activeSelf());
  Run(0.6f);
  EXPECT_TRUE(Playing("BGM"));
  EXPECT_NE(fight->GetFightBG()->transform()->Find("BG1"), nullptr);
  EXPECT_EQ(fight->GetFightBG()->transform()->Find("BG11"), nullptr);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_EQ(Enemy()->configId, 10010);
  Tap();
  EXPECT_TRUE(fight->isFingerTap);
}

// ---- arc flight

class CurveMove : public BossFight {
 protected:
  // The icon is a child of the drop layer, so start and the later positions are in that layer's
  // units, while StartMovement takes a world point. Passing true to Create gives the object the
  // RectTransform that the cast needs.
  UICurveMove* Icon(engine::Vec2 start) {
    auto* obj = engine::GameObject::Create("Icon", Drops(), true);
    obj->transform()->gameObject();
    auto* rt = dynamic_cast<engine::RectTransform*>(obj->transform());
    rt->anchoredPosition = start;
    return obj->AddComponent<UICurveMove>();
  }
  // The world point of a local point of the drop layer.
  engine::Vec3 World(engine::Vec2 local) const { return Drops()->transform()->TransformPoint({local.x, local.y, 0}); }
};

// The control point is the middle of the way moved 100 units at right angles to it, to the upper
// side. From (0, 0) to (300, 400) the middle is (150, 200) and the shift (-80, 60), giving (70,
// 260); flying back gives the same point. A vertical way bulges to the right, and a way of length
// 0 gets no shift.
TEST_F(CurveMove, TheArcBulgesUpAndPassesItsMiddlePoint) {
  struct Case {
    const char* name;
    engine::Vec2 start, end, control, half;
  } cases[] = {
      {"right", {0, 0}, {200, 0}, {100, 100}, {100, 50}},
      {"left", {200, 0}, {0, 0}, {100, 100}, {100, 50}},
      {"up right", {0, 0}, {300, 400}, {70, 260}, {110, 230}},
      {"down left", {300, 400}, {0, 0}, {70, 260}, {110, 230}},
      {"straight down", {0, 0}, {0, -200}, {100, -100}, {50, -100}},
      {"nowhere", {50, 50}, {50, 50}, {50, 50}, {50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UICurveMove* m = Icon(c.start);
    const engine::Vec3 end = World(c.end);
    m->StartMovement(end.x, end.y, 0, 1, nullptr);
    EXPECT_NEAR(m->controlPoint.x, c.control.x, 1e-2f);
    EXPECT_NEAR(m->controlPoint.y, c.control.y, 1e-2f);
    // Half of the one-second flight. The point there is (start + 2 x control + end) / 4: for "up
    // right" x is (0 + 140 + 300) / 4 = 110 and y is (0 + 520 + 400) / 4 = 230.
    h.Step(0.25f, 2);
    const engine::Vec2 at = m->rectTransform->anchoredPosition;
    EXPECT_NEAR(at.x, c.half.x, 1e-2f);
    EXPECT_NEAR(at.y, c.half.y, 1e-2f);
    engine::GameObject::Destroy(m->gameObject());
  }
}

TEST_F(CurveMove, TheCallbackRunsOnceAndTheIconGoesASecondAfterArrival) {
  UICurveMove* m = Icon({0, 0});
  const engine::Vec3 end = World({-150, -80});
  int landed = 0;
  m->StartMovement(end.x, end.y, 0, 1, [&] { ++landed; });
  // The Ref turns empty when the object is destroyed, whereas m would be left dangling, so the
  // checks after the icon's last second go through the Ref.
  engine::Ref<engine::GameObject> icon(m->gameObject());
  Run(0.9f);
  EXPECT_EQ(landed, 0);
  Run(0.2f);
  EXPECT_EQ(landed, 1);
  EXPECT_NEAR(m->rectTransform->anchoredPosition.x, -150, 1e-2f);
  EXPECT_NEAR(m->rectTransform->anchoredPosition.y, -80, 1e-2f);
  Run(0.8f);
  EXPECT_TRUE(icon.get());
  Run(0.3f);
  EXPECT_FALSE(icon.get());
  EXPECT_EQ(landed, 1);
}

}  // namespace

namespace {

// Without a template no icon can fly, so there is no landing to pay the silver. It has to be
// credited within the kill itself, and only once.
TEST_F(BossFight, WithoutItsDropTemplateTheBossStillPaysItsSilver) {
  ASSERT_NE(BossUp(), nullptr);
  DropMgr::Instance->pref.reset();
  const mpz_class silver = Has(CurrencyEnum::YinLiang);
  Kill();
  EXPECT_EQ(Drops()->childCount(), 0);
  EXPECT_EQ(Has(CurrencyEnum::YinLiang) - silver, 5000);
  EXPECT_EQ(tips.size(), 2u);  // the silver once, and the experience
}

}  // namespace
