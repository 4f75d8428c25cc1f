/*
 * Starts clips on track 0 of the skeleton without looping. PlayOnce also adds a completion handler
 * and keeps its id in `complete`; the handler removes itself and destroys the object, and
 * OnDestroy removes it if no clip completed before.
 */
#include "ui/PlaySpineAnimOnce.h"

#include "engine/reflect/Fields.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(PlaySpineAnimOnce, engine::Component) {
  type.Field("skeleton", &PlaySpineAnimOnce::skeleton);
  type.Method("Play", &PlaySpineAnimOnce::Play);
  type.Method("PlayOnce", &PlaySpineAnimOnce::PlayOnce);
}

void PlaySpineAnimOnce::Play(const std::string& animName) {
  if (!skeleton || !skeleton->animationState()) return;
  skeleton->animationState()->SetAnimation(0, animName, false);
}

void PlaySpineAnimOnce::PlayOnce(const std::string& animName) {
  if (!skeleton || !skeleton->animationState()) return;
  engine::AnimationState* state = skeleton->animationState();
  // Asked again before the clip ended: still one handler, so the object ends once.
  if (complete == 0) {
    engine::Ref<engine::Component> self(this);
    complete = state->Complete.Add([self, state](engine::TrackEntry&) {
      auto* me = static_cast<PlaySpineAnimOnce*>(self.get());
      if (!me) return;
      // The id is cleared together with the handler, so the OnDestroy that follows does not remove
      // it again.
      state->Complete.Remove(me->complete);
      me->complete = 0;
      engine::GameObject::Destroy(me->gameObject());
    });
  }
  // A repeated call still switches to the new clip; only the handler is kept from the first call.
  state->SetAnimation(0, animName, false);
}

void PlaySpineAnimOnce::OnDestroy() {
  if (complete != 0 && skeleton && skeleton->animationState()) skeleton->animationState()->Complete.Remove(complete);
  complete = 0;
}
