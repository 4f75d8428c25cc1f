#include "panels/recharge/UIYuanbaoBtn.h"

#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "panels/recharge/UIChongZhiPanel.h"

REGISTER_COMPONENT(UIYuanbaoBtn, engine::Component) { type.Method("ClickBtn", &UIYuanbaoBtn::ClickBtn); }

REGISTER_COMPONENT(UIPayTipsPanel, engine::Component) {
  type.Method("ClickGoto", &UIPayTipsPanel::ClickGoto);
  type.Method("Close", &UIPayTipsPanel::Close);
}

void UIYuanbaoBtn::ClickBtn() {
  transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
  engine::tween::Scale(transform(), originScale, 0.2f).SetEase(engine::Ease::InOutCubic).SetTarget(gameObject());
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  // Set in the completion: the tab group starts in a later frame and builds that tab's list.
  panels->OpenPanel(kPanel, [](engine::GameObject* panel) {
    if (auto* recharge = panel->GetComponent<UIChongZhiPanel>()) recharge->SetInitShowIndex(kShopTab);
  });
}

void UIPayTipsPanel::ClickGoto() {
  // Nothing among these panels answers it: no payment is offered while pay mode is off.
  EventManager::Instance().EventTrigger(CV_EventType::ChangeToPayPanel);
  engine::GameObject::Destroy(gameObject());
}

void UIPayTipsPanel::Close() { engine::GameObject::Destroy(gameObject()); }
