// The duel fighters under a stub duel panel that does what the duel panel does with them:
// it counts the fighters that report ready, then sets each one's target to the other and
// starts both; when its countdown (scaled time) runs out it slows both to 0.08 for 2 s and
// then stops them.
#include <gtest/gtest.h>

#include <cmath>

#include "UnitsTestUtil.h"
#include "battle/DuiJueUnitAddin.h"
#include "config/ConfigEnums.h"
#include "core/GlobalFunc.h"
#include "data/Equipment.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {
using unittest::UnitsFixture;

constexpr int kSpear = 4;  // a spear of the fixture's weapon table: hero_qiang, skin qiang_1, "qiangHit"

class StubDuelPanel : public engine::Component {
 public:
  DuiJueUnitAddin* me = nullptr;
  DuiJueUnitAddin* enemy = nullptr;
  std::vector<engine::GameObject*> readyFrom;
  float duelSeconds = 30;
  float countdown = 0;
  float slowTimer = 0;
  bool started = false, ended = false;

  void OnReady(engine::GameObject* owner) {
    readyFrom.push_back(owner);
    if (readyFrom.size() != 2) return;
    me->SetTarget(enemy);
    enemy->SetTarget(me);
    me->StartFight();
    enemy->StartFight();
    countdown = duelSeconds;
    started = true;
  }
  void Update() override {
    if (countdown > 0) {
      countdown -= engine::Time::deltaTime();
      if (countdown <= 0) {
        me->ResetTimeScale(0.08f);
        enemy->ResetTimeScale(0.08f);
        slowTimer = 2;
      }
    } else if (slowTimer > 0) {
      slowTimer -= engine::Time::deltaTime();
      if (slowTimer <= 0) {
        me->ResetTimeScale(1);
        enemy->ResetTimeScale(1);
        me->StopFight();
        enemy->StopFight();
        ended = true;
      }
    }
  }
};

class Duel : public UnitsFixture {
 protected:
  Duel() : UnitsFixture({{"YuQi", R"({"lv":1,"isUnlock":true})"}}) {
    OpenView();
    fight->StartDuiJueFight();
    Run(0.6f);
    BattleHooks::DuelOwnerOnReady.Install([this](engine::GameObject* owner) {
      if (StubDuelPanel* p = owner ? owner->GetComponent<StubDuelPanel>() : nullptr) p->OnReady(owner);
    });
  }

  // The panel (open under the panel root unless `panelOpen` is false), both fighters set up as
  // the panel does it, and the frames until both are ready. The player's fighter hits for
  // `myPower` without critical hits unless a test changes it.
  void SetUpDuel(bool panelOpen = true, float enemyRate = 5, int enemyPower = 1, float myPower = 1) {
    panelObj = engine::GameObject::Create("UIDuiJueFightPanel", panelOpen ? openPanels : root, true);
    panel = panelObj->AddComponent<StubDuelPanel>();
    auto t = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("Prefabs/Units/DuelFighter.prefab");
    me = engine::Instantiate(*t, fight->GetZhujuePos()->gameObject())->GetComponent<DuiJueUnitAddin>();
    enemy = engine::Instantiate(*t, fight->GetEnemyPos()->gameObject())->GetComponent<DuiJueUnitAddin>();
    panel->me = me;
    panel->enemy = enemy;
    me->owner = engine::Ref<engine::GameObject>(panelObj);
    me->Init(true);
    me->power = myPower;
    me->criticalRatio = -1;
    me->SetEquipId(PlayerWeapon());
    enemy->owner = engine::Ref<engine::GameObject>(panelObj);
    enemy->Init(false);
    enemy->SetCritical(-1, 0);
    enemy->SetAtkSpeed(enemyRate, enemyRate);
    enemy->SetPower(enemyPower);
    enemy->SetEquipId(kSpear);
    for (int i = 0; i < 20 && !panel->started; ++i) Step(1, kFrame);
  }
  int PlayerWeapon() { return Module<Equipment>(DataEnum::Equipment).GetEquipWeaponEquipId(); }
  static engine::TrackEntry* Clip(DuiJueUnitAddin* u) {
    auto* sk = u->zhuJueSpine.get();
    return sk && sk->animationState() ? sk->animationState()->GetCurrent(0) : nullptr;
  }
  static std::string ClipName(DuiJueUnitAddin* u) { return Clip(u) ? Clip(u)->animationName() : ""; }
  static void Fire(DuiJueUnitAddin* u) {
    engine::TrackEntry entry;
    u->HandleSpineEvent(entry, engine::SkeletonEvent{"fire"});
  }
  // The names of the effect objects under a fighter's effect anchor.
  static std::vector<std::string> Effects(DuiJueUnitAddin* u) {
    std::vector<std::string> out;
    for (int i = 0; i < u->effectPos->gameObject()->childCount(); ++i) out.push_back(u->effectPos->gameObject()->GetChild(i)->name());
    return out;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::GameObject* panelObj = nullptr;
  StubDuelPanel* panel = nullptr;
  DuiJueUnitAddin* me = nullptr;
  DuiJueUnitAddin* enemy = nullptr;
};

TEST_F(Duel, EachFighterLoadsItsWeaponsSkeletonAndReportsReadyOnce) {
  SetUpDuel();
  ASSERT_TRUE(panel->started);
  EXPECT_EQ(panel->readyFrom, (std::vector<engine::GameObject*>{panelObj, panelObj}));
  struct Side {
    DuiJueUnitAddin* unit;
    engine::Vec3 at;
    std::string skin;
  };
  for (const Side& s : {Side{me, {-50, 0, 0}, "jian_1"}, Side{enemy, {0, 0, 0}, "qiang_1"}}) {
    SCOPED_TRACE(s.unit == me ? "the player's fighter" : "the opponent");
    ASSERT_NE(s.unit->zhuJueSpine.get(), nullptr);
    engine::Transform* skeleton = s.unit->zhuJueSpine->transform();
    EXPECT_EQ(s.unit->transform()->GetChild(0), skeleton);  // drawn behind its anchors
    EXPECT_EQ(skeleton->localPosition(), s.at);
    EXPECT_EQ(s.unit->zhuJueSpine->skeleton()->skinName(), s.skin);
  }
  EXPECT_FLOAT_EQ(me->frame, 4);  // the automatic attack's normal rate
  EXPECT_FLOAT_EQ(me->showFrame, 4);
  EXPECT_EQ(me->curTarget.get(), enemy);
  EXPECT_EQ(enemy->curTarget.get(), me);
}

TEST_F(Duel, ThePlayersFighterTakesTheWeaponsCriticalRatioAndPowerWithTheArtifactBonus) {
  OwnArtifacts("21");  // all damage +5 %
  SetUpDuel();
  me->Init(true);
  EXPECT_FLOAT_EQ(me->criticalRatio, Module<Equipment>(DataEnum::Equipment).GetEquipWeaponCritical());
  EXPECT_FLOAT_EQ(me->showCriticalRario, me->criticalRatio);
  const float power = static_cast<float>(GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power)));
  ASSERT_GT(power, 0);
  EXPECT_FLOAT_EQ(me->power, power * 1.05f);
  // The opponent's values are the panel's; Init leaves them alone.
  enemy->SetPower(777);
  enemy->Init(false);
  EXPECT_FLOAT_EQ(enemy->power, 777);
  EXPECT_EQ(enemy->totalDamage, 0);
}

struct RhythmCase {
  const char* name;
  float factor;   // set right after the first attacks
  float seconds;  // run from the start
  int meAttacks, enemyAttacks;
  int meHits, enemyHits;  // slowed clips reach their "fire" later
};

class DuelRhythm : public Duel, public testing::WithParamInterface<RhythmCase> {};

TEST_P(DuelRhythm, FightersAttackAtTheirOwnRatesOnUnscaledTimeAndEachFireIsOneHit) {
  const RhythmCase& c = GetParam();
  SetUpDuel();
  ASSERT_TRUE(panel->started);
  struct Track {
    DuiJueUnitAddin* unit;
    float rate;
    std::vector<int> frames;  // frames (from the start) in which an attack clip began
    engine::TrackEntry* last = nullptr;
  };
  std::vector<Track> tracks = {{me, 4, {}}, {enemy, 5, {}}};
  for (auto& t : tracks) t.last = Clip(t.unit);
  const int frames = static_cast<int>(std::lround(c.seconds / kFrame));
  for (int f = 1; f <= frames; ++f) {
    Step(1, kFrame);
    if (f == 1)
      for (auto& t : tracks) t.unit->ResetTimeScale(c.factor);
    for (auto& t : tracks) {
      engine::TrackEntry* now = Clip(t.unit);
      if (now != t.last && now && now->animationName().rfind("skill", 0) == 0) t.frames.push_back(f);
      t.last = now;
    }
  }
  for (auto& t : tracks) {
    SCOPED_TRACE(t.unit == me ? "rate 4" : "rate 5");
    ASSERT_FALSE(t.frames.empty());
    EXPECT_EQ(t.frames.front(), 1);  // the first attack comes within the first frame
    const float interval = 1 / t.rate / c.factor;
    for (size_t i = 1; i < t.frames.size(); ++i) {
      const float gap = static_cast<float>(t.frames[i] - t.frames[i - 1]) * kFrame;
      EXPECT_GE(gap, interval - 1e-4f) << "attack " << i;
      EXPECT_LE(gap, interval + kFrame + 1e-4f) << "attack " << i;  // the overshoot is dropped
    }
    EXPECT_NEAR(t.unit->zhuJueSpine->timeScale, 0.33f * t.rate * c.factor, 1e-5f);
  }
  EXPECT_EQ(static_cast<int>(tracks[0].frames.size()), c.meAttacks);
  EXPECT_EQ(static_cast<int>(tracks[1].frames.size()), c.enemyAttacks);
  // Power 1 each, no critical hits: the totals count the "fire" events.
  EXPECT_EQ(me->totalDamage, c.meHits);
  EXPECT_EQ(enemy->totalDamage, c.enemyHits);
}

INSTANTIATE_TEST_SUITE_P(Factors, DuelRhythm,
                         testing::Values(RhythmCase{"Normal", 1, 1.0f, 4, 5, 4, 5}, RhythmCase{"Slowed", 0.08f, 7.0f, 3, 3, 2, 3}),
                         [](const testing::TestParamInfo<RhythmCase>& i) { return std::string(i.param.name); });

TEST_F(Duel, TheGlobalTimeScaleDoesNotSlowTheAttacks) {
  SetUpDuel();
  engine::Time::SetTimeScale(0.25f);
  int attacks = 0;
  engine::TrackEntry* last = Clip(me);
  for (int f = 1; f <= 60; ++f) {
    Step(1, kFrame);
    if (Clip(me) != last) ++attacks;
    last = Clip(me);
  }
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(attacks, 4);  // 4 per unscaled second, as at full speed
}

TEST_F(Duel, TheCountdownSlowsBothFightersForTwoSecondsAndThenStopsThem) {
  SetUpDuel();
  panel->countdown = 0.5f;
  Run(0.5f, kFrame);
  Run(0.05f, kFrame);
  EXPECT_FLOAT_EQ(me->fightTimeScale, 0.08f);
  EXPECT_FLOAT_EQ(enemy->fightTimeScale, 0.08f);
  const int64_t meBefore = me->totalDamage, enemyBefore = enemy->totalDamage;
  Run(2.0f, kFrame);
  ASSERT_TRUE(panel->ended);
  EXPECT_FLOAT_EQ(me->fightTimeScale, 1);
  EXPECT_EQ(me->autoAttackTimer, 0);
  EXPECT_EQ(me->curTarget.get(), nullptr);
  EXPECT_EQ(ClipName(me), "daiji");
  EXPECT_EQ(ClipName(enemy), "daiji");
  // Two slow seconds hold at most one attack each (3.1 s and 2.5 s apart).
  EXPECT_LE(me->totalDamage - meBefore, 1);
  EXPECT_LE(enemy->totalDamage - enemyBefore, 1);
  const int64_t meAfter = me->totalDamage, enemyAfter = enemy->totalDamage;
  Run(1.0f, kFrame);
  EXPECT_EQ(me->totalDamage, meAfter);
  EXPECT_EQ(enemy->totalDamage, enemyAfter);
}

struct HitCase {
  const char* what;
  float power;
  bool critical;
  int64_t added;
  std::string criticalText;  // empty: an ordinary number in flying digits
};

TEST_F(Duel, AHitAddsItsTruncatedDamageToTheAttackerAndShowsItOnTheTarget) {
  SetUpDuel();
  me->StopFight();
  enemy->StopFight();
  const std::vector<HitCase> cases = {
      {"ordinary", 1000, false, 1000, ""},
      {"critical x 1.5", 1000, true, 1500, "-1500"},
      {"a fraction", 999.9f, false, 999, ""},
      // Truncated to 32 bits it would wrap to a negative hit and lower the total.
      {"beyond 32 bits", 3e9f, false, 2147483647, ""},
      {"critical beyond 32 bits", 2e9f, true, 2147483647, "-2147483647"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Run(1.3f, kFrame);  // earlier numbers gone
    me->SetTarget(enemy);
    me->power = c.power;
    me->criticalRatio = c.critical ? 2.0f : -1.0f;
    me->totalDamage = 100;
    const int digitsBefore = LiveDigits();
    Fire(me);
    EXPECT_EQ(me->totalDamage, 100 + c.added);
    EXPECT_EQ(enemy->totalDamage, 0);
    if (c.criticalText.empty()) {
      EXPECT_GT(LiveDigits(), digitsBefore);  // the panel is open: numbers show all the same
      EXPECT_TRUE(CriticalTexts().empty());
    } else {
      EXPECT_EQ(CriticalTexts(), (std::vector<std::string>{c.criticalText}));
    }
  }
}

TEST_F(Duel, ACriticalHitComesWhenTheDrawUpToOnePointZeroOneIsAtMostTheRatio) {
  SetUpDuel();
  me->StopFight();
  me->SetTarget(enemy);
  me->power = 100;
  struct Case {
    float ratio, draw;  // the draw as a share of [0, 1.01]
    int64_t added;
  } cases[] = {{0.25f, 0.2f, 150}, {0.25f, 0.26f, 100}, {1.0f, 0.99f, 150}, {1.0f, 1.0f, 100}, {1.01f, 1.0f, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", draw " << c.draw * 1.01f);
    me->criticalRatio = c.ratio;
    me->totalDamage = 0;
    engine::Random::SetScript({c.draw, 0.5f, 0.5f, 0.5f});
    Fire(me);
    EXPECT_EQ(me->totalDamage, c.added);
  }
}

TEST_F(Duel, NumbersOfHitsOnThePlayersFighterFlyLeftAndOnTheOpponentRight) {
  SetUpDuel();
  me->StopFight();
  enemy->StopFight();
  struct Case {
    DuiJueUnitAddin* attacker;
    DuiJueUnitAddin* target;
    float lo, hi;
  } cases[] = {{enemy, me, -199, -120}, {me, enemy, 120, 199}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target == me ? "the player's fighter struck" : "the opponent struck");
    Run(1.3f, kFrame);
    ASSERT_EQ(LiveDigits(), 0);
    c.attacker->SetTarget(c.target);
    c.attacker->power = 12345;
    c.attacker->criticalRatio = -1;
    for (float u : {0.0f, 0.999f}) {
      engine::Random::SetScript({0.5f, u, 0.5f, 0.5f});
      Fire(c.attacker);
    }
    auto* batch = WXDigitsCanvasBatch::Instance.get();
    ASSERT_GT(batch->alive, 0);
    for (int i = 0; i < batch->alive; ++i) {
      EXPECT_GE(batch->vx[static_cast<size_t>(i)], c.lo) << i;
      EXPECT_LE(batch->vx[static_cast<size_t>(i)], c.hi) << i;
    }
  }
}

TEST_F(Duel, TheHitEffectIsHitEffectOnThePlayersFighterAndThePlayersWeaponEffectOnTheOther) {
  ASSERT_EQ(Module<Equipment>(DataEnum::Equipment).GetHitEffectName(), "ShenQiHitEffect");
  SetUpDuel();
  me->StopFight();
  enemy->StopFight();
  me->SetTarget(enemy);
  enemy->SetTarget(me);
  me->power = enemy->power = 10;
  me->criticalRatio = enemy->criticalRatio = -1;
  Fire(enemy);
  Fire(me);
  EXPECT_EQ(Effects(me), (std::vector<std::string>{"HitEffect"}));
  EXPECT_EQ(Effects(enemy), (std::vector<std::string>{"ShenQiHitEffect"}));
  // The three clips in turn, then the first again.
  std::vector<std::string> clips;
  for (int i = 0; i < 4; ++i) {
    Run(0.4f, kFrame);  // the effect parks itself once its clip has ended
    Fire(enemy);
    auto* fx = me->effectPos->gameObject()->GetChild(0)->GetComponentInChildren<engine::SkeletonGraphic>(true);
    clips.push_back(fx->animationState()->GetCurrent(0)->animationName());
  }
  EXPECT_EQ(clips, (std::vector<std::string>{"2", "3", "1", "2"}));
  EXPECT_EQ(me->effectPos->gameObject()->childCount(), 1);  // reused from its pool
  for (DuiJueUnitAddin* u : {me, enemy}) EXPECT_EQ(u->zhuJueSpine->skeleton()->color, engine::Color::White());
}

struct SoundCase {
  const char* name;
  bool panelOpen;
  int swings;  // swing sounds of the player's sword over four attacks
};

class DuelSounds : public Duel, public testing::WithParamInterface<SoundCase> {};

TEST_P(DuelSounds, TheSwingFollowsThePlayersWeaponAndTheHitTheStruckFightersWeapon) {
  SetUpDuel(GetParam().panelOpen);
  me->StopFight();
  enemy->StopFight();
  Step(2, kFrame);
  ClearSounds();
  // The opponent wields a spear, yet its swings sound the player's sword.
  for (int i = 0; i < 4; ++i) enemy->ResetZhuJueAnimState(EZhuJueState::Fight);
  Step(2, kFrame);
  auto sounds = Sounds();
  EXPECT_EQ(CountOf(sounds, "jian"), GetParam().swings);
  EXPECT_EQ(CountOf(sounds, "qiang"), 0);
  ClearSounds();
  // The fixture has no hit sounds: a hit sound asked for writes a line naming it.
  me->SetTarget(enemy);
  enemy->SetTarget(me);
  h.log().Clear();
  Fire(me);
  Step(2, kFrame);
  EXPECT_TRUE(h.log().Contains("SoundMuisc/qiangHit"));
  EXPECT_FALSE(h.log().Contains("SoundMuisc/jianHit"));
  h.log().Clear();
  Fire(enemy);
  Step(2, kFrame);
  EXPECT_TRUE(h.log().Contains("SoundMuisc/jianHit"));
  EXPECT_FALSE(h.log().Contains("SoundMuisc/qiangHit"));
}

INSTANTIATE_TEST_SUITE_P(Panel, DuelSounds,
                         testing::Values(SoundCase{"NoPanelOpen", false, 4}, SoundCase{"PanelOpen", true, 0}),
                         [](const testing::TestParamInfo<SoundCase>& i) { return std::string(i.param.name); });

TEST_F(Duel, SetTargetWithNothingKeepsTheTargetAndAfterStopFightAFireDealsNothing) {
  SetUpDuel();
  me->SetTarget(nullptr);
  EXPECT_EQ(me->curTarget.get(), enemy);
  me->power = 1000;
  Fire(me);
  EXPECT_EQ(me->totalDamage, 1000);
  me->StopFight();
  EXPECT_EQ(me->curTarget.get(), nullptr);
  const int digits = LiveDigits();
  Fire(me);  // a clip still playing
  EXPECT_EQ(me->totalDamage, 1000);
  EXPECT_EQ(LiveDigits(), digits);
  EXPECT_TRUE(Effects(enemy).size() <= 1u);
}

TEST_F(Duel, ANewerWeaponArrivingKeepsOneSkeleton) {
  SetUpDuel();
  enemy->SetEquipId(PlayerWeapon());
  enemy->SetEquipId(kSpear);
  Run(0.2f, kFrame);
  int skeletons = 0;
  for (int i = 0; i < enemy->gameObject()->childCount(); ++i)
    skeletons += enemy->gameObject()->GetChild(i)->GetComponent<engine::SkeletonGraphic>() ? 1 : 0;
  EXPECT_EQ(skeletons, 1);
  EXPECT_EQ(enemy->zhuJueSpine->skeleton()->skinName(), "qiang_1");
  EXPECT_EQ(enemy->equipId, kSpear);
}

TEST(DuelSkip, TheSkipAddsTheExpectedHitsAndOnePowerPerExpectedCriticalHit) {
  struct Case {
    float rate, power, ratio, seconds;
    int64_t added;
  } cases[] = {
      {4, 1000, 0.25f, 10, 50000},   // 40 hits, 10 of them critical
      {4.5f, 1000, 0.1f, 3, 15500},  // ceil(13.5 x 1000) + 1000 x ceil(1.35)
      {4, 999.5f, 0, 1, 3998},       // ceil(3998)
      {0, 1000, 0.5f, 10, 0},
      {5, 1000, 0.5f, 0, 0},
      {10, 3e18f, 1, 100, INT64_MAX},  // held within 64 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << "/s, power " << c.power << ", ratio " << c.ratio << ", " << c.seconds << " s");
    EXPECT_EQ(DuiJueUnitAddin::JumpDamage(c.rate, c.power, c.ratio, c.seconds), c.added);
  }
}

TEST_F(Duel, ExecuteJumpFightDamageAddsToTheTotal) {
  SetUpDuel();
  enemy->StopFight();
  enemy->totalDamage = 7;
  enemy->SetAtkSpeed(4, 4);
  enemy->SetPower(1000);
  enemy->SetCritical(0.25f, 0.25f);
  enemy->ExecuteJumpFightDamage(10);
  EXPECT_EQ(enemy->totalDamage, 50007);
  enemy->totalDamage = INT64_MAX - 10;
  enemy->ExecuteJumpFightDamage(10);
  EXPECT_EQ(enemy->totalDamage, INT64_MAX);
}

TEST_F(Duel, RefreshUiAsksThePanelAndAFighterWithoutOneStaysQuiet) {
  std::vector<engine::GameObject*> asked;
  BattleHooks::DuelOwnerRefreshUI.Install([&](engine::GameObject* o) { asked.push_back(o); });
  SetUpDuel();
  me->RefreshUI();
  me->owner = {};
  me->RefreshUI();
  EXPECT_EQ(asked, (std::vector<engine::GameObject*>{panelObj}));
}

}  // namespace
