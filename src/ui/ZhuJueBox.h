#pragma once
// The hero figure holding the worn weapon, under the child "SpineRoot"; it follows
// SwitchWeapon. A red weapon adds its effect beside the figure's weapon.
//
// A switch destroys the whole figure placed last, not only the object that carries its
// skeletal graphic, which for some figures is a child. Figure and effect loads are numbered: an arrival that a later switch has overtaken is
// destroyed, so the box holds at most one figure and one effect however fast the switches come.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"

class ZhuJueBox : public engine::Component {
 public:
  static constexpr const char* kEffect = "Effect/ShenQiEffect";

  engine::Ref<engine::SkeletonGraphic> zhuJueSpine;
  engine::Ref<engine::GameObject> shenqiEff;

  void Start() override;
  void OnDestroy() override;
  void OnSwitchWeapon(const std::string&, const std::string&, const std::string&) { SwitchWeapon(); }

  void SwitchWeapon();
  void ResetZhuJueSpine(int equipId);
  void RefreshEffect();

 private:
  engine::GameObject* EffectHolder() const;

  // The figure placed last, whole: its skeletal graphic may sit on a child of it.
  engine::Ref<engine::GameObject> figure_;
  bool listening_ = false;
  int figureLoad_ = 0;
  int effectLoad_ = 0;
};
