/*
 * Flies the icon of an unlocked feature to its gate and then opens the feature. CloneImage comes
 * first: it stores the type by which MoveTo finds the gate and puts a copy of the icon under
 * FlyIcon. MoveTo waits, flies, and ends in the shared landed step, which also serves when nothing
 * can fly.
 */
#include "ui/UIFlySystemIcon.h"

#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "ui/SystemCheckAddin.h"

REGISTER_COMPONENT(UIFlySystemIcon, engine::Component) { type.Field("FlyIcon", &UIFlySystemIcon::FlyIcon); }

using engine::GameObject;
using engine::Ref;

namespace {
SystemOpen& Module() { return PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen); }
}  // namespace

void UIFlySystemIcon::CloneImage(ESystemType SystemType, engine::Image* cloneObj) {
  // Stored before the null check, so MoveTo knows the type even when no picture is copied.
  _curSystemType = SystemType;
  if (!FlyIcon || !cloneObj) return;
  if (GameObject* copy = engine::Instantiate(cloneObj->gameObject(), FlyIcon.get()))
    copy->transform()->SetLocalPosition({0, 0, 0});
}

void UIFlySystemIcon::MoveTo(std::function<void()> finishCall) {
  const ESystemType type = _curSystemType;
  Ref<GameObject> gate(Module().GetIconObj(type));
  // Without a gate there is nowhere to fly, so the finish call runs at once and the opener is not
  // left waiting.
  if (!gate) {
    if (finishCall) finishCall();
    GameObject::Destroy(gameObject());
    return;
  }
  Ref<SystemCheckAddin> check(gate->GetComponent<SystemCheckAddin>());
  Ref<UIFlySystemIcon> self(this);
  // Only the last step needs the panel; the others work on captured copies. Either path lands
  // after 0.6 + 1.0 = 1.6 s.
  auto landed = [self, finishCall, check, type] {
    if (finishCall) finishCall();
    if (check) check->OpenIcon();
    Module().RemoveObj(type);
    if (self) GameObject::Destroy(self->gameObject());
  };
  auto seq = engine::tween::NewSequence().SetTarget(this);
  seq.AppendInterval(kPauseSeconds);
  seq.AppendCallback([self, gate, check, landed] {
    if (!self) return;
    GameObject* holder = self->FlyIcon.get();
    if (!holder || !gate) {
      // Nothing to fly: the feature still opens once the flight would have landed.
      auto wait = engine::tween::NewSequence().SetTarget(self.get());
      wait.AppendInterval(kFlightSeconds);
      wait.AppendCallback(landed);
      return;
    }
    if (auto* copy = holder->GetComponentInChildren<engine::Image>(true))
      engine::tween::Scale(copy->transform(), gate->transform()->localScale().x, kFlightSeconds)
          .SetEase(engine::Ease::InOutCubic);
    // The gate may name another object as the landing place; the final size still comes from the
    // gate.
    GameObject* to = check && check->FlyToIcon ? check->FlyToIcon.get() : gate.get();
    engine::tween::Move(holder->transform(), to->transform()->position(), kFlightSeconds, false)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete(landed);
  });
}
