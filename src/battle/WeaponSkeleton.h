#pragma once
// A weapon skeleton just loaded for the hero or a duel fighter: its skin, the set-up pose and
// the mixes of the three-stroke attack (no blend into the next stroke, a short one back).
#include <string>

#include "engine/anim/SkeletonAnimation.h"

// A skin the skeleton lacks is logged as `who` + " skin ..." and the default skin stays.
void DressWeaponSkeleton(engine::SkeletonGraphic& sk, const std::string& skin, const std::string& path,
                         const std::string& who);
