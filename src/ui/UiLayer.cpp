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
#include "ui/UIAutoPmdMgr.h"
#include "ui/UIMorePiaoZiAddin.h"
#include "ui/UIMultiPiaoZiAddin.h"
#include "ui/UIPaomadengAddin.h"
#include "ui/UIPiaoziAddin.h"
#include "ui/WeakGuidMgr.h"
#include "ui/GuidMgr.h"
#include "ui/ItemWidgets.h"
#include "core/GameHooks.h"
#include "data/DataHooks.h"

namespace {
void ResetUiLayer() {
  WidgetHooks::AttachOpenPanelEvent.Reset();
  WidgetHooks::AttachOpenPanelClose.Reset();
  WidgetHooks::AttachExValue.Reset();
  WidgetHooks::IsToastWidget.Reset();
  WidgetHooks::InserTip.Reset();
  WidgetHooks::ReleaseTip.Reset();
  WidgetHooks::InserShow.Reset();
  WidgetHooks::ResetPiaoziText.Reset();
  GameHooks::GuidMgrInit.Reset();
  DataHooks::GuidMgrClear.Reset();
  GuidMgr::ForgetInstance();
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
      EventCall, FireEvent, DelayCall, PlaySound,
      // toasts, floating texts and the marquee
      UIMorePiaoZiAddin, UIMultiPiaoZiAddin, UIPiaoziAddin, UIPaomadengAddin, UIAutoPmdMgr,
      // soft-guide arrows
      WeakGuidMgr, WeakGuidPoint,
      // the tutorial guide
      GuidMgr>();
  RegisterItemWidgets();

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

  // The stacked toast, the marquee and the floating text the global helpers hand their texts to.
  WidgetHooks::IsToastWidget.Install([](engine::GameObject* widget) {
    return widget->GetComponent<UIMorePiaoZiAddin>() != nullptr;
  });
  WidgetHooks::InserTip.Install([](engine::GameObject* widget, const std::string& tip) {
    if (auto* w = widget->GetComponent<UIMorePiaoZiAddin>()) w->InserTip(tip);
  });
  WidgetHooks::ReleaseTip.Install([](engine::GameObject* widget) {
    auto* w = widget->GetComponent<UIMorePiaoZiAddin>();
    return w ? w->ReleaseTip() : 0;
  });
  WidgetHooks::InserShow.Install([](engine::GameObject* marquee, const PMDShowData& entry) {
    auto* m = marquee->GetComponent<UIPaomadengAddin>();
    if (!m) return false;
    m->InserShow(entry);
    return true;
  });
  WidgetHooks::ResetPiaoziText.Install([](engine::GameObject* piaozi, const std::string& text) {
    if (auto* p = piaozi->GetComponent<UIPiaoziAddin>()) p->ResetText(text);
  });

  // The main scene's start resumes the tutorial; clearing the player's data ends it.
  GameHooks::GuidMgrInit.Install([] {
    if (GuidMgr* guide = GuidMgr::Instance()) guide->Init();
  });
  DataHooks::GuidMgrClear.Install([] {
    if (GuidMgr* guide = GuidMgr::Instance()) guide->Clear();
  });
}
