#include "core/WidgetHooks.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

using engine::GameObject;

// Without the interface layer a panel raises no open or close events and hides nothing.
engine::Hook<void(GameObject*)> WidgetHooks::AttachOpenPanelEvent{[](GameObject*) {}};

engine::Hook<void(GameObject*, const WidgetHooks::ObjList&)> WidgetHooks::AttachOpenPanelClose{
    [](GameObject*, const ObjList&) {}};

// Without the interface layer a backdrop is not tied to its panel and takes no finish call
// or hide list; the manager destroys a replaced panel itself.
engine::Hook<void(GameObject*, GameObject*)> WidgetHooks::AttachGrabDelete{[](GameObject*, GameObject*) {}};

engine::Hook<bool(GameObject*)> WidgetHooks::KeepBackdropAndClose{[](GameObject*) { return false; }};

engine::Hook<void(GameObject*, std::function<void()>, const WidgetHooks::ObjList&)> WidgetHooks::PrepareBackdrop{
    [](GameObject*, std::function<void()>, const ObjList&) {}};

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

// Without the interface layer there is no dialog component to fill: the dialog stays as its
// template made it.
engine::Hook<void(GameObject*, const DialogRequest&)> WidgetHooks::SetupDialog{[](GameObject*, const DialogRequest&) {
  engine::Log::Debug("WidgetHooks: no confirm dialog to fill");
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
