#include "core/WidgetHooks.h"

#include "core/widgets/GrabDelete.h"
#include "core/widgets/UIDailogPanel.h"
#include "core/widgets/UIGrabPass.h"
#include "engine/scene/GameObject.h"

using engine::GameObject;

// Without the interface layer a panel raises no open or close events and hides nothing.
engine::Hook<void(GameObject*)> WidgetHooks::AttachOpenPanelEvent{[](GameObject*) {}};

engine::Hook<void(GameObject*, const WidgetHooks::ObjList&)> WidgetHooks::AttachOpenPanelClose{
    [](GameObject*, const ObjList&) {}};

engine::Hook<void(GameObject*, GameObject*)> WidgetHooks::AttachGrabDelete{[](GameObject* panel, GameObject* backdrop) {
  panel->AddComponent<GrabDelete>()->SetGrabPanel(backdrop);
}};

engine::Hook<bool(GameObject*)> WidgetHooks::KeepBackdropAndClose{[](GameObject* panel) {
  auto* link = panel->GetComponent<GrabDelete>();
  if (!link) return false;
  link->NoDestroyCallDes();
  return true;
}};

engine::Hook<void(GameObject*, std::function<void()>, const WidgetHooks::ObjList&)> WidgetHooks::PrepareBackdrop{
    [](GameObject* backdrop, std::function<void()> finishCall, const ObjList& hideList) {
      auto* pass = backdrop->GetComponent<UIGrabPass>();
      if (!pass) return;
      pass->finishCall = std::move(finishCall);
      for (auto& obj : hideList) pass->AddHideList(obj.get());
    }};

// Without the interface layer no panel reads an extra value.
engine::Hook<void(GameObject*, const std::string&)> WidgetHooks::AttachExValue{[](GameObject*, const std::string&) {}};

// Without the interface layer there is no toast, marquee or floating-text widget: the
// messages are dropped, as outside the main scene.
engine::Hook<bool(GameObject*)> WidgetHooks::IsToastWidget{[](GameObject*) { return false; }};

engine::Hook<void(GameObject*, const std::string&)> WidgetHooks::InserTip{[](GameObject*, const std::string&) {}};

engine::Hook<int(GameObject*)> WidgetHooks::ReleaseTip{[](GameObject*) { return 0; }};

engine::Hook<bool(GameObject*, const PMDShowData&)> WidgetHooks::InserShow{[](GameObject*, const PMDShowData&) {
  return false;
}};

engine::Hook<void(GameObject*, const std::string&)> WidgetHooks::ResetPiaoziText{[](GameObject*, const std::string&) {}};

engine::Hook<void(GameObject*, const DialogRequest&)> WidgetHooks::SetupDialog{[](GameObject* dialog,
                                                                                   const DialogRequest& r) {
  auto* d = dialog->GetComponent<UIDailogPanel>();
  if (!d) return;
  d->SetTitle(r.Title);
  d->SetPs(r.Ps);
  d->_finishCall = r.finishCall;
  d->_CancelCall = r.CancelCall;
  d->SetQuerenShow(r.querenShow);
  d->SetCancelShow(r.canelShow);
  d->SetCancelBtnActive(r.isShowCancel);
  if (r.isSwitchBtnBG) d->SwitchBtnBg();
}};

void WidgetHooks::Reset() {
  AttachOpenPanelEvent.Reset();
  AttachOpenPanelClose.Reset();
  AttachGrabDelete.Reset();
  KeepBackdropAndClose.Reset();
  PrepareBackdrop.Reset();
  AttachExValue.Reset();
  IsToastWidget.Reset();
  InserTip.Reset();
  ReleaseTip.Reset();
  InserShow.Reset();
  ResetPiaoziText.Reset();
  SetupDialog.Reset();
}
