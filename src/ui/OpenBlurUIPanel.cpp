/*
 * Opening runs in asynchronous steps. ClickOpen loads the backdrop and gives its UIGrabPass a
 * finish call; that call runs OpenReferencedPanel, which loads the asset under the backdrop.
 * AganOpen loads another panel by name onto the same backdrop. `_grabPanel` and `_uipanel` carry
 * the current pair from step to step, and the callbacks hold handles because either object may be
 * gone when a load ends.
 */
#include "ui/OpenBlurUIPanel.h"

#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "ui/GrabDelete.h"
#include "ui/OpenPanelEventAddin.h"
#include "ui/UIGrabPass.h"

REGISTER_COMPONENT(OpenBlurUIPanel, engine::Component) {
  type.Field("UIPanelAsset", &OpenBlurUIPanel::UIPanelAsset);
  type.Field("hideObj", &OpenBlurUIPanel::hideObj);
  type.Method("ClickOpen", &OpenBlurUIPanel::ClickOpen);
  type.Method("AganOpen", &OpenBlurUIPanel::AganOpen);
}

using engine::GameObject;
using engine::Ref;

void OpenBlurUIPanel::Start() { _parent = GameObject::Find("Canvas"); }

void OpenBlurUIPanel::ClickOpen() {
  // The event goes out before the canvas check, so it is raised even when no backdrop can be
  // opened.
  EventManager::Instance().EventTrigger(CV_EventType::FlushGameTan, "", "", "");
  if (!_parent) return;
  Ref<OpenBlurUIPanel> self(this);
  GlobalFunc::ShowUIPanelToParent(UIOpenPanelMgr::kGrabPanelName, _parent.get(), [self](GameObject* backdrop) {
    if (!self) return;
    self->_grabPanel = backdrop;
    // The finish call and the hide list are set before SetActive, so both are in place when the
    // backdrop starts to run.
    if (auto* pass = backdrop->GetComponent<UIGrabPass>()) {
      pass->finishCall = [self] {
        if (self) self->OpenReferencedPanel();
      };
      for (auto& obj : self->hideObj) pass->AddHideList(obj.get());
    }
    backdrop->SetActive(true);
  });
}

void OpenBlurUIPanel::OpenReferencedPanel() {
  // The local handle ties this load to the backdrop it began on; another ClickOpen may replace
  // `_grabPanel` before the load ends.
  Ref<GameObject> backdrop = _grabPanel;
  if (!backdrop) return;
  Ref<OpenBlurUIPanel> self(this);
  const std::string id = UIPanelAsset.identifier();
  UIPanelAsset.InstantiateAsync(
      backdrop.get(),
      [self, backdrop, id](GameObject* panel) {
        if (!backdrop) return GameObject::Destroy(panel);
        // If the asset was asked for twice, the load that ends later finds a sibling with the same
        // name and destroys its own panel. A sibling already pending destruction does not count,
        // so a closing panel does not block a new one.
        for (int i = 0; i < backdrop->childCount(); ++i) {
          GameObject* c = backdrop->GetChild(i);
          if (c != panel && c->name() == id && !c->IsDestroyPending()) return GameObject::Destroy(panel);
        }
        if (engine::RectTransform* rt = panel->rectTransform()) {
          rt->StretchToParent();
          rt->SetLocalRotationZ(0);
          rt->SetLocalScale(engine::Vec3::One());
          rt->SetLocalPosition({1, 1, 1});
          rt->anchoredPosition = {0, 0};
        }
        // The duplicate check above relies on this name.
        panel->SetName(id);
        panel->AddComponent<GrabDelete>()->SetGrabPanel(backdrop.get());
        if (self) self->_uipanel = panel;
        panel->AddComponent<OpenPanelEventAddin>();
      },
      [self, backdrop] {
        engine::Log::Debug("OpenBlurUIPanel: the panel could not be loaded; its backdrop is removed");
        if (self) self->DropBackdropWithoutPanel(backdrop);
        else if (backdrop) GameObject::Destroy(backdrop.get());
      });
}

// Children pending destruction do not count as panels; one other child is enough to keep the
// backdrop.
void OpenBlurUIPanel::DropBackdropWithoutPanel(const Ref<GameObject>& backdrop) {
  if (!backdrop) return;
  for (int i = 0; i < backdrop->childCount(); ++i)
    if (!backdrop->GetChild(i)->IsDestroyPending()) return;
  GameObject::Destroy(backdrop.get());
}

// Forgets the old panel without destroying it here. If the new load fails, the backdrop goes too,
// unless a child still stands on it.
void OpenBlurUIPanel::AganOpen(const std::string& panelName) {
  if (_uipanel) {
    if (auto* link = _uipanel->GetComponent<GrabDelete>()) link->NoDestroyCallDes();
    _uipanel.reset();
  }
  Ref<GameObject> backdrop = _grabPanel;
  if (!backdrop) return;
  Ref<OpenBlurUIPanel> self(this);
  GlobalFunc::ShowUIPanelToParent(
      panelName, backdrop.get(),
      [self, backdrop](GameObject* panel) {
        panel->AddComponent<GrabDelete>()->SetGrabPanel(backdrop.get());
        if (self) self->_uipanel = panel;
        panel->AddComponent<OpenPanelEventAddin>();
      },
      [self, backdrop] {
        if (self) self->DropBackdropWithoutPanel(backdrop);
      });
}
