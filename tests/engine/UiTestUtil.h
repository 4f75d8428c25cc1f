/*
 * Each builder rests on the one before: a button is an image with a Button added, and an image is
 * a rectangle with an Image added. A canvas is made first, without a parent, and the rest are hung
 * below it. Nothing here steps the runtime, so tests do that when they need a layout.
 */
#pragma once
// Small builders for UI tests: canvases, rectangles, images and buttons made in code.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "support/Harness.h"

namespace uitest {

inline engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  auto* g = engine::GameObject::Create(name, nullptr, true);
  auto* c = g->AddComponent<engine::Canvas>();
  c->sortingOrder = sortingOrder;
  g->AddComponent<engine::CanvasScaler>();
  return g;
}

struct RectSpec {
  engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  engine::Vec2 size{100, 100}, position;
};

inline engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, const RectSpec& s = {}) {
  auto* g = engine::GameObject::Create(name, parent, true);
  auto* rt = g->rectTransform();
  rt->anchorMin = s.anchorMin;
  rt->anchorMax = s.anchorMax;
  rt->pivot = s.pivot;
  // The default anchors coincide, so this is then the rectangle's full size.
  rt->sizeDelta = s.size;
  rt->anchoredPosition = s.position;
  return g;
}

inline engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                     engine::Vec2 size) {
  RectSpec s;
  s.position = position;
  s.size = size;
  auto* g = MakeRect(name, parent, s);
  g->AddComponent<engine::Image>();
  return g;
}

// A button with an image that counts its clicks in `clicks`.
inline engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                  engine::Vec2 size, int& clicks) {
  auto* g = MakeImage(name, parent, position, size);
  auto* b = g->AddComponent<engine::Button>();
  // The listener keeps a reference, so the counter must live as long as the button can still be
  // clicked.
  b->onClick.AddListener([&clicks] { ++clicks; });
  return b;
}

}  // namespace uitest
