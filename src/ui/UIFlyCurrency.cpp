/*
 * Flies a coin to its target. Start draws a random delay, Update counts it down and calls FlyTo
 * once, and the end of the tween destroys the coin. SetFlyTarget has to come before the delay runs
 * out.
 */
#include "ui/UIFlyCurrency.h"

#include "core/MusicAndSoundManager.h"
#include "engine/anim/TransformTweens.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(UIFlyCurrency, engine::Component) {}

// The draw is 1 to 9, so a 9 waits 0.45 s. It must not be zero: Update takes that as already
// flown.
void UIFlyCurrency::Start() { delay = 0.05f * static_cast<float>(engine::Random::Range(1, 10)); }

void UIFlyCurrency::Update() {
  if (delay <= 0) return;
  delay -= engine::Time::deltaTime();
  if (delay <= 0) FlyTo();
}

void UIFlyCurrency::SetFlyTarget(engine::GameObject* target, CurrencyEnum em, int cnt) {
  flyTarget = engine::Ref<engine::GameObject>(target);
  _enum = em;
  _cnt = cnt;
}

void UIFlyCurrency::FiyInitPos(engine::Vec3 pos) {
  engine::tween::Move(transform(), pos, 0.3f).SetEase(engine::Ease::InOutCubic);
}

void UIFlyCurrency::FlyTo() {
  using namespace engine;
  if (!flyTarget.IsLive()) return;
  Ref<GameObject> target = flyTarget;
  Ref<GameObject> coin(gameObject());
  // The target's position is read once, so a target that moves during the flight is not followed.
  tween::Move(transform(), target->transform()->position(), 0.7f)
      .SetEase(Ease::InOutCubic)
      .OnComplete([target, coin] {
        if (MusicAndSoundManager* sound = MusicAndSoundManager::Instance()) sound->PlaySound(kSound, 1);
        if (target.IsLive()) {
          Sequence bounce = tween::NewSequence();
          bounce.Append(tween::Scale(target->transform(), 1.2f, 0.1f));
          bounce.Append(tween::Scale(target->transform(), 1.0f, 0.1f));
        }
        if (coin.IsLive()) GameObject::Destroy(coin.get());
      });
}
