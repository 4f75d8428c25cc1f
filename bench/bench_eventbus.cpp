/*
 * Measures what it costs to deliver one event through a local EventManager to ten listeners, in
 * time and in heap allocations. One benchmark registers plain objects and the other scene
 * components, so the gap between them shows the price of the component handling. Both read the
 * global allocation count around the loop.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/EventManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

struct Counter {
  long hits = 0;
  // Reads the first argument, so the delivered value matters: "12" adds 3 per call.
  void On(const std::string& a, const std::string&, const std::string&) { hits += static_cast<long>(a.size()) + 1; }
};

class CounterComponent : public engine::Component {
 public:
  long hits = 0;
  void On(const std::string&, const std::string&, const std::string&) { ++hits; }
};

// One trigger delivered to 10 listeners of plain objects.
void BM_TriggerTo10Listeners(benchmark::State& state) {
  EventManager bus;
  Counter counters[10];
  for (auto& c : counters) bus.AddEventListener(CV_EventType::CatchEnemy, &c, &Counter::On);
  const std::string value = "12", empty;
  // Taken after the listeners are registered, so their allocations are left out.
  long before = g_allocations.load();
  for (auto _ : state) bus.EventTrigger(CV_EventType::CatchEnemy, value, empty, empty);
  long allocations = g_allocations.load() - before;
  benchmark::DoNotOptimize(counters[9].hits);
  // Already divided by the iterations, so it needs no averaging flag.
  state.counters["allocs_per_trigger"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TriggerTo10Listeners);

// The same with listeners on scene components, whose lifetime each delivery checks.
void BM_TriggerTo10ComponentListeners(benchmark::State& state) {
  engine::World world;
  // Declared after the world, so the bus is destroyed first.
  EventManager bus;
  for (int i = 0; i < 10; ++i) {
    auto* c = engine::GameObject::Create("listener" + std::to_string(i))->AddComponent<CounterComponent>();
    bus.AddEventListener(CV_EventType::FlushCurrency, c, &CounterComponent::On);
  }
  // Built once, so the loop constructs no argument strings.
  const std::string empty;
  long before = g_allocations.load();
  for (auto _ : state) bus.EventTrigger(CV_EventType::FlushCurrency, empty, empty, empty);
  long allocations = g_allocations.load() - before;
  state.counters["allocs_per_trigger"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TriggerTo10ComponentListeners);

}  // namespace
