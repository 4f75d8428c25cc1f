// The automatic attack's main-screen button on the currency event: the bus raises
// FlushCurrency on every silver gain (each kill, each stall payment), and the locked button
// re-reads its card count each time. One delivery with the count unchanged, with the
// allocations of one delivery (none expected). The shipped tables and button, in the market
// test scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "core/EventManager.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "panels/autoattack/YuQiBtn.h"

namespace {

struct ButtonScene {
  engine::Runtime rt;
  YuQiBtn* button = nullptr;

  ButtonScene() : rt(Opts()) {
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    PlayerData::GetCurrency().AddValue(CurrencyEnum::NoAdsCard, mpz_class(2), false);
    engine::Screen::SetSize(1080, 2400);
    engine::AssetStore::Current().AddRoot(WUXIA_SOURCE_DIR "/assets");
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/StallMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
    engine::GameObject* obj = engine::GameObject::Find("Canvas/R/YuQiBtn");
    button = obj ? obj->GetComponent<YuQiBtn>() : nullptr;
  }
  ~ButtonScene() {
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/stall";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-yuqi-" + std::to_string(::getpid()))).string();
    return o;
  }
};
}  // namespace

static void BM_YuQiBtnFlushCurrencyDelivery(benchmark::State& state) {
  ButtonScene s;
  if (!s.button || !s.button->isHasNoAdsCard) return state.SkipWithError("the button did not start with its cards");
  EventManager& bus = EventManager::Instance();
  bus.EventTrigger(CV_EventType::FlushCurrency);
  const long before = g_allocations.load();
  for (auto _ : state) bus.EventTrigger(CV_EventType::FlushCurrency);
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_YuQiBtnFlushCurrencyDelivery)->Unit(benchmark::kMicrosecond);
