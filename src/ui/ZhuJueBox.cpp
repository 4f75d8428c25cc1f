/*
 * Keeps a skeletal figure in step with the weapon the player wears, and an effect in step with
 * whether that weapon is red. SwitchWeapon clears the old figure and asks for the new one; when it
 * arrives, the load callback dresses it and calls RefreshEffect, which tints, requests or hides
 * the effect. Both loads finish through callbacks, so each callback first checks that the box
 * still lives and that its number is the latest. Worn equipment is read from the player's data at
 * each step and not stored here.
 */
#include "ui/ZhuJueBox.h"

#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/WeaponHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "engine/anim/AnimationState.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(ZhuJueBox, engine::Component) {
  type.Method("SwitchWeapon", &ZhuJueBox::SwitchWeapon);
  type.Method("RefreshEffect", &ZhuJueBox::RefreshEffect);
}

namespace {
Equipment& Worn() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
constexpr float kEffectTurn = -90.0f;  // degrees about the view axis
}  // namespace

void ZhuJueBox::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::SwitchWeapon, this, &ZhuJueBox::OnSwitchWeapon);
  listening_ = true;
  SwitchWeapon();
}

// The listener is removed only if Start added it; the box may be destroyed before it ever started.
void ZhuJueBox::OnDestroy() {
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::SwitchWeapon, this, &ZhuJueBox::OnSwitchWeapon);
  listening_ = false;
}

void ZhuJueBox::SwitchWeapon() {
  if (zhuJueSpine.IsLive()) engine::GameObject::Destroy(zhuJueSpine->gameObject());
  if (figure_.IsLive()) {
    // An effect held inside the figure goes with it.
    if (shenqiEff.IsLive() && shenqiEff->transform()->IsChildOf(figure_->transform())) shenqiEff = {};
    engine::GameObject::Destroy(figure_.get());
  }
  // Cleared at once, so that nothing uses the old figure while the new one is loading.
  zhuJueSpine = {};
  figure_ = {};
  ResetZhuJueSpine(Worn().GetEquipWeaponEquipId());
}

void ZhuJueBox::ResetZhuJueSpine(int equipId) {
  engine::Transform* root = transform()->Find("SpineRoot");
  if (!root) {
    engine::Log::Error("ZhuJueBox on " + gameObject()->Path() + " has no child SpineRoot");
    return;
  }
  const WeaponHelper& weapons = HelperMgr::Get<WeaponHelper>();
  const std::string path = weapons.GetSpinePath(equipId);
  const std::string skin = weapons.GetSpineSkinName(equipId);
  // Two switches in quick succession take numbers 1 and 2. When figure 1 arrives the counter
  // stands at 2, so it is destroyed, and figure 2 is kept whichever comes first.
  const int load = ++figureLoad_;
  engine::Ref<ZhuJueBox> self(this);
  GlobalFunc::LoadTemplate(path, root->gameObject(), [self, load, skin](engine::GameObject* figure) {
    if (!self.IsLive() || load != self->figureLoad_) {
      engine::GameObject::Destroy(figure);
      return;
    }
    self->figure_ = engine::Ref<engine::GameObject>(figure);
    figure->transform()->SetLocalPosition({0, 0, 0});
    figure->transform()->SetLocalScale({1, 1, 1});
    auto* spine = figure->GetComponentInChildren<engine::SkeletonGraphic>(true);
    self->zhuJueSpine = engine::Ref<engine::SkeletonGraphic>(spine);
    if (spine && spine->valid()) {
      // A new skin shows fully only once the slots are back in their setup pose; applying the
      // animation state then restores what the animation sets on them. The idle loop starts after
      // that on track 0.
      spine->skeleton()->SetSkin(skin);
      spine->skeleton()->SetSlotsToSetupPose();
      spine->animationState()->Apply(*spine->skeleton());
      spine->animationState()->SetAnimation(0, "daiji", true);
    }
    if (engine::Transform* weapon = figure->transform()->Find("weapon")) weapon->gameObject()->SetActive(true);
    // Comes last because EffectHolder starts from zhuJueSpine, which has only now been set.
    self->RefreshEffect();
  });
}

// The weapon is looked for beside the object that carries the graphic, not below it. If that
// object is a direct child of the figure, the effect lands inside the figure and goes with it; if
// it is the figure itself, the search starts at SpineRoot.
engine::GameObject* ZhuJueBox::EffectHolder() const {
  if (!zhuJueSpine.IsLive()) return nullptr;
  engine::GameObject* carrier = zhuJueSpine->gameObject();
  if (!carrier->parent()) return nullptr;
  engine::Transform* holder = carrier->parent()->transform()->Find("weapon");
  return holder ? holder->gameObject() : nullptr;
}

void ZhuJueBox::RefreshEffect() {
  Equipment& worn = Worn();
  const bool red = worn.IsEquipRedWeapon();
  if (red) {
    const int itemId = HelperMgr::Get<EquipmentHelper>().GetItemId(worn.GetEquipWeaponEquipId());
    const engine::Color tint = GlobalFunc::GetEquipEffectColor(itemId);
    // A live effect is only tinted again, so going from one red weapon to another needs no load if
    // the effect outlived the switch.
    if (shenqiEff.IsLive()) {
      if (auto* g = shenqiEff->GetComponentInChildren<engine::SkeletonGraphic>(true)) g->SetColor(tint);
    } else if (engine::GameObject* holder = EffectHolder()) {
      const int load = ++effectLoad_;
      engine::Ref<ZhuJueBox> self(this);
      GlobalFunc::LoadTemplate(kEffect, holder, [self, load](engine::GameObject* fx) {
        // The box is tested first, since the other two conditions read its fields. The last one
        // refuses a second effect when one is already in place.
        if (!self.IsLive() || load != self->effectLoad_ || self->shenqiEff.IsLive()) {
          engine::GameObject::Destroy(fx);
          return;
        }
        self->shenqiEff = engine::Ref<engine::GameObject>(fx);
        fx->transform()->SetLocalPosition({17, 0, 0});
        fx->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
        fx->transform()->SetLocalRotationZ(kEffectTurn);
        // The weapon may have changed while the effect was on its way.
        Equipment& now = Worn();
        const bool stillRed = now.IsEquipRedWeapon();
        if (stillRed)
          if (auto* g = fx->GetComponentInChildren<engine::SkeletonGraphic>(true))
            g->SetColor(GlobalFunc::GetEquipEffectColor(
                HelperMgr::Get<EquipmentHelper>().GetItemId(now.GetEquipWeaponEquipId())));
        fx->SetActive(stillRed);
      });
    }
  }
  // For a weapon that is not red, the effect is hidden and kept for the next red one.
  if (shenqiEff.IsLive()) shenqiEff->SetActive(red);
}
