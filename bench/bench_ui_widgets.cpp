// The shared widgets of the interface: red dots refreshed by one FlushRed, a tab switch of the
// main menu's tabs, a frame of the stacked toast under a burst, the soft guide's find
// broadcast, the shop's name search, a frame of endless animation components, the buy-item
// card's refresh and the confirm dialog's open and close. Every
// allocation of the process is counted; the figures are per iteration.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchData.h"
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>

#include "config/ConfigMerge.h"
#include "config/HelperMgr.h"
#include "core/EntityPoolMgr.h"
#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "data/PlayerData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/host/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "ui/CheckRedAddin.h"
#include "ui/EventCall.h"
#include "ui/TapGroup.h"
#include "ui/TapItemBase.h"
#include "ui/UIMorePiaoZiAddin.h"
#include "ui/WeakGuidMgr.h"
#include "config/SearchTool.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/Blink.h"
#include "ui/FlowLight.h"
#include "ui/LiuxingAddin.h"
#include "ui/ScaleOut.h"
#include "ui/Trun.h"
#include "ui/UIBgLine.h"
#include "config/CurrencyHelper.h"
#include "core/GlobalFunc.h"
#include "engine/ui/Text.h"
#include "ui/AttributeBox.h"
#include "ui/UIItem.h"
#include "engine/render/ImmediateGui.h"
#include "ui/NorrowViewConsole.h"
#include "ui/UICommonBuyItemPanel.h"
#include "ui/UIDailogPanel.h"

namespace {

// A headless run with the shipped tables, the player's modules, the pools and a canvas.
struct UiRun {
  engine::Runtime rt;
  engine::GameObject* canvas = nullptr;
  bool ok = false;

  UiRun() : rt(Opts()) {
    using namespace engine;
    Screen::SetSize(1080, 2400);
    bench_data::UseMemoryPlatform();
    bench_data::MemoryPlatform::stored.clear();
    ok = bench_data::LoadShippedTables();
    PlayerData::ResetInstance();
    PlayerData::Instance();
    GameObject::Create("EntityPoolMgr")->AddComponent<EntityPoolMgr>();
    canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    rt.Step(1.0f / 60);
  }
  ~UiRun() {
    PlayerData::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(rt.options().dataDir, ec);
  }
  static engine::Options Opts() {
    engine::Options o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-ui-widgets-" + std::to_string(::getpid()))).string();
    return o;
  }
};

// A template binding: `method` of `target`, as a scene's event list holds it.
engine::Binding Bind(engine::Component* target, const char* cls, const char* method) {
  engine::Binding b;
  b.target = engine::Ref<engine::Component>(target);
  b.method = engine::TypeRegistry::Find(cls)->FindMethod(method);
  return b;
}

void Report(benchmark::State& state, long allocations) {
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

}  // namespace

// 200 red dots of the bag, each with an EventCall on FlushRed calling its ResetInit (as the
// templates wire them): one FlushRed refreshes them all.
static void BM_FlushRedRefreshes200Dots(benchmark::State& state) {
  UiRun run;
  if (!run.ok) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  for (int i = 0; i < 200; ++i) {
    // Built inactive, so the dot's first refresh comes with its module set.
    auto* dot = engine::GameObject::Create("Dot" + std::to_string(i), run.canvas, true);
    dot->SetActive(false);
    auto* red = engine::GameObject::Create("Red", dot, true);
    auto* check = dot->AddComponent<CheckRedAddin>();
    check->data_ = DataEnum::Bag;
    check->type_ = i % 2 ? "equip" : "material";
    check->redShow = engine::Ref<engine::GameObject>(red);
    auto* call = dot->AddComponent<EventCall>();
    call->eventType = CV_EventType::FlushRed;
    call->eventCall.bindings.push_back(Bind(check, "CheckRedAddin", "ResetInit"));
    dot->SetActive(true);
  }
  run.rt.Step(1.0f / 60);  // the EventCalls start listening
  long before = g_allocations.load();
  for (auto _ : state) EventManager::Instance().EventTrigger(CV_EventType::FlushRed, "", "", "");
  Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_FlushRedRefreshes200Dots)->Unit(benchmark::kMicrosecond);

// One switch between two of five main-menu tabs (the scale and rise tweens of both tabs,
// their panel events, the click and leave lists); a frame runs between switches, untimed.
static void BM_TabSwitchOfFiveMenuTabs(benchmark::State& state) {
  UiRun run;
  auto* groupObj = engine::GameObject::Create("Tabs", run.canvas, true);
  auto* group = groupObj->AddComponent<TapGroup>();
  std::vector<MenuTapItem*> tabs;
  for (int i = 0; i < 5; ++i) {
    auto* tabObj = engine::GameObject::Create("Tab" + std::to_string(i), groupObj, true);
    auto* bg = engine::GameObject::Create("ChooseBg", tabObj, false);
    auto* tab = tabObj->AddComponent<MenuTapItem>();
    tab->ChooseBg = engine::Ref<engine::GameObject>(bg);
    tabs.push_back(tab);
    group->_tapArray.emplace_back(tab);
    group->_tapClickArray.emplace_back();
    group->_tapExitArray.emplace_back();
  }
  run.rt.Step(1.0f / 60);  // the group starts and selects tab 0
  long allocations = 0;
  int next = 1;
  for (auto _ : state) {
    long before = g_allocations.load();
    group->ClickItem(tabs[static_cast<size_t>(next)]);
    allocations += g_allocations.load() - before;
    next = 1 - next;
    state.PauseTiming();
    run.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
  Report(state, allocations);
}
BENCHMARK(BM_TabSwitchOfFiveMenuTabs)->Unit(benchmark::kMicrosecond);

// A frame of the stacked toast while a burst of 50 texts waits and 18 cards are on screen
// (a card lives 1.8 s and one shows every 0.1 s); the burst is put back after each frame.
static void BM_ToastFrameWithBurstOf50And18Cards(benchmark::State& state) {
  UiRun run;
  auto* widgetObj = engine::GameObject::Create("UIMorePiaoZiAddin", run.canvas, true);
  auto* stack = engine::GameObject::Create("Stack", widgetObj, true);
  auto* widget = widgetObj->AddComponent<UIMorePiaoZiAddin>();
  widget->strTipPref =
      engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/Common/MorePiaoZiTip.prefab");
  widget->parent = engine::Ref<engine::GameObject>(stack);
  if (!widget->strTipPref) {
    state.SkipWithError("the toast card template did not load");
    return;
  }
  auto burst = [widget] {
    while (widget->ReleaseTip() < 50) widget->InserTip("获得银两+2万");
  };
  burst();
  for (int i = 0; i < 120; ++i) run.rt.Step(1.0f / 60);  // two seconds: the stack is full
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    run.rt.Step(1.0f / 60);
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    burst();
    state.ResumeTiming();
  }
  int live = 0;
  for (int i = 0; i < stack->childCount(); ++i) live += stack->GetChild(i)->activeSelf();
  state.counters["live_cards"] = live;
  Report(state, allocations);
}
BENCHMARK(BM_ToastFrameWithBurstOf50And18Cards)->Unit(benchmark::kMicrosecond);

// One find broadcast of the soft guide reaching 200 guided controls (none of them answers).
static void BM_SoftGuideFindReaches200Points(benchmark::State& state) {
  UiRun run;
  engine::GameObject::Create("WeakGuidMgr", run.canvas, true)->AddComponent<WeakGuidMgr>();
  for (int i = 0; i < 200; ++i) {
    auto* obj = engine::GameObject::Create("Point" + std::to_string(i), run.canvas, true);
    obj->AddComponent<WeakGuidPoint>()->guidId = i + 1;
  }
  run.rt.Step(1.0f / 60);  // the points start listening
  const std::string id = "999";
  long before = g_allocations.load();
  for (auto _ : state) EventManager::Instance().EventTrigger(CV_EventType::WeakGuidFindTarget, id, "", "");
  Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_SoftGuideFindReaches200Points)->Unit(benchmark::kMicrosecond);

// The shop's search over 300 names of two to eight Chinese characters (one edit-distance buffer
// for all of them); the names are built once.
static void BM_SearchExtraIndexOver300Names(benchmark::State& state) {
  static const char* const kChars[] = {"长", "生", "剑", "诀", "铁", "木", "残", "页", "甲", "孤", "本", "玄",
                                       "冰", "霜", "火", "云", "掌", "拳", "刀", "枪", "心", "法", "轻", "功"};
  const size_t n = std::size(kChars);
  std::vector<SearchTextEntry> list;
  uint32_t x = 12345;
  for (int i = 0; i < 300; ++i) {
    std::string name;
    int len = 2 + i % 7;
    for (int k = 0; k < len; ++k) {
      x = x * 1103515245u + 12345u;
      name += kChars[(x >> 16) % n];
    }
    list.emplace_back(name, 10000 + i);
  }
  const std::string query = "长剑";
  size_t found = 0;
  long before = g_allocations.load();
  for (auto _ : state) {
    auto ids = SearchTool::SearchExtraIndex(query, list, 0.7f, 0.3f, 0.5f);
    found = ids.size();
    benchmark::DoNotOptimize(ids.data());
  }
  Report(state, g_allocations.load() - before);
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchExtraIndexOver300Names)->Unit(benchmark::kMicrosecond);

// A frame with 100 endless animation components on screen: spinners, scrolling backgrounds,
// blinks, growing fades, flowing lights and shooting stars, in turn.
static void BM_FrameWith100EndlessAnimations(benchmark::State& state) {
  UiRun run;
  for (int i = 0; i < 100; ++i) {
    auto* obj = engine::GameObject::Create("Anim" + std::to_string(i), run.canvas, true);
    switch (i % 6) {
      case 0:
        obj->AddComponent<Trun>();
        break;
      case 1:
        obj->AddComponent<engine::Image>();
        obj->AddComponent<UIBgLine>()->offSpeed = {1, 0.5f};
        break;
      case 2:
        obj->AddComponent<engine::CanvasGroup>();
        obj->AddComponent<Blink>();
        break;
      case 3:
        obj->AddComponent<engine::Image>();
        obj->AddComponent<ScaleOutAndFadeOut>();
        break;
      case 4: {
        obj->AddComponent<engine::Image>();
        auto* f = obj->AddComponent<FlowLight>();
        f->fDuration = 1;
        f->nowShow = true;
        break;
      }
      default: {
        auto* star = engine::GameObject::Create("Star", obj, true);
        auto* l = obj->AddComponent<LiuxingAddin>();
        l->targetPosArray = {{-400, -400}, {400, -400}};
        l->InitPosArray = {{200, 200}, {-200, 200}};
        l->RotationArray = {45, 135};
        l->liuxingShow = engine::Ref<engine::RectTransform>(star->rectTransform());
        break;
      }
    }
  }
  run.rt.Step(1.0f / 60);  // every component has started
  long before = g_allocations.load();
  for (auto _ : state) run.rt.Step(1.0f / 60);
  Report(state, g_allocations.load() - before);
  // Shows that they ran: the first spinner's turn and the first blink's alpha.
  state.counters["spinner_degrees"] = -run.canvas->transform()->GetChild(0)->localEulerAngles().z;
  state.counters["blink_alpha"] = run.canvas->transform()->GetChild(2)->gameObject()->GetComponent<engine::CanvasGroup>()->alpha;
}
BENCHMARK(BM_FrameWith100EndlessAnimations)->Unit(benchmark::kMicrosecond);

// Init of 200 item cells of the shipped cell template over the shipped items in table order,
// on warm caches (every cell has drawn its item once before the timing starts).
static void BM_InitOf200ItemCells(benchmark::State& state) {
  UiRun run;
  if (!run.ok) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  auto templ = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("AddressResources/Prefabs/Common/UIItem.prefab");
  if (!templ) {
    state.SkipWithError("the item cell template did not load");
    return;
  }
  const auto& rows = HelperMgr::Get<CurrencyHelper>().config.root;
  std::vector<std::pair<UIItem*, int>> cells;
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* g = engine::Instantiate(*templ, run.canvas);
    cells.emplace_back(g->GetComponent<UIItem>(), rows[static_cast<size_t>(i) % rows.size()].item_id);
  }
  for (auto& [cell, id] : cells) cell->Init(id, 3);
  for (int i = 0; i < 5; ++i) run.rt.Step(1.0f / 60);  // red effects and pictures arrive
  long before = g_allocations.load();
  for (auto _ : state)
    for (auto& [cell, id] : cells) cell->Init(id, 3);
  Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_InitOf200ItemCells)->Unit(benchmark::kMicrosecond);

// One FlushAttribute reaching 20 Power boxes in digit sprites.
static void BM_FlushAttributeReaches20PowerBoxes(benchmark::State& state) {
  UiRun run;
  if (!run.ok) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  for (int i = 0; i < 20; ++i) {
    auto* obj = engine::GameObject::Create("Power" + std::to_string(i), run.canvas, true);
    auto* box = obj->AddComponent<AttributeBox>();
    box->attributeType = EAttribute::Power;
    box->txtValue = engine::Ref<engine::Text>(obj->AddComponent<engine::Text>());
    box->isNeedBitFont = true;
  }
  run.rt.Step(1.0f / 60);  // the boxes start listening
  long before = g_allocations.load();
  for (auto _ : state) EventManager::Instance().EventTrigger(CV_EventType::FlushAttribute, "", "", "");
  Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_FlushAttributeReaches20PowerBoxes)->Unit(benchmark::kMicrosecond);

// One frame of the open log console over 1 000 entries (runs of three equal messages): the
// immediate-mode frame alone, with merging off (every entry drawn) and on (each run once).
static void BM_ConsoleFrameOf1000Entries(benchmark::State& state) {
  UiRun run;
  auto* console = engine::GameObject::Create("NorrowViewConsole", nullptr, true)->AddComponent<NorrowViewConsole>();
  console->visible = true;
  console->collapse = state.range(0) != 0;
  for (int i = 0; i < 1000; ++i)
    console->HandleLog("entry " + std::to_string(i / 3), "", i % 7 ? engine::LogType::Log : engine::LogType::Warning);
  run.rt.Step(1.0f / 60);
  long before = g_allocations.load();
  for (auto _ : state) engine::ImmediateGui::RunFrame(1.0f / 60, 1080, 2400);
  Report(state, g_allocations.load() - before);
  state.SetLabel(console->collapse ? "merging on" : "merging off");
}
BENCHMARK(BM_ConsoleFrameOf1000Entries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One Refresh of the shipped buy-item card for a red manual of the shipped tables (talent
// stars, requirement line, materials, owned amount, price and its red effect loaded anew); the
// frame that delivers the effect runs between refreshes, untimed.
static void BM_BuyItemPanelRefreshOfARedManual(benchmark::State& state) {
  UiRun run;
  if (!run.ok) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  int manual = 0;
  for (const auto& row : HelperMgr::Get<CurrencyHelper>().config.root)
    if (row.type == EBagItemType::DianJi && row.quality == EQuality::Red && row.re_wu_xue > 0) {
      manual = row.item_id;
      break;
    }
  auto templ = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(
      "AddressResources/Prefabs/UI/Panel/UICommonBuyItemPanel.prefab");
  if (!manual || !templ) {
    state.SkipWithError("no red manual or no buy-item template");
    return;
  }
  auto* panel = engine::Instantiate(*templ, run.canvas)->GetComponent<UICommonBuyItemPanel>();
  panel->Init(manual, CurrencyEnum::YanWuLing, 300, [] { return false; });
  for (int i = 0; i < 5; ++i) run.rt.Step(1.0f / 60);
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    panel->Refresh();
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    run.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
  Report(state, allocations);
}
BENCHMARK(BM_BuyItemPanelRefreshOfARedManual)->Unit(benchmark::kMicrosecond);

// One open and close of the confirm dialog: the request, the frames until the dialog is placed
// and filled, the confirm, and the frame that removes it.
static void BM_ConfirmDialogOpenAndClose(benchmark::State& state) {
  UiRun run;
  if (!run.ok) {
    state.SkipWithError("the shipped tables did not load");
    return;
  }
  int confirmed = 0;
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    GlobalFunc::ShowDialogPanel("", "确定吗？", [&confirmed] { ++confirmed; });
    engine::GameObject* dialog = nullptr;
    for (int i = 0; i < 10 && !dialog; ++i) {
      run.rt.Step(1.0f / 60);
      dialog = run.canvas->FindChild("DailogPanel");
    }
    if (!dialog) {
      state.SkipWithError("the dialog did not open");
      return;
    }
    dialog->GetComponent<UIDailogPanel>()->OkCall();
    run.rt.Step(1.0f / 60);
    allocations += g_allocations.load() - before;
  }
  Report(state, allocations);
  state.counters["confirmed"] = confirmed;
}
BENCHMARK(BM_ConfirmDialogOpenAndClose)->Unit(benchmark::kMicrosecond);
