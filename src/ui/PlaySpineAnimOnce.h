#pragma once
// Plays a clip of its skeleton graphic once; PlayOnce also ends the object when a clip completes.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SkeletonGraphic;
}

class PlaySpineAnimOnce : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> skeleton;
  int complete = 0;  // id of the completion handler PlayOnce added, 0 for none

  void Play(const std::string& animName);
  void PlayOnce(const std::string& animName);
  void OnDestroy() override;
};
