/*
 * Caches, per object, its UI components sorted by kind. UiPartsOf compares the stored component
 * ids with the object's present list and runs Classify only when they differ. A counter of lookups
 * serves as the clock by which ForgetStaleUiParts judges age.
 */
#include "engine/ui/UiParts.h"

#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

struct Entry {
  std::vector<uint64_t> snapshot;  // instance ids: an address may be reused, an id never
  UiParts parts;
  uint64_t lastUse = 0;
};

struct Cache {
  std::unordered_map<uint64_t, Entry> entries;
  uint64_t uses = 0;
  uint64_t lastPurge = 0;
};

Cache& TheCache() {
  static Cache c;
  return c;
}

bool Same(const std::vector<uint64_t>& snapshot, const std::vector<std::unique_ptr<Component>>& now) {
  if (snapshot.size() != now.size()) return false;
  for (size_t i = 0; i < now.size(); ++i)
    if (snapshot[i] != now[i]->GetInstanceID()) return false;
  return true;
}

void Classify(const GameObject* g, Entry& e) {
  e.snapshot.clear();
  e.parts = UiParts();
  for (auto& up : g->components()) {
    Component* c = up.get();
    // Recorded before the transform is skipped, since Same compares against the full component
    // list and would otherwise never match.
    e.snapshot.push_back(c->GetInstanceID());
    if (c == g->transform()) continue;
    // The first matching kind wins, and only the first Canvas is kept. The layout test below
    // stands apart from this chain because a component can be both: Text is a Graphic and an
    // ILayoutElement.
    if (auto* gr = dynamic_cast<Graphic*>(c)) e.parts.graphics.push_back(gr);
    else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) e.parts.groups.push_back(cg);
    else if (auto* m = dynamic_cast<RectMask2D*>(c)) e.parts.masks.push_back(m);
    else if (auto* cv = dynamic_cast<Canvas*>(c); cv && !e.parts.canvas) e.parts.canvas = cv;
    if (auto* le = dynamic_cast<ILayoutElement*>(c)) {
      e.parts.layoutElements.push_back({c, le});
      if (auto* over = dynamic_cast<LayoutElement*>(c)) e.parts.layoutOverrides.push_back(over);
    }
  }
}

}  // namespace

const UiParts& UiPartsOf(const GameObject* obj) {
  static const UiParts empty;
  if (!obj) return empty;
  Cache& cache = TheCache();
  ++cache.uses;
  Entry& e = cache.entries[obj->GetInstanceID()];
  // A new entry has an empty snapshot, so it is classified on first use unless the object has no
  // components, in which case the empty parts are already right.
  if (!Same(e.snapshot, obj->components())) Classify(obj, e);
  e.lastUse = cache.uses;
  // The reference survives later insertions, because unordered_map does not move its elements when
  // it rehashes.
  return e.parts;
}

void ForgetStaleUiParts() {
  Cache& cache = TheCache();
  // Purges only with at least 4096 entries and 65536 lookups since the last purge, so that the
  // full scan stays rare. An entry last used exactly 65536 lookups ago is kept; one more and it
  // goes.
  if (cache.entries.size() < 4096 || cache.uses - cache.lastPurge < (1u << 16)) return;
  cache.lastPurge = cache.uses;
  for (auto it = cache.entries.begin(); it != cache.entries.end();)
    it = cache.uses - it->second.lastUse > (1u << 16) ? cache.entries.erase(it) : std::next(it);
}

}  // namespace engine
