#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/host/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {
// A canvas with a column of `rows` rows, each a row group of an image and three texts.
struct BigList {
  engine::Runtime rt;
  ~BigList() {
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  explicit BigList(int rows) : rt(Opts()) {
    using namespace engine;
    Screen::SetSize(1080, 2400);
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    auto* col = GameObject::Create("Column", canvas, true);
    col->AddComponent<VerticalLayoutGroup>();
    col->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < rows; ++i) {
      auto* row = GameObject::Create("Row" + std::to_string(i), col, true);
      row->AddComponent<Image>();
      row->AddComponent<HorizontalLayoutGroup>();
      for (int k = 0; k < 3; ++k) GameObject::Create("T", row, true)->AddComponent<Text>()->SetText("银两 12345 <#FF0000>x</color>");
    }
    rt.Step(1.0f / 60);
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-ui-" + std::to_string(::getpid()))).string();
    return o;
  }
};
}  // namespace

// A frame whose canvas update lays out 500 rows (2000 UI objects) that did not change.
static void BM_UiFrameWith500LaidOutRows(benchmark::State& state) {
  BigList list(500);
  for (auto _ : state) list.rt.Step(1.0f / 60);
}
BENCHMARK(BM_UiFrameWith500LaidOutRows)->Unit(benchmark::kMicrosecond);

// One pointer move over the same UI: canvas update, draw-order walk and raycast.
static void BM_UiPointerMoveOver500Rows(benchmark::State& state) {
  BigList list(500);
  float x = 100;
  for (auto _ : state) list.rt.events().PointerMove({x += 0.5f, 1200});
}
BENCHMARK(BM_UiPointerMoveOver500Rows)->Unit(benchmark::kMicrosecond);

// The draw list a renderer walks each frame.
static void BM_UiDrawListOf500Rows(benchmark::State& state) {
  BigList list(500);
  std::vector<engine::UiDrawItem> items;
  for (auto _ : state) {
    engine::CollectUiDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_UiDrawListOf500Rows)->Unit(benchmark::kMicrosecond);
