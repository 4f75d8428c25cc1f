// The martial-arts page over the shipped tables with 60 learnt sword arts (the page fixture's
// scene, the shipped templates): opening the sword tab (the 60 rows built in one pass and the
// card drawn, then the frame that removes the old rows), one upgrade tap (the module's upgrade
// and the card's refresh), and the imprint list's sort of the 60 arts; each with the
// allocations of one operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchData.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "config/ConfigMerge.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/host/Runtime.h"
#include "engine/ui/Screen.h"
#include "panels/wuxue/UIWuXuePanel.h"
#include "panels/wuxue/UIWuXueTaYinSelectPanel.h"

namespace {

constexpr int kArts = 60;

struct Page {
  engine::Runtime rt;
  UIWuXuePanel* page = nullptr;
  Page() : rt(Opts()) {
    engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    if (!LoadTables()) return;
    PlantArts();
    PlayerData::ResetAllInit().CtorLastCheck();
    engine::Screen::SetSize(1080, 2400);
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/WuXueMain.scene");
    for (int i = 0; i < 2; ++i) rt.Step(1.0f / 60);
    engine::GameObject* top = engine::GameObject::Find("Canvas/RootPanel/MainPanel/TopLayer");
    GlobalFunc::ShowUIPanelToParent("UIWuXuePanel", top, [](engine::GameObject*) {});
    for (int i = 0; i < 4; ++i) rt.Step(1.0f / 60);
    engine::GameObject* obj = engine::GameObject::Find(UIWuXuePanel::kPath);
    page = obj ? obj->GetComponent<UIWuXuePanel>() : nullptr;
    if (page && page->nameItems.size() != static_cast<size_t>(kArts)) page = nullptr;
  }
  ~Page() {
    PlatformMgr::Instance().FlushSaveCache();
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.assetsDir = WUXIA_SOURCE_DIR "/tests/fixtures/wuxue";
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-wuxue-" + std::to_string(::getpid()))).string();
    return o;
  }
  // The shipped tables with 60 sword arts: the shipped sword rows copied under new ids, each
  // with its book in the currency table.
  static bool LoadTables() {
    auto tables = ReadTableFolder(std::filesystem::path(WUXIA_ASSETS_DIR) / "config");
    nlohmann::json arts = nlohmann::json::parse(tables.at("wu_xue_cf.json"))["root"];
    nlohmann::json items = nlohmann::json::parse(tables.at("currency_cf.json"))["root"];
    std::vector<nlohmann::json> swords;
    for (const auto& row : arts)
      if (row["type"] == 1) swords.push_back(row);
    nlohmann::json book;
    for (const auto& row : items)
      if (row["item_id"] == swords.front()["wu_xue_id"]) book = row;
    if (swords.empty() || book.is_null()) return false;
    int nextId = static_cast<int>(arts.size()) + 1, nextItem = static_cast<int>(items.size()) + 1;
    for (int i = 0; i < kArts; ++i) {
      nlohmann::json row = swords[static_cast<size_t>(i) % swords.size()];
      row["id"] = nextId++;
      row["wu_xue_id"] = 90000 + i;
      nlohmann::json b = book;
      b["id"] = nextItem++;
      b["item_id"] = 90000 + i;
      b["re_wu_xue"] = 90000 + i;
      b["quality"] = row["quality"];
      arts.push_back(row);
      items.push_back(b);
    }
    tables["wu_xue_cf.json"] = nlohmann::json{{"root", arts}}.dump();
    tables["currency_cf.json"] = nlohmann::json{{"root", items}}.dump();
    return bench_data::LoadTables(tables);
  }
  // The 60 copies learnt at level 30, and silver.
  static void PlantArts() {
    WuXueData learned;
    for (int i = 0; i < kArts; ++i) {
      auto rec = std::make_shared<WuXueItemData>();
      rec->id = 90000 + i;
      rec->lv = 30;
      rec->curAttribute1Value = 500 + i;
      rec->curAttribute2Value = rec->curAttribute3Value = 300 + i;
      learned.jian.push_back(rec);
    }
    bench_data::MemoryPlatform::stored["WuXue"] = data_record::Write(learned);
    bench_data::MemoryPlatform::stored["Currency"] =
        R"({"data":[{"configId":1,"index":0,"bigCnt":"999999999999999999999"}],"index":1})";
  }
};

void Allocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
}  // namespace

// The sword tab chosen again: the old rows cleared, 60 rows made and the card drawn, then the
// frame in which the old rows go.
static void BM_OpenSwordTabWith60Arts(benchmark::State& state) {
  Page p;
  if (!p.page) return state.SkipWithError("the page did not open with its 60 rows");
  const long before = g_allocations.load();
  for (auto _ : state) {
    p.page->OnTapClick();
    p.rt.Step(1.0f / 60);
  }
  Allocations(state, before);
  state.counters["rows"] = static_cast<double>(p.page->nameItems.size());
}
BENCHMARK(BM_OpenSwordTabWith60Arts)->Unit(benchmark::kMicrosecond);

// One tap of the upgrade button with silver to spare: the module's upgrade (cost, growth, the
// re-choice of the active art, the save request) and the card's refresh.
static void BM_UpgradeTap(benchmark::State& state) {
  Page p;
  if (!p.page || !p.page->GetCurSelect()) return state.SkipWithError("the page did not open with a selection");
  const auto& art = p.page->GetCurSelect()->ItemData();
  const long before = g_allocations.load();
  for (auto _ : state) {
    art->lv = 30;  // the same level-up every time
    p.page->OnUpgradeClick();
  }
  Allocations(state, before);
}
BENCHMARK(BM_UpgradeTap)->Unit(benchmark::kMicrosecond);

// The imprint list's order of the 60 learnt arts (red ones left out), the chosen one first.
static void BM_ImprintListSort60Arts(benchmark::State& state) {
  Page p;
  if (!p.page) return state.SkipWithError("the page did not open");
  const long before = g_allocations.load();
  size_t listed = 0;
  for (auto _ : state) {
    auto arts = UIWuXueTaYinSelectPanel::ListArts(90030);
    listed = arts.size();
    benchmark::DoNotOptimize(arts.data());
  }
  Allocations(state, before);
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_ImprintListSort60Arts)->Unit(benchmark::kMicrosecond);
