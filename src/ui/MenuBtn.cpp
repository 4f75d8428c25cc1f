/*
 * Opens a panel from a button press, directly or behind a transition effect. EnterBtn asks the
 * gate and then calls RunBtn, which skips the gate when called on its own. With the transition,
 * control passes through callbacks: animation "1" ends in OnStartGC, which opens the panel, and
 * OnGCFinish plays "2" and then destroys the effect. secondTrans carries the skeleton between
 * these steps.
 */
#include "ui/MenuBtn.h"

#include "core/GCMgr.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/anim/TransformTweens.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "ui/SystemCheckAddin.h"

REGISTER_COMPONENT(MenuBtn, engine::Component) {
  type.Field("pannelName", &MenuBtn::pannelName);
  type.Field("isBlur", &MenuBtn::isBlur);
  type.Field("isShowSecondSpine", &MenuBtn::isShowSecondSpine);
  type.Method("EnterBtn", &MenuBtn::EnterBtn);
  type.Method("RunBtn", &MenuBtn::RunBtn);
}

namespace {
UIOpenPanelMgr* PanelManager(const std::string& panel) {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) engine::Log::Error("MenuBtn: no panel manager to open " + panel);
  return mgr;
}
}  // namespace

void MenuBtn::EnterBtn() {
  if (pannelName.empty()) return;
  // Every state but open refuses; only the locked state (1) has a text to toast.
  if (auto* gate = gameObject()->GetComponent<SystemCheckAddin>(); gate && gate->IsCheckOpen() != 2) {
    gate->ShowNoOpen();
    return;
  }
  RunBtn();
}

void MenuBtn::RunBtn() {
  // The bounce returns to the scale saved in Awake, so repeated presses do not add up. Only its x
  // is used, for a uniform scale.
  transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
  engine::tween::Scale(transform(), originScale.x, 0.2f).SetEase(engine::Ease::InOutCubic);
  if (isShowSecondSpine) {
    engine::Ref<MenuBtn> self(this);
    GlobalFunc::ShowEffice(kTransitionEffect, {0, 0, 0}, [self](engine::GameObject* effect) {
      auto* spine = effect->GetComponentInChildren<engine::SkeletonGraphic>(true);
      if (!spine || !spine->animationState()) {
        engine::Log::Error(std::string("MenuBtn: the effect ") + kTransitionEffect + " has no skeleton to play");
        engine::GameObject::Destroy(effect);
        return;
      }
      // Without the button nothing would play "2" and remove the effect, so it is destroyed here.
      if (!self.IsLive()) {
        engine::GameObject::Destroy(effect);
        return;
      }
      // Stored before the animation starts, because OnGCFinish finds the skeleton only through
      // this field.
      self->secondTrans = engine::Ref<engine::SkeletonGraphic>(spine);
      engine::TrackEntryPtr entry = spine->animationState()->SetAnimation(0, "1", false);
      entry->Complete.Add([self](engine::TrackEntry&) {
        if (self.IsLive()) self->OnStartGC();
      });
    });
    return;
  }
  UIOpenPanelMgr* mgr = PanelManager(pannelName);
  if (!mgr) return;
  if (isBlur) mgr->OpenPanel(pannelName, nullptr);
  else mgr->NoBlurOpenPanelCall(pannelName, nullptr);
}

void MenuBtn::OnStartGC() {
  engine::Ref<MenuBtn> self(this);
  auto finish = [self] {
    if (self.IsLive()) self->OnGCFinish();
  };
  // Without a GCMgr the finish step runs at once, so the transition still ends; "2" then starts
  // before the panel is opened below.
  if (GCMgr* gc = GCMgr::Instance()) gc->DelayStartGC(finish);
  else finish();
  // The transition covers the screen, so the panel always opens on the blurred backdrop.
  if (UIOpenPanelMgr* mgr = PanelManager(pannelName)) mgr->OpenPanel(pannelName, nullptr);
}

void MenuBtn::OnGCFinish() {
  engine::SkeletonGraphic* spine = secondTrans.get();
  if (!spine || !spine->animationState()) return;
  engine::TrackEntryPtr entry = spine->animationState()->SetAnimation(0, "2", false);
  // A mix of 0 cuts straight to "2" with no blend from "1".
  entry->SetMixDuration(0);
  // The skeleton's parent is taken as the whole effect, or its own object when it has none.
  engine::Ref<engine::GameObject> effect(spine->transform()->parent() ? spine->transform()->parent()->gameObject()
                                                                       : spine->gameObject());
  entry->Complete.Add([effect](engine::TrackEntry&) {
    if (effect.IsLive()) engine::GameObject::Destroy(effect.get());
  });
}
