/*
 * Keeps the tree of game objects and delivers the activation hooks of their components. Parents
 * own their children and the World owns the roots; a parent's name index has to be kept in step
 * when a child is added, removed or renamed. Creating, reparenting and switching an object end in
 * RefreshActive, which works out the effective state and passes it down, while Attach and
 * SetEnabled deliver hooks for a single component. The live_ flag ties these paths together: it is
 * set before OnEnable and cleared before OnDisable, so the two alternate even when hooks re-enter.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(const std::string& name, bool rect) : name_(name) {
  std::unique_ptr<Transform> t;
  if (rect) {
    auto r = std::make_unique<RectTransform>();
    rect_ = r.get();
    t = std::move(r);
  } else {
    t = std::make_unique<Transform>();
  }
  transform_ = t.get();
  // The transform doesn't go through Attach, so it is wired up by hand. With awoken_ set,
  // RefreshActive passes over its Awake.
  t->gameObject_ = this;
  t->awoken_ = true;
  t->started_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components; their tokens die with them.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::AttachBuilt(std::unique_ptr<GameObject> obj, GameObject* parent) {
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    parent->IndexChild(raw);
    // Linked and indexed first, so the hooks fired here already see the object in its place.
    raw->RefreshActive(parent->activeInHierarchy_);
  } else {
    raw->parent_ = nullptr;
    World::Current().AddRoot(std::move(obj));
    raw->RefreshActive(true);
  }
  return raw;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent, bool rect) {
  return AttachBuilt(std::unique_ptr<GameObject>(new GameObject(name, rect)), parent);
}

RectTransform* GameObject::rectTransform() const { return rect_; }

void GameObject::SetName(const std::string& name) {
  // UnindexChild looks up the current name, so the entry has to go before the name changes.
  if (parent_) parent_->UnindexChild(this);
  name_ = name;
  if (parent_) parent_->IndexChild(this);
}

void GameObject::IndexChild(GameObject* child) { childrenByName_.emplace(child->name_, child); }

void GameObject::UnindexChild(GameObject* child) {
  auto range = childrenByName_.equal_range(child->name_);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == child) {
      childrenByName_.erase(it);
      return;
    }
  }
}

GameObject* GameObject::ChildByName(std::string_view name, bool activeOnly) const {
  auto range = childrenByName_.equal_range(std::string(name));
  GameObject* best = nullptr;
  int bestIndex = 0;
  for (auto it = range.first; it != range.second; ++it) {
    GameObject* c = it->second;
    if (activeOnly && !c->activeSelf_) continue;
    if (!best) {
      best = c;
      // -1 means not worked out yet: GetSiblingIndex scans the siblings, and a single match needs
      // no index. If the matches come as siblings 3 and 1, bestIndex becomes 3 and then 1 wins.
      bestIndex = -1;
      continue;
    }
    // Several children share the name: the first in sibling order wins.
    if (bestIndex < 0) bestIndex = best->GetSiblingIndex();
    int idx = c->GetSiblingIndex();
    if (idx < bestIndex) {
      best = c;
      bestIndex = idx;
    }
  }
  return best;
}

// Drops empty parts, so "/A//B/" gives A and B. The views point into path, which must outlive
// them.
static std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The first part names a root, and an inactive object isn't returned. Each level settles on one
// match without going back: if the first active B under A has no C, "A/B/C" gives null even when a
// second B has one.
GameObject* GameObject::Find(const std::string& path) {
  auto parts = SplitPath(path);
  if (parts.empty() || !World::Exists()) return nullptr;
  GameObject* cur = World::Current().FindRoot(parts[0], true);
  for (size_t i = 1; cur && i < parts.size(); ++i) cur = cur->ChildByName(parts[i], true);
  return cur && cur->activeInHierarchy_ ? cur : nullptr;
}

// Inactive children count too. An empty path gives this object itself, and ".." above a root gives
// null.
GameObject* GameObject::FindChild(std::string_view path) const {
  auto parts = SplitPath(path);
  const GameObject* cur = this;
  for (auto part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
    } else {
      cur = cur->ChildByName(part, false);
    }
    if (!cur) return nullptr;
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index].get();
}

int GameObject::GetSiblingIndex() const {
  if (parent_) {
    auto& v = parent_->children_;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  auto& roots = World::Current().roots();
  for (size_t i = 0; i < roots.size(); ++i)
    if (roots[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;  // the order of scene roots carries no meaning here
  auto& v = parent_->children_;
  int cur = GetSiblingIndex();
  // The index is the final place: moving A to 2 in A, B, C, D leaves B, C, D after the erase and
  // B, C, A, D after the insert.
  index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
  if (cur == index) return;
  auto self = std::move(v[cur]);
  v.erase(v.begin() + cur);
  v.insert(v.begin() + index, std::move(self));
}

GameObject* GameObject::root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

// Only the root's flag counts, which is where DontDestroyOnLoad sets it.
bool GameObject::IsPersistent() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->persistent_;
}

std::string GameObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) {
      Log::Error("SetParent: an object cannot be placed under itself: " + Path());
      return;
    }
  // Read before the detach, while the old parents still take part in the world values.
  Vec3 worldPos = transform_->position();
  float worldRot = transform_->rotationZ();
  Vec3 worldScale = transform_->lossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& v = parent_->children_;
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == this) {
        self = std::move(*it);
        v.erase(it);
        break;
      }
    parent_->UnindexChild(this);
  } else {
    self = World::Current().TakeRoot(this);
  }
  if (!self) return;
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    newParent->IndexChild(this);
  } else {
    persistent_ = false;
    World::Current().AddRoot(std::move(self));
  }
  if (worldPositionStays) {
    Transform* pt = transform_->parent();
    float prot = pt ? pt->rotationZ() : 0;
    Vec3 ps = pt ? pt->lossyScale() : Vec3::One();
    // Takes the new parent's share out of the world values: 90 degrees under a parent at 30 become
    // 60, and scale 2 under 4 becomes 0.5. A parent scale of zero can't be divided by, so the
    // world scale is used as it is.
    transform_->SetLocalRotationZ(worldRot - prot);
    transform_->SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    transform_->SetPosition(worldPos);
  }
  RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

// Under an inactive parent this changes no effective state; activeSelf_ is kept and counts once
// the parent is switched on.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyPending_;
  World& w = World::Current();
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // A hook may attach components. Attach handles those itself, as activeInHierarchy_ is already
    // set, so the loop stops at the old count.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (now) {
        if (!c->awoken_) {
          c->awoken_ = true;
          Guard("Awake", c, [c] { c->Awake(); });
        }
        if (!activeInHierarchy_) return;  // Awake switched the object off again
        if (c->enabled_ && !c->live_ && !c->destroyed_) {
          // Set before the hook, so a SetEnabled(false) inside OnEnable finds the component live
          // and delivers OnDisable.
          c->live_ = true;
          w.ComponentLive(c);
          Guard("OnEnable", c, [c] { c->OnEnable(); });
        }
      } else {
        w.StopRoutines(c);
        if (c->live_) {
          c->live_ = false;
          w.ComponentDead(c);
          Guard("OnDisable", c, [c] { c->OnDisable(); });
        }
      }
      if (activeInHierarchy_ != now) return;  // a hook changed the state; that change rules
    }
  }
  // Hooks may add, move or remove children during the walk, so it goes over a copy and skips a
  // child that is gone or has another parent. It runs even when this object's own state stayed the
  // same; each child compares for itself.
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (GameObject* ch = k.get(); ch && ch->parent_ == this) ch->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  World& w = World::Current();
  w.ComponentCreated(raw);
  // On an inactive object no hook runs yet: awoken_ stays false, and RefreshActive calls Awake
  // later.
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    Guard("Awake", raw, [raw] { raw->Awake(); });
    // Checked again, since Awake may have switched the object or the component off, or made it
    // live already.
    if (activeInHierarchy_ && raw->enabled_ && !raw->live_ && !raw->destroyed_) {
      raw->live_ = true;
      w.ComponentLive(raw);
      Guard("OnEnable", raw, [raw] { raw->OnEnable(); });
    }
  }
}

void GameObject::Destroy(Object* target) {
  if (!target || !World::Exists()) return;
  World::Current().MarkDestroy(target);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (obj) obj->root()->persistent_ = true;
}

// --- Component ---

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
RectTransform* Component::rectTransform() const { return gameObject_ ? gameObject_->rectTransform() : nullptr; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // While the object is inactive only the flag changes; RefreshActive reads it when the object is
  // switched on.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  World& w = World::Current();
  if (e && !live_) {
    live_ = true;
    w.ComponentLive(this);
    Guard("OnEnable", this, [this] { OnEnable(); });
  } else if (!e && live_) {
    live_ = false;
    w.ComponentDead(this);
    Guard("OnDisable", this, [this] { OnDisable(); });
  }
}

void Component::StartCoroutine(Routine routine) {
  // The object has to be active, but enabled_ isn't checked here.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("StartCoroutine on an inactive object is ignored: " +
                 (gameObject_ ? gameObject_->Path() : std::string("?")));
    return;
  }
  World::Current().StartRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() { World::Current().StopRoutines(this); }

}  // namespace engine
