#include "ui/UiLayer.h"

#include "core/WidgetHooks.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/AddExValueAddin.h"
#include "ui/CheckRedAddin.h"
#include "ui/DelayCall.h"
#include "ui/DelayDelete.h"
#include "ui/EventCall.h"
#include "ui/MenuBtn.h"
#include "ui/OpenPanelCloseAddin.h"
#include "ui/OpenPanelEventAddin.h"
#include "ui/PlaySound.h"
#include "ui/SystemCheckAddin.h"
#include "ui/TapGroup.h"
#include "ui/TapItemBase.h"

namespace {
void ResetUiLayer() {
  WidgetHooks::AttachOpenPanelEvent.Reset();
  WidgetHooks::AttachOpenPanelClose.Reset();
  WidgetHooks::AttachExValue.Reset();
}
}  // namespace

void RegisterUiLayer() {
  engine::Layers::Add({"ui", &RegisterUiLayer, &ResetUiLayer, nullptr});

  engine::RegisterComponents<
      // tab groups, red dots and feature gates
      TapGroup, TapItemBase, TapItem, WuXueTap, MenuTapItem, CheckRedAddin, SystemCheckAddin,
      // menu buttons and the lifetime of panels
      MenuBtn, OpenPanelEventAddin, OpenPanelCloseAddin, AddExValueAddin, DelayDelete, ReleaseUIPanel,
      ClosePanelCall, UIPureEventBlocker, Empty4Raycast, SafeArea,
      // template wiring: bus events, delays, sounds
      EventCall, FireEvent, DelayCall, PlaySound>();

  // The components the panel manager and the pop-up queue put on the panels they open.
  WidgetHooks::AttachOpenPanelEvent.Install([](engine::GameObject* panel) {
    panel->AddComponent<OpenPanelEventAddin>();
  });
  WidgetHooks::AttachOpenPanelClose.Install([](engine::GameObject* panel, const WidgetHooks::ObjList& hideObj) {
    panel->AddComponent<OpenPanelCloseAddin>()->SetHideObjList(hideObj);
  });
  WidgetHooks::AttachExValue.Install([](engine::GameObject* panel, const std::string& value) {
    panel->AddComponent<AddExValueAddin>()->SetValue(value);
  });
}
