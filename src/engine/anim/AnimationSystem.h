#pragma once
// Steps the animated components (frame animations, skeletons, particle effects) of one world
// in its animation phase, after the tweens. A component joins while it is enabled.
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/scene/Component.h"

namespace engine {

class TweenManager;
class World;

class IAnimated {
 public:
  virtual ~IAnimated() = default;
  // `dt` scaled, `udt` unscaled frame time in seconds.
  virtual void AnimationStep(float dt, float udt) = 0;
};

class AnimationSystem : public CurrentInstance<AnimationSystem> {
 public:
  // Steps after `tweens` in `world`'s animation phase.
  AnimationSystem(World& world, TweenManager& tweens);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // `c` must also be the IAnimated `a` (one object); calls are idempotent.
  void Join(Component* c, IAnimated* a);
  void Leave(Component* c);
  void Step();

 private:
  struct Member {
    Ref<Component> ref;
    IAnimated* animated;
  };
  std::vector<Member> members_;
  World& world_;
  int systemId_ = 0;
};

}  // namespace engine
