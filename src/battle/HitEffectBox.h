#pragma once
// A one-shot hit effect: plays one clip of its skeleton and parks itself in the pool named
// after the effect when the clip completes.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class SkeletonGraphic;
}

class HitEffectBox : public engine::Component {
 public:
  engine::SkeletonGraphic* spine = nullptr;  // the first skeleton among the children

  // Plays `animName` once; "HitEffect" blends from its last clip in 0.1 s, others switch
  // at once.
  void Init(const std::string& animName, const std::string& effectName);
};
