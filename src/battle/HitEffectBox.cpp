/*
 * Plays one clip on a child skeleton and, when it completes, hands the whole object to the entity
 * pool, or only deactivates it when no pool manager exists. The skeleton found is kept for later
 * calls.
 */
#include "battle/HitEffectBox.h"

#include "core/EntityPoolMgr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"

void HitEffectBox::Init(const std::string& animName, const std::string& effectName) {
  if (!spine) spine = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
  if (!spine || !spine->animationState()) {
    engine::Log::Warning("HitEffectBox at " + gameObject()->Path() + " has no skeleton to play");
    return;
  }
  engine::AnimationState* state = spine->animationState();
  state->Data().defaultMix = effectName == "HitEffect" ? 0.1f : 0.0f;
  engine::TrackEntryPtr entry = state->SetAnimation(0, animName, false);
  engine::Ref<engine::GameObject> self(gameObject());
  // The object can be destroyed before its clip ends, so the handler holds a checked reference
  // instead of a bare pointer.
  entry->Complete.Add([self, effectName](engine::TrackEntry&) {
    if (!self.IsLive()) return;
    if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get()) pools->Push(effectName, self.get());
    else self->SetActive(false);
  });
}

REGISTER_COMPONENT(HitEffectBox, engine::Component) { type.Field("spine", &HitEffectBox::spine); }
