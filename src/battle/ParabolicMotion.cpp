/*
 * Moves an object along a thrown path by changing its position each frame, while the fade tween
 * decides when the flight is over. Initialize draws the launch speed and starts the fade, whose
 * completion stops the motion and returns the object to the pool. The fade leaves alpha at 0, so a
 * reused object needs ResetInit before Initialize to be visible.
 */
#include "battle/ParabolicMotion.h"

#include "core/EntityPoolMgr.h"
#include "engine/anim/UiTweens.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

void ParabolicMotion::ResetInit() {
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 1;
  isStart = false;
  velocity = {0, 0, 0};
}

void ParabolicMotion::Initialize() {
  velocity = {engine::Random::Range(2.0f, 5.0f), engine::Random::Range(upsp_downLimit, upsp_upLimit), 0};
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    engine::Ref<ParabolicMotion> self(this);
    // Delay and fade add up to lifeTime: at 1.5 s the number is opaque for 0.3 s and then fades
    // for 1.2 s.
    engine::tween::Fade(group, 0, 0.8f * lifeTime).SetDelay(0.2f * lifeTime).OnComplete([self] {
      ParabolicMotion* m = self.get();
      if (!m) return;
      m->isStart = false;
      m->velocity = {0, 0, 0};
      if (EntityPoolMgr* pool = EntityPoolMgr::Instance.get()) pool->Push("damageNumber", m->gameObject());
      else m->gameObject()->SetActive(false);
    });
  }
  isStart = true;
}

void ParabolicMotion::Update() {
  if (!isStart) return;
  float dt = engine::Time::deltaTime();
  velocity.y -= gravity * dt;
  engine::Transform* t = transform();
  engine::Vec3 p = t->position();
  t->SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z + velocity.z * dt});
}

REGISTER_COMPONENT(ParabolicMotion, engine::Component) {
  type.Field("velocity", &ParabolicMotion::velocity);
  type.Field("gravity", &ParabolicMotion::gravity);
  type.Field("upsp_downLimit", &ParabolicMotion::upsp_downLimit);
  type.Field("upsp_upLimit", &ParabolicMotion::upsp_upLimit);
  type.Field("lifeTime", &ParabolicMotion::lifeTime);
}
