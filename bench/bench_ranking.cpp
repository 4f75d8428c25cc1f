// The world ranking over the shipped tables and templates: building 100 rows of players whose
// avatars are cached, and the reset of the panel for one 100-row answer; each with the
// allocations of one row or one reset.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "panels/ranking/UIWxRankItem.h"
#include "panels/ranking/UIWxRankPanel.h"

namespace {

// Sets the length of the answer and is also the divisor of the per-row figure, so the two cannot
// drift apart.
constexpr int kRows = 100;

// Holds the opened panel, the row template and one made-up answer that both benchmarks read.
// Set-up can stop early or fail to find the panel, so ok() must be checked before any of these are
// used.
struct RankingScreen {
  engine::Runtime rt;
  UIWxRankPanel* panel = nullptr;
  std::shared_ptr<engine::TemplateAsset> rowTemplate;
  std::shared_ptr<RankData> answer = std::make_shared<RankData>();

  RankingScreen() : rt(Opts()) {
    engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!bench_data::LoadShippedTables()) return;
    PlayerData::ResetAllInit();
    engine::Screen::SetSize(1080, 2400);
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/RankingMain.scene");
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);
    PlayerRank& ranks = PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank);
    // One sprite is loaded once and registered for every player, so building a row needs no
    // download.
    auto avatar = engine::LoadSpriteNow("Atlas/ui_common.spriteatlas[tx-zhujue].sprite");
    // Ranks rise from 1 while scores fall from 10000: the last pass, i = 99, gives rank 100, score
    // 9901 and user u100.
    for (int i = 0; i < kRows; ++i) {
      RankItemData r;
      r.rank = i + 1;
      r.score = 10000 - i;
      r.info.name = "侠客" + std::to_string(i + 1);
      r.info.userId = "u" + std::to_string(i + 1);
      r.info.avatar = "https://example.invalid/" + r.info.userId + ".png";
      ranks.SetPlayerAvatar(r.info.userId, avatar);
      answer->list.push_back(r);
    }
    // The player's own entry is a copy of index 50, which is rank 51 with score 9950. The list
    // must hold at least 51 rows for this.
    answer->me = answer->list[50];
    rowTemplate = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(
        "AddressResources/Prefabs/UI/Rank/UIWxRankItem.prefab");
    UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall("UIWxRankPanel", nullptr);
    // The panel may not be there right after the call, so up to ten frames are stepped and the
    // loop ends as soon as the component is found. If it never appears, panel stays null and ok()
    // is false.
    for (int i = 0; i < 10 && !panel; ++i) {
      rt.Step(1.0f / 60);
      if (engine::GameObject* p = engine::GameObject::Find("Canvas/OpenPanelMgr/UIWxRankPanel"))
        panel = p->GetComponent<UIWxRankPanel>();
    }
  }
  ~RankingScreen() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  // The order matters: RowParent is called only once panel is known to be non-null.
  bool ok() const { return panel && rowTemplate && panel->RowParent(); }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/panels/ranking";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-ranking-" + std::to_string(::getpid()))).string();
    return o;
  }
};

}  // namespace

// 100 rows built and filled, then destroyed at the end of a frame (not timed).
static void BM_BuildHundredRowsWithCachedAvatars(benchmark::State& state) {
  RankingScreen screen;
  if (!screen.ok()) return state.SkipWithError("the ranking panel did not open");
  engine::GameObject* parent = screen.panel->RowParent();
  long allocs = 0;
  for (auto _ : state) {
    // PauseTiming stops the clock but not the allocation counter, so the counter is read around
    // the build alone and the differences are summed. One reading before the loop would also count
    // the clean-up.
    const long before = g_allocations.load();
    for (const RankItemData& r : screen.answer->list) {
      engine::GameObject* row = engine::Instantiate(*screen.rowTemplate, parent);
      // The row is filled before it is activated, and both steps are part of the measured cost.
      row->GetComponent<UIWxRankItem>()->Init(r);
      row->SetActive(true);
    }
    allocs += g_allocations.load() - before;
    state.PauseTiming();
    // Counting down keeps the remaining indices valid whether a child leaves the list at once or
    // later.
    for (int i = parent->childCount() - 1; i >= 0; --i) engine::GameObject::Destroy(parent->GetChild(i));
    // The frame completes the destruction, so the next pass does not build on top of the old rows.
    screen.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
  // Divided twice, by rows here and by iterations in the counter: 40000 allocations over 10 passes
  // give 400, then 40 per row.
  state.counters["allocsPerRow"] =
      benchmark::Counter(static_cast<double>(allocs) / kRows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildHundredRowsWithCachedAvatars)->Unit(benchmark::kMicrosecond);

// The reset after an answer of 100 rows: the old rows marked for destruction, the own row filled.
static void BM_ResetRankOfAHundredRowAnswer(benchmark::State& state) {
  RankingScreen screen;
  if (!screen.ok()) return state.SkipWithError("the ranking panel did not open");
  // The answer is put straight into the panel, so no request is part of the measurement.
  screen.panel->player100Rank = screen.answer;
  engine::GameObject* parent = screen.panel->RowParent();
  long allocs = 0;
  for (auto _ : state) {
    // A reset uses up the rows it finds, so each pass first builds a fresh hundred with the clock
    // stopped; otherwise only the first pass would have that many to clear.
    state.PauseTiming();
    for (const RankItemData& r : screen.answer->list) {
      engine::GameObject* row = engine::Instantiate(*screen.rowTemplate, parent);
      row->GetComponent<UIWxRankItem>()->Init(r);
    }
    state.ResumeTiming();
    // Read after the rows are built, so their allocations stay out of the sum.
    const long before = g_allocations.load();
    screen.panel->ResetRank();
    allocs += g_allocations.load() - before;
    state.PauseTiming();
    // The rows marked by the reset go in this untimed frame, before the next pass adds new ones.
    screen.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
  // Not divided by kRows, because the operation counted here is one whole reset.
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResetRankOfAHundredRowAnswer)->Unit(benchmark::kMicrosecond);
