/*
 * The order matters: the skin goes on first, so that resetting the slots and applying the current
 * animation build the pose from its attachments.
 */
#include "battle/WeaponSkeleton.h"

#include <exception>

#include "engine/platform/Log.h"

void DressWeaponSkeleton(engine::SkeletonGraphic& sk, const std::string& skin, const std::string& path,
                         const std::string& who) {
  try {
    sk.skeleton()->SetSkin(skin);
  } catch (const std::exception& e) {
    engine::Log::Warning(who + " skin \"" + skin + "\" of \"" + path + "\": " + e.what());
  }
  sk.skeleton()->SetSlotsToSetupPose();
  sk.animationState()->Apply(*sk.skeleton());
  engine::AnimationStateData& mix = sk.animationState()->Data();
  // Applies to pairs of animations without a mix of their own.
  mix.defaultMix = 0.1f;
  mix.SetMix("skill1", "skill2", 0);
  mix.SetMix("skill2", "skill3", 0);
  mix.SetMix("skill3", "skill1", 0.1f);
}
