/*
 * Waits a moment, then moves the coin to its target while a second tween sequence scales it up and
 * away. Start arms the delay, Update counts it down and calls FlyTo once, and the end of the scale
 * sequence does the cleanup. SetFlyTarget has to be called before the delay runs out.
 */
#include "ui/FlyCurrencyToPos.h"

#include "core/EventManager.h"
#include "engine/anim/TransformTweens.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(FlyCurrencyToPos, engine::Component) {}

void FlyCurrencyToPos::Start() {
  transform()->SetLocalScale({0, 0, 0});
  delay = 0.01f;
}

void FlyCurrencyToPos::Update() {
  if (delay <= 0) return;
  delay -= engine::Time::deltaTime();
  if (delay <= 0) FlyTo();
}

void FlyCurrencyToPos::SetFlyTarget(engine::GameObject* target, CurrencyEnum em) {
  flyTarget = engine::Ref<engine::GameObject>(target);
  _enum = em;
}

void FlyCurrencyToPos::FlyTo() {
  using namespace engine;
  // The delay is already spent here, so a missing target is not retried.
  if (!flyTarget.IsLive()) return;
  Transform* self = transform();
  const Vec3 here = self->position();
  const float i = static_cast<float>(Random::Range(-5, 5));
  const float j = static_cast<float>(Random::Range(-5, 5));
  const Vec3 pop{here.x + 0.15f * i, here.y + 0.15f * j, here.z + 1};
  Ref<GameObject> target = flyTarget;
  // Read once: a target that moves later is not followed.
  const Vec3 end = target->transform()->position();

  Sequence move = tween::NewSequence();
  move.Append(tween::Move(self, pop, 0.2f).SetEase(Ease::InOutCubic));
  move.Append(tween::Move(self, end, 0.5f).SetEase(Ease::InOutCubic));

  // Runs beside the move: arrival at 0.2 + 0.5 = 0.7 s, shrinking from 0.8 s, completion at 1.0 s.
  Sequence scale = tween::NewSequence();
  scale.Append(tween::Scale(self, 0.8f, 0.8f).SetEase(Ease::InOutCubic));
  scale.Append(tween::Scale(self, 0.0f, 0.2f).SetEase(Ease::InOutCubic));
  Ref<GameObject> coin(gameObject());
  // Coin and target may be gone by now, so both are checked; the event is raised either way.
  scale.OnComplete([target, coin] {
    if (target.IsLive()) {
      Sequence bounce = tween::NewSequence();
      bounce.Append(tween::Scale(target->transform(), 1.2f, 0.1f).SetEase(Ease::InOutCubic));
      bounce.Append(tween::Scale(target->transform(), 1.0f, 0.2f).SetEase(Ease::InOutCubic));
    }
    if (coin.IsLive()) GameObject::Destroy(coin.get());
    EventManager::Instance().EventTrigger(CV_EventType::FlushFlowLight, "", "", "");
  });
}
