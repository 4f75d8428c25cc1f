/*
 * Registers the small lifetime components and holds the bodies that do work: a countdown that
 * destroys its object, and two OnDestroy handlers that report the object's end.
 */
#include "ui/DelayDelete.h"

#include <stdexcept>

#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(DelayDelete, engine::Component) {
  type.Field("delayTime", &DelayDelete::delayTime);
  type.Method("StartDelete", &DelayDelete::StartDelete);
}
REGISTER_COMPONENT(ReleaseUIPanel, engine::Component) { type.Field("releaseName", &ReleaseUIPanel::releaseName); }
REGISTER_COMPONENT(ClosePanelCall, engine::Component) {}
REGISTER_COMPONENT(UIPureEventBlocker, engine::Component) {}
REGISTER_COMPONENT(Empty4Raycast, engine::MaskableGraphic) {}
REGISTER_COMPONENT(SafeArea, engine::Component) {}

void DelayDelete::Update() {
  // The field is itself the countdown, so disabling pauses it and enabling goes on with the rest.
  delayTime -= engine::Time::deltaTime();
  if (delayTime <= 0) engine::GameObject::Destroy(gameObject());
}

void ReleaseUIPanel::OnDestroy() { PlatformMgr::Instance().ReleaseUIPanelFromName(releaseName); }

void ClosePanelCall::OnDestroy() {
  if (!Call) throw std::logic_error("ClosePanelCall on " + gameObject()->name() + " has no action");
  // Moved out and cleared before the call, so the action runs once even if it reaches this
  // component again.
  auto call = std::move(Call);
  Call = nullptr;
  call();
}
