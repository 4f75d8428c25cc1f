// The battle: what one frame of the digit batch and of the single-mesh numbers costs, one
// emission, one critical number from a warm pool, a frame of the main screen's fight at the
// top tap rate, one hit from "fire" to its number, a stress frame with 100 enemy units and
// 5 000 live characters, a frame of a duel and one hit on a trial boss. Every allocation of
// the process is counted; the figures are per frame (or per call) after the first ones.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "battle/DamageNumberMgr.h"
#include "battle/DropMgr.h"
#include "battle/DuiJueUnitAddin.h"
#include "battle/EnemyAddin.h"
#include "battle/EnemyCreator.h"
#include "battle/FightMgr.h"
#include "battle/MeshDamageNumbers.h"
#include "battle/ShiLianBossAddin.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "core/EntityPoolMgr.h"
#include "data/Equipment.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/host/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"

namespace {

// A headless run with the shipped content, a 1080 x 2400 overlay canvas and the pool manager.
struct Fight {
  engine::Runtime rt;
  engine::GameObject* canvas = nullptr;

  Fight() : rt(Opts()) {
    using namespace engine;
    Screen::SetSize(1080, 2400);
    GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
    canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    rt.Step(1.0f / 60);
  }
  ~Fight() {
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  engine::GameObject* Stretched(const char* name) {
    auto* g = engine::GameObject::Create(name, canvas, true);
    g->SetActive(false);
    auto* r = g->rectTransform();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    return g;
  }
  std::shared_ptr<engine::Texture> Strip() {
    return engine::AssetStore::Current().LoadSync<engine::Texture>("AddressResources/Texture/Number/number_strip.png");
  }
  WXDigitsCanvasBatch* Batch() {
    auto* g = Stretched("WXDigitsCanvasBatch");
    g->AddComponent<engine::MeshGraphic>();
    auto* b = g->AddComponent<WXDigitsCanvasBatch>();
    b->atlas = Strip();
    b->debugEmitCenterOnEnable = false;
    g->SetActive(true);
    return b;
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-battle-" + std::to_string(::getpid()))).string();
    return o;
  }
};

void Report(benchmark::State& state, long allocations) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// The batch's late step (motion of every character) and its mesh build, with this many live
// characters that neither expire nor leave during the measurement.
void BM_DigitBatchLateStepAndMesh(benchmark::State& state) {
  Fight f;
  WXDigitsCanvasBatch* b = f.Batch();
  int chars = static_cast<int>(state.range(0));
  for (int i = 0; i < chars; ++i) {
    char c = static_cast<char>('0' + i % 10);
    b->EmitChars(&c, 1, {static_cast<float>(i % 1000), 1200}, WXDigitsCanvasBatch::kWhite, 60, 1e6f, 150, 550, 1300,
                 0.2f);
  }
  f.rt.Step(1.0f / 60);
  b->LateUpdate();
  long before = g_allocations.load();
  for (auto _ : state) b->LateUpdate();
  Report(state, g_allocations.load() - before);
  benchmark::DoNotOptimize(b->posY.data());
  state.SetItemsProcessed(state.iterations() * chars);
}
BENCHMARK(BM_DigitBatchLateStepAndMesh)->Arg(150)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One ordinary hit's number: "-1234567" from a world point through the main camera path.
void BM_DigitBatchEmitWorld(benchmark::State& state) {
  Fight f;
  WXDigitsCanvasBatch* b = f.Batch();
  long before = g_allocations.load();
  for (auto _ : state) {
    if (b->alive > b->maxChars - 8) b->alive = 0;
    WXDigitsCanvasBatch::EmitWorld(-1234567, {540, 1400, 0}, nullptr, WXDigitsCanvasBatch::kWhite, 60, 1.2f, 150.0f,
                                   550.0f, 1300.0f, {});
  }
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DigitBatchEmitWorld)->Unit(benchmark::kMicrosecond);

// A frame of the single-mesh numbers with 2 000 glyphs: motion and the rebuilt mesh.
void BM_MeshDamageNumbers2000Glyphs(benchmark::State& state) {
  Fight f;
  auto* g = f.Stretched("DamageNumbers");
  auto* n = g->AddComponent<MeshDamageNumbers>();
  n->numberAtlas = f.Strip();
  g->SetActive(true);
  for (int i = 0; i < 400; ++i) n->ShowDamage(12345, {static_cast<float>(i * 2), 1200}, i % 7 == 0, 1e6f);
  f.rt.Step(1.0f / 60);
  n->Update();
  size_t glyphs = n->mesh().vertices.size() / 4;
  long before = g_allocations.load();
  for (auto _ : state) {
    n->Update();
    benchmark::DoNotOptimize(n->mesh().vertices.data());
  }
  Report(state, g_allocations.load() - before);
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_MeshDamageNumbers2000Glyphs)->Unit(benchmark::kMillisecond);

// A critical number from a warm pool: taken, written and its three tweens set. Parking it
// again and the frame that retires the killed tweens are outside the measurement.
void BM_CreateCriticalFromAWarmPool(benchmark::State& state) {
  Fight f;
  auto* g = f.Stretched("DamageNumberMgr");
  auto* mgr = g->AddComponent<DamageNumberMgr>();
  mgr->criticalPref =
      engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/Common/CriticalNumber.prefab");
  g->SetActive(true);
  EntityPoolMgr* pools = EntityPoolMgr::Instance.get();
  auto park = [&] {
    while (g->childCount() > 0) pools->Push("criticalNumber", g->GetChild(0));
    f.rt.Step(1.0f / 60);
  };
  mgr->CreateCritical(123456789, 540, 1400);
  park();
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    mgr->CreateCritical(123456789, 540, 1400);
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    park();
    state.ResumeTiming();
  }
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CreateCriticalFromAWarmPool)->Unit(benchmark::kMicrosecond);


// ---- the normal fight of the main screen

// The shipped game booted headless into the main scene, its hero and first monster there.
struct MainFight {
  engine::Runtime rt;
  FightMgr* fight = nullptr;
  bool ok = false;

  MainFight() : rt(Fight::Opts()) {
    if (!rt.Boot()) return;
    for (int i = 0; i < 60 * 20 && !(fight && fight->zhuJueSpine.get() && fight->GetEnemyCreator()->curEnemy.get()); ++i) {
      rt.Step(1.0f / 60);
      fight = FightMgr::Instance.get();
    }
    ok = fight && fight->zhuJueSpine.get();
  }
  ~MainFight() {
    rt.Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  // Taps every frame until the rate stands at the top and the fight has settled.
  void TapToTheTop(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      fight->OnPointUp();
      rt.Step(1.0f / 60);
    }
  }
};

// One frame of the whole game while the player taps every frame at the top rate of 10.8:
// attacks, hits, numbers, effects, deaths and new monsters, drawing included.
void BM_NormalFightFrameAtTheTopRate(benchmark::State& state) {
  MainFight f;
  if (!f.ok) {
    state.SkipWithError("the main scene's fight did not start");
    return;
  }
  f.TapToTheTop(20);
  if (f.fight->curFingerFrame < 10.8f) {
    state.SkipWithError(("the rate did not reach 10.8: " + std::to_string(f.fight->curFingerFrame) + (f.fight->isPauseGame ? " paused" : "")).c_str());
    return;
  }
  long before = g_allocations.load();
  for (auto _ : state) {
    f.fight->OnPointUp();
    f.rt.Step(1.0f / 60);
  }
  Report(state, g_allocations.load() - before);
  state.counters["rate"] = f.fight->curFingerFrame;
  // The budget the fight may take of a 60 Hz frame: 1 % of 16.7 ms.
  state.counters["budget_ms"] = 0.167;
}
BENCHMARK(BM_NormalFightFrameAtTheTopRate)->Unit(benchmark::kMillisecond);

// One hit from the hero's "fire" to its number: damage, health, bar, number, effect, flash
// and sound. The monster is healed between hits so none dies; every 16 hits a frame (outside
// the measurement) lets the effects end and park.
void BM_OneHitFromFireToItsNumber(benchmark::State& state) {
  MainFight f;
  if (!f.ok) {
    state.SkipWithError("the main scene's fight did not start");
    return;
  }
  engine::TrackEntry entry;
  const engine::SkeletonEvent fire{"fire"};
  long allocations = 0;
  int n = 0;
  for (auto _ : state) {
    EnemyAddin* enemy = f.fight->GetEnemyCreator()->curEnemy.get();
    if (!enemy) {
      state.SkipWithError("no monster");
      break;
    }
    enemy->hp = enemy->maxHp;
    long before = g_allocations.load();
    f.fight->HandleSpineEvent(entry, fire);
    allocations += g_allocations.load() - before;
    if (++n % 16 == 0) {
      state.PauseTiming();
      if (WXDigitsCanvasBatch* b = WXDigitsCanvasBatch::Instance.get()) b->alive = 0;
      for (int i = 0; i < 24; ++i) f.rt.Step(1.0f / 60);
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_hit"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OneHitFromFireToItsNumber)->Unit(benchmark::kMicrosecond);

// A stress frame: 100 monster units on the field (idle, with their displays) and 5 000 live
// characters in the digit batch, the player tapping every frame.
void BM_FightFrameWith100EnemiesAnd5000Characters(benchmark::State& state) {
  MainFight f;
  if (!f.ok) {
    state.SkipWithError("the main scene's fight did not start");
    return;
  }
  auto t = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(
      "AddressResources/Prefabs/Spine/Enemy/XiaoGuai.prefab");
  engine::GameObject* field = f.fight->GetEnemyPos()->gameObject();
  const int enemyId = f.fight->GetEnemyCreator()->EnemyId();
  for (int i = 0; i < 100 && t; ++i) {
    engine::GameObject* g = engine::Instantiate(*t, field);
    g->transform()->SetLocalPosition({static_cast<float>(i % 10 * 40 - 200), static_cast<float>(i / 10 * 30), 0});
    if (auto* u = g->GetComponent<EnemyAddin>()) u->Init(enemyId, "stress");
  }
  f.TapToTheTop(3);
  WXDigitsCanvasBatch* b = WXDigitsCanvasBatch::Instance.get();
  if (!b) {
    state.SkipWithError("no digit batch");
    return;
  }
  for (int i = 0; b->alive < 5000 && i < 6000; ++i) {
    char c = static_cast<char>('0' + i % 10);
    b->EmitChars(&c, 1, {static_cast<float>(i % 1000), 1200}, WXDigitsCanvasBatch::kWhite, 60, 1e6f, 150, 0, 0, 0);
  }
  f.rt.Step(1.0f / 60);
  long before = g_allocations.load();
  for (auto _ : state) {
    f.fight->OnPointUp();
    f.rt.Step(1.0f / 60);
  }
  Report(state, g_allocations.load() - before);
  state.counters["enemies"] = static_cast<double>(field->childCount());
  state.counters["characters"] = static_cast<double>(b->alive);
}
BENCHMARK(BM_FightFrameWith100EnemiesAnd5000Characters)->Unit(benchmark::kMillisecond);

// ---- the boss's fall

// The level-1 boss of the shipped game on the fight view, arrived and the platform up.
BossAddin* BossUp(MainFight& f) {
  f.fight->StartBoss(50010);
  BossAddin* boss = nullptr;
  for (int i = 0; i < 60 * 10 && !boss; ++i) {
    f.rt.Step(1.0f / 60);
    boss = dynamic_cast<BossAddin*>(f.fight->GetEnemyCreator()->curEnemy.get());
  }
  for (int i = 0; i < 40; ++i) f.rt.Step(1.0f / 60);
  return boss;
}

// The frame of a boss's fall: its death, five drops set off, the banner and the slow motion,
// then one frame. Between falls (outside the measurement) the icons land and go.
void BM_BossFallFrame(benchmark::State& state) {
  MainFight f;
  BossAddin* boss = f.ok ? BossUp(f) : nullptr;
  if (!boss) {
    state.SkipWithError("the boss did not arrive");
    return;
  }
  engine::Ref<BossAddin> unit(boss);
  long allocations = 0;
  for (auto _ : state) {
    if (!unit) {
      state.SkipWithError("the boss is gone");
      break;
    }
    long before = g_allocations.load();
    unit->Dead();
    f.rt.Step(1.0f / 60);
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    for (int i = 0; i < 60 * 2.2; ++i) f.rt.Step(1.0f / 60);
    unit->hp = unit->maxHp;
    state.ResumeTiming();
  }
  Report(state, allocations);
}
BENCHMARK(BM_BossFallFrame)->Iterations(40)->Unit(benchmark::kMillisecond);

// A frame of the whole game with five drop icons in the air (flights long enough to last).
void BM_FrameWithFiveFlights(benchmark::State& state) {
  MainFight f;
  DropMgr* drops = f.ok ? DropMgr::Instance.get() : nullptr;
  if (!drops) {
    state.SkipWithError("no drop maker in the main scene");
    return;
  }
  f.fight->PauseGame();  // the hero rests: the frame is the flights' and the screen's
  for (int i = 0; i < 5; ++i) drops->Create(1, 0.5f * i, 1, -1 - 0.5f * i, -2, 1e6f, nullptr);
  f.rt.Step(1.0f / 60);
  long before = g_allocations.load();
  for (auto _ : state) f.rt.Step(1.0f / 60);
  Report(state, g_allocations.load() - before);
  state.counters["flights"] = static_cast<double>(drops->gameObject()->childCount());
}
BENCHMARK(BM_FrameWithFiveFlights)->Unit(benchmark::kMillisecond);

// ---- the duel and the trial

// A duel fighter made as the duel panel's content makes one: the unit with its anchors.
DuiJueUnitAddin* Fighter(engine::Transform* at, bool me, int equipId) {
  auto* g = engine::GameObject::Create(me ? "Me" : "Enemy", at->gameObject(), true);
  engine::GameObject::Create("damagePos", g, true)->transform()->SetLocalPosition({0, 250, 0});
  engine::GameObject::Create("effectPos", g, true);
  auto* u = g->AddComponent<DuiJueUnitAddin>();
  u->Init(me);
  u->SetEquipId(equipId);
  return u;
}

// One frame of the whole game during a duel: both fighters attacking at 13.44 per second,
// their hits' numbers, effects and sounds live.
void BM_DuelFrameAt1344(benchmark::State& state) {
  MainFight f;
  if (!f.ok) {
    state.SkipWithError("the main scene's fight did not start");
    return;
  }
  f.fight->StartDuiJueFight();
  const int weapon = f.fight->equipData->GetEquipWeaponEquipId();
  DuiJueUnitAddin* me = Fighter(f.fight->GetZhujuePos(), true, weapon);
  DuiJueUnitAddin* enemy = Fighter(f.fight->GetEnemyPos(), false, weapon);
  for (int i = 0; i < 60 && !(me->zhuJueSpine.get() && enemy->zhuJueSpine.get()); ++i) f.rt.Step(1.0f / 60);
  if (!me->zhuJueSpine.get() || !enemy->zhuJueSpine.get()) {
    state.SkipWithError("the fighters' skeletons did not arrive");
    return;
  }
  for (DuiJueUnitAddin* u : {me, enemy}) {
    u->SetAtkSpeed(13.44f, 13.44f);
    u->SetCritical(0.3f, 0.3f);
    u->SetPower(123456);
    u->ResetTimeScale(1);
  }
  me->SetTarget(enemy);
  enemy->SetTarget(me);
  me->StartFight();
  enemy->StartFight();
  for (int i = 0; i < 120; ++i) f.rt.Step(1.0f / 60);  // numbers and effects in the air
  long before = g_allocations.load();
  for (auto _ : state) f.rt.Step(1.0f / 60);
  Report(state, g_allocations.load() - before);
  state.counters["digits"] = WXDigitsCanvasBatch::Instance ? static_cast<double>(WXDigitsCanvasBatch::Instance->alive) : 0;
}
BENCHMARK(BM_DuelFrameAt1344)->Unit(benchmark::kMillisecond);

// One hit on the shipped sword trial boss: its score with the bonuses, its number, effect
// and sound, and the dodge draw. Every 16 hits a few frames (outside the measurement) let
// the effects end and park.
void BM_OneTrialHit(benchmark::State& state) {
  MainFight f;
  if (!f.ok) {
    state.SkipWithError("the main scene's fight did not start");
    return;
  }
  f.fight->StartShiLianFight(10010);
  ShiLianBossAddin* boss = nullptr;
  for (int i = 0; i < 60 * 10 && !boss; ++i) {
    f.rt.Step(1.0f / 60);
    boss = dynamic_cast<ShiLianBossAddin*>(f.fight->GetEnemyCreator()->curEnemy.get());
  }
  if (!boss) {
    state.SkipWithError("the trial boss did not arrive");
    return;
  }
  for (int i = 0; i < 40; ++i) f.rt.Step(1.0f / 60);
  long allocations = 0;
  int n = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    boss->Hurt(98765.4f, false);
    allocations += g_allocations.load() - before;
    if (++n % 16 == 0) {
      state.PauseTiming();
      if (WXDigitsCanvasBatch* b = WXDigitsCanvasBatch::Instance.get()) b->alive = 0;
      for (int i = 0; i < 24; ++i) f.rt.Step(1.0f / 60);
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_hit"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OneTrialHit)->Unit(benchmark::kMicrosecond);

}  // namespace
