#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {
struct Controller {
  Component* comp;
  LayoutGroup* group;
  ContentSizeFitter* fitter;
};
std::vector<Controller>& Controllers() {
  static std::vector<Controller> v;
  return v;
}

int DepthOf(const GameObject* g) {
  int d = 0;
  for (; g; g = g->parent()) ++d;
  return d;
}

struct Entry {
  Component* comp;
  LayoutGroup* group;
  ContentSizeFitter* fitter;
  int depth;
};
}  // namespace

void LayoutRebuilder::Register(LayoutGroup* g) {
  Unregister(g);
  Controllers().push_back({g, g, nullptr});
}

void LayoutRebuilder::Register(ContentSizeFitter* f) {
  Unregister(f);
  Controllers().push_back({f, nullptr, f});
}

void LayoutRebuilder::Unregister(const void* c) {
  auto& v = Controllers();
  v.erase(std::remove_if(v.begin(), v.end(), [c](const Controller& k) { return k.comp == c || k.group == c || k.fitter == c; }),
          v.end());
}

void LayoutRebuilder::Run(RectTransform* under, bool force) {
  std::vector<Entry> entries;
  for (const Controller& k : Controllers()) {
    Component* c = k.comp;
    if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
    if (under && !c->transform()->IsChildOf(under)) continue;
    entries.push_back({c, k.group, k.fitter, DepthOf(c->gameObject())});
  }
  if (entries.empty()) return;
  // Outermost first; on one object the fitter sizes the rectangle before the group fills it.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return (a.group != nullptr) < (b.group != nullptr);
  });
  for (auto& e : entries) {
    if (e.group) e.group->BeginPass(force);
    if (e.fitter) {
      e.fitter->forcePass_ = force || e.fitter->force_;
      e.fitter->force_ = false;
    }
  }
  auto calc = [&](int axis) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (LayoutGroup* g = it->group)
        Guard("layout", g, [&] { axis == 0 ? g->CalculateLayoutInputHorizontal() : g->CalculateLayoutInputVertical(); });
  };
  auto set = [&](int axis) {
    for (auto& e : entries) {
      ILayoutController* ctl = e.group ? static_cast<ILayoutController*>(e.group) : static_cast<ILayoutController*>(e.fitter);
      if (!e.comp->isActiveAndEnabled()) continue;
      Guard("layout", e.comp, [&] { axis == 0 ? ctl->SetLayoutHorizontal() : ctl->SetLayoutVertical(); });
    }
  };
  calc(0);
  set(0);
  calc(1);
  set(1);
  for (auto& e : entries)
    if (e.group && e.group->isActiveAndEnabled()) Guard("layout", e.group, [&] { e.group->EndPass(); });
}

void LayoutRebuilder::RebuildAll() { Run(nullptr, false); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (rect) Run(rect, true);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect) return;
  for (const Controller& k : Controllers()) {
    Component* c = k.comp;
    if (!c->transform()->IsChildOf(rect) && c->gameObject() != rect->gameObject()->parent()) continue;
    if (k.group) k.group->SetDirty();
    if (k.fitter) k.fitter->SetDirty();
  }
}

}  // namespace engine
