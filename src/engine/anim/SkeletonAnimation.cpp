#include "engine/anim/SkeletonAnimation.h"

#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void SkeletonAnimation::Initialize(bool overwrite) {
  if (state_ && !overwrite) return;
  skeleton_.reset();
  state_.reset();
  if (!skeletonDataAsset) return;
  skeleton_ = std::make_shared<Skeleton>(skeletonDataAsset);
  state_ = std::make_shared<AnimationState>(skeletonDataAsset);
  std::string where = gameObject() ? gameObject()->Path() : std::string("?");
  if (!initialSkinName.empty()) {
    try {
      skeleton_->SetSkin(initialSkinName);
    } catch (const std::exception& e) {
      Log::Error("Skeleton at " + where + ": " + e.what());
    }
  }
  if (!startingAnimation.empty()) {
    try {
      state_->SetAnimation(0, startingAnimation, startingLoop);
    } catch (const std::exception& e) {
      Log::Error("Skeleton at " + where + ": " + e.what());
    }
  }
  state_->Apply(*skeleton_);
}

void SkeletonAnimation::OnEnable() { AnimationSystem::Current().Join(this, this); }

void SkeletonAnimation::OnDisable() {
  if (World::Exists())
    if (auto* sys = AnimationSystem::Find()) sys->Leave(this);
}

void SkeletonAnimation::AnimationStep(float dt, float) {
  // Copies: a handler may destroy this component's object or re-initialise it.
  std::shared_ptr<AnimationState> state = state_;
  std::shared_ptr<Skeleton> skeleton = skeleton_;
  if (!state) return;
  state->Update(dt * timeScale);
  state->Apply(*skeleton);
}

REGISTER_COMPONENT(SkeletonAnimation, Component) {
  type.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset);
  type.Field("initialSkinName", &SkeletonAnimation::initialSkinName);
  type.Field("startingAnimation", &SkeletonAnimation::startingAnimation);
  type.Field("startingLoop", &SkeletonAnimation::startingLoop);
  type.Field("timeScale", &SkeletonAnimation::timeScale);
}

REGISTER_COMPONENT(SkeletonGraphic, SkeletonAnimation) {
  type.Field("color", &SkeletonGraphic::color);
}

}  // namespace engine
