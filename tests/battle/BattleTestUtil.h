#pragma once
// Worlds for the battle drawing tests: the fixture content of tests/fixtures/battle, a screen
// of the reference size and canvases made in code.
#include <memory>
#include <string>

#include "battle/WXDigitsCanvasBatch.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "support/Harness.h"

namespace battletest {

inline testing_support::HarnessOptions BattleOptions() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("battle");
  return o;
}

// A 1080 x 2400 screen, so canvas units are pixels.
struct BattleWorld {
  testing_support::Harness h{BattleOptions()};
  BattleWorld() { engine::Screen::SetSize(1080, 2400); }

  std::shared_ptr<engine::Texture> Strip() {
    return engine::AssetStore::Current().LoadSync<engine::Texture>("Texture/digits.png");
  }
  engine::GameObject* Canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* g = engine::GameObject::Create(name, nullptr, true);
    g->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    g->AddComponent<engine::CanvasScaler>();
    return g;
  }
  static void Stretch(engine::GameObject* g) {
    auto* rt = g->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
  }
  // A batch over the whole canvas, set up once its fields are in.
  WXDigitsCanvasBatch* Batch(engine::GameObject* parent, std::shared_ptr<engine::Texture> atlas, int maxChars = 10000,
                             bool debugEmit = false) {
    auto* g = engine::GameObject::Create("Batch", parent, true);
    g->SetActive(false);
    Stretch(g);
    g->AddComponent<engine::MeshGraphic>();
    auto* b = g->AddComponent<WXDigitsCanvasBatch>();
    b->atlas = std::move(atlas);
    b->maxChars = maxChars;
    b->debugEmitCenterOnEnable = debugEmit;
    g->SetActive(true);
    return b;
  }
  void Step(float dt = 1.0f / 60.0f, int frames = 1) { h.Step(dt, frames); }
};

}  // namespace battletest
