#pragma once
// The hero figure holding the worn weapon, under the child "SpineRoot"; it follows
// SwitchWeapon. A red weapon adds its effect beside the figure's weapon.
//
// Figure and effect loads are numbered: an arrival that a later switch has overtaken is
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

  bool listening_ = false;
  int figureLoad_ = 0;
  int effectLoad_ = 0;
};
