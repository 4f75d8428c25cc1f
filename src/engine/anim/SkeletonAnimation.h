#pragma once
// Skeleton components: SkeletonAnimation for scene objects, SkeletonGraphic for elements of
// the UI. Both play clips of their skeleton data on an animation state; the clock is scaled
// frame time times `timeScale` (times the state's and the entry's own), so a global time
// scale of 0 freezes them. They step only while enabled and active.
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class SkeletonAnimation : public Component, public IAnimated {
 public:
  std::shared_ptr<SkeletonData> skeletonDataAsset;
  std::string initialSkinName;    // set when the skeleton is made, if not empty
  std::string startingAnimation;  // set on track 0 when the skeleton is made, if not empty
  bool startingLoop = false;
  float timeScale = 1;

  // Null until the component has skeleton data: a template's data is used when the
  // component wakes; code that adds the component sets the data and calls Initialize(true).
  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* animationState() const { return state_.get(); }
  SkeletonData* skeletonData() const { return skeletonDataAsset.get(); }
  bool valid() const { return state_ != nullptr; }
  // Makes the skeleton and its state from `skeletonDataAsset`; again with `overwrite`.
  void Initialize(bool overwrite = false);

  void Awake() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override;
  void AnimationStep(float dt, float udt) override;

 private:
  std::shared_ptr<Skeleton> skeleton_;
  std::shared_ptr<AnimationState> state_;
};

class SkeletonGraphic : public SkeletonAnimation {
 public:
  Color color = Color::White();  // the element's colour, over the skeleton's tint
};

}  // namespace engine
