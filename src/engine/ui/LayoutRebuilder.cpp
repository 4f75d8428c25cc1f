#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {
struct Controller {
  Component* comp;
  LayoutGroup* group;
  ContentSizeFitter* fitter;
  size_t key = 0;        // digest of its inputs when the last pass began
  bool laidOut = false;  // a pass has run it since it was registered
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

// A controller in this pass (copied: what the pass calls may register others).
struct Entry {
  Component* comp;
  LayoutGroup* group;
  ContentSizeFitter* fitter;
  int depth;
  bool dirty;
};

void Combine(size_t& h, const RectTransform* rt) {
  HashCombine(h, rt->anchorMin);
  HashCombine(h, rt->anchorMax);
  HashCombine(h, rt->pivot);
  HashCombine(h, rt->sizeDelta);
  Vec3 s = rt->localScale();
  HashCombine(h, Vec2{s.x, s.y});
}

// Everything a controller's part of the pass reads: its settings, its rectangle (and the
// parent's, for a fitter), and for a group each laid-out child's rectangle and sizes. Equal
// digests give the same answers, so an unchanged controller is left alone.
size_t InputKey(const Controller& k) {
  RectTransform* rt = k.comp->rectTransform();
  size_t h = k.group ? k.group->SettingsKey() : k.fitter->SettingsKey();
  Rect r = rt->rect();
  HashCombine(h, Vec2{r.width, r.height});
  if (k.fitter) {
    Combine(h, rt);
    Rect pr = rt->parentRect();
    HashCombine(h, Vec2{pr.width, pr.height});
    HashCombine(h, LayoutUtility::InputKey(rt));
    return h;
  }
  // The children the group lays out (as LayoutGroup finds them).
  GameObject* g = k.comp->gameObject();
  for (int i = 0; i < g->childCount(); ++i) {
    GameObject* c = g->GetChild(i);
    RectTransform* child = c->rectTransform();
    if (!child || !c->activeInHierarchy() || c->IsDestroyPending()) continue;
    const UiParts& parts = UiPartsOf(c);
    if (std::any_of(parts.layoutOverrides.begin(), parts.layoutOverrides.end(),
                    [](LayoutElement* le) { return le->isActiveAndEnabled() && le->ignoreLayout; }))
      continue;
    HashCombine(h, child->GetInstanceID());
    Combine(h, child);
    HashCombine(h, LayoutUtility::InputKey(parts));
  }
  return h;
}

using ObjectSet = std::unordered_set<const GameObject*>;

bool IsAtOrBelow(const GameObject* g, const ObjectSet& objects) {
  for (; g; g = g->parent())
    if (objects.count(g)) return true;
  return false;
}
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
  bool anyDirty = false;
  for (Controller& k : Controllers()) {
    Component* c = k.comp;
    if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
    if (under && !c->transform()->IsChildOf(under)) continue;
    size_t key = InputKey(k);
    bool asked = k.group ? k.group->force_ : k.fitter->force_;
    bool dirty = force || asked || !k.laidOut || key != k.key;
    k.key = key;
    k.laidOut = true;
    anyDirty = anyDirty || dirty;
    entries.push_back({c, k.group, k.fitter, DepthOf(c->gameObject()), dirty});
  }
  if (!anyDirty) return;
  // Outermost first; on one object the fitter sizes the rectangle before the group fills it.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return (a.group != nullptr) < (b.group != nullptr);
  });
  // A changed controller's sizes feed the controllers at and above it: they work again too.
  if (!std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.dirty; })) {
    ObjectSet above;
    for (auto& e : entries)
      if (e.dirty)
        for (const GameObject* g = e.comp->gameObject(); g && above.insert(g).second;) g = g->parent();
    for (auto& e : entries)
      if (!e.dirty) e.dirty = above.count(e.comp->gameObject()) > 0;
  }
  // Objects whose controller resized or moved something in this pass: the controllers at and
  // below them see new rectangles.
  ObjectSet changed;
  auto refresh = [&](Entry& e) {
    if (!e.dirty && !changed.empty()) e.dirty = IsAtOrBelow(e.comp->gameObject(), changed);
    return e.dirty;
  };
  auto changedIn = [](const Entry& e) { return e.group ? e.group->changedInPass() : e.fitter->changedInPass(); };

  for (auto& e : entries) {
    if (!e.dirty) continue;
    if (LayoutGroup* g = e.group) g->BeginPass(force);
    if (ContentSizeFitter* f = e.fitter) {
      f->forcePass_ = force || f->force_;
      f->force_ = false;
      f->changed_ = false;
    }
  }
  auto calc = [&](int axis) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (LayoutGroup* g = it->group; g && it->dirty)
        Guard("layout", g, [&] { axis == 0 ? g->CalculateLayoutInputHorizontal() : g->CalculateLayoutInputVertical(); });
  };
  auto set = [&](int axis) {
    for (auto& e : entries) {
      bool wasDirty = e.dirty;
      if (!refresh(e) || !e.comp->isActiveAndEnabled()) continue;
      // Reached only now, through a change above it: it starts its pass here.
      if (!wasDirty) {
        if (LayoutGroup* g = e.group) g->BeginPass(force);
        if (ContentSizeFitter* f = e.fitter) f->forcePass_ = f->changed_ = false;
      }
      ILayoutController* ctl = e.group ? static_cast<ILayoutController*>(e.group) : static_cast<ILayoutController*>(e.fitter);
      Guard("layout", e.comp, [&] { axis == 0 ? ctl->SetLayoutHorizontal() : ctl->SetLayoutVertical(); });
      if (changedIn(e)) changed.insert(e.comp->gameObject());
    }
  };
  calc(0);
  set(0);
  calc(1);
  set(1);
  for (auto& e : entries)
    if (e.dirty && e.group && e.group->isActiveAndEnabled()) Guard("layout", e.group, [&] { e.group->EndPass(); });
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
