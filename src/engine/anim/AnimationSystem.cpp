#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/scene/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world, TweenManager&) : world_(world) {
  // Made after the tweens, so it steps after them: an animation of the same frame sees the
  // values they set.
  systemId_ = world_.AddSystem(FramePhase::Animation, [this] { Step(); });
}

AnimationSystem::~AnimationSystem() { world_.RemoveSystem(systemId_); }

void AnimationSystem::Join(Component* c, IAnimated* a) {
  for (auto& m : members_)
    if (m.ref.get() == c) return;
  members_.push_back({Ref<Component>(c), a});
}

void AnimationSystem::Leave(Component* c) {
  for (auto& m : members_)
    if (m.ref.get() == c) m.ref.reset();
}

void AnimationSystem::Step() {
  World& w = world_;
  const float dt = w.deltaTime();
  const float udt = w.unscaledDeltaTime();
  // Members that join during the step move from the next frame on.
  const size_t n = members_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = members_[i].ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    IAnimated* a = members_[i].animated;
    Guard("animation", c, [a, dt, udt] { a->AnimationStep(dt, udt); });
  }
  std::erase_if(members_, [](const Member& m) { return !m.ref; });
}

}  // namespace engine
