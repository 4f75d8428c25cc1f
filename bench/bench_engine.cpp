/*
 * Measures how long one world tick takes when its cost is mostly the calls to many small component
 * updates.
 */
#include <benchmark/benchmark.h>

#include "engine/host/Runtime.h"
#include "engine/scene/World.h"

namespace {
class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += 0.5f; }
};
}  // namespace

// One frame over 10 000 objects with one Update each.
static void BM_FrameOver10000Objects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o" + std::to_string(i))->AddComponent<Spinner>();
  world.Tick(1.0f / 60);  // Start
  for (auto _ : state) world.Tick(1.0f / 60);
  // Counts one item per object and tick, so the rate reads as updates per second.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOver10000Objects);
