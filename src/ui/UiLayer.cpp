/*
 * Connects the interface components to the layers below without those layers naming the classes.
 * RegisterUiLayer registers the components and then installs lambdas into the hooks of
 * WidgetHooks, GameHooks and DataHooks; each lambda gets from a plain game object, or from the
 * guide's instance, to the component that does the work. A lambda that looks for a component and
 * finds none does nothing, or answers false or zero. ResetUiLayer is handed to the layer list
 * beside it and empties the same hooks, together with the static state that the interface keeps.
 */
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
#include "ui/AlphaAnima.h"
#include "ui/AlphaTextAnima.h"
#include "ui/AnimationEventAndCall.h"
#include "ui/Blink.h"
#include "ui/CloneObj.h"
#include "ui/FlowLight.h"
#include "ui/FontIcon.h"
#include "ui/GPUMaterialBlock.h"
#include "ui/LayerMoveDragAddin.h"
#include "ui/LiuxingAddin.h"
#include "ui/MyIDShow.h"
#include "ui/PanelScaleIn.h"
#include "ui/PlaySpineAnimOnce.h"
#include "ui/PolygonImage.h"
#include "ui/ScaleOut.h"
#include "ui/SecondPanelEnterAnim.h"
#include "ui/ToggleCall.h"
#include "ui/Trun.h"
#include "ui/UIBgLine.h"
#include "ui/UIButtonAnim.h"
#include "ui/UISceneBGAddin.h"
#include "ui/VersionShow.h"
#include "ui/WXInputFieldTmpAdapter.h"
#include "ui/GuidMgr.h"
#include "ui/GrabDelete.h"
#include "ui/OpenBlurUIPanel.h"
#include "ui/UIFlySystemIcon.h"
#include "ui/UIGrabPass.h"
#include "ui/UISystemOpenPanel.h"
#include "ui/ItemWidgets.h"
#include "ui/DialogWidgets.h"
#include "core/GameHooks.h"
#include "data/DataHooks.h"
#include "ui/PanelHooks.h"
#include "ui/DeveloperTools.h"

namespace {
// Each hook that RegisterUiLayer installs has its Reset here. A new Install there needs a matching
// line here, or its lambda stays in place after the layer is reset.
void ResetUiLayer() {
  WidgetHooks::AttachOpenPanelEvent.Reset();
  WidgetHooks::AttachOpenPanelClose.Reset();
  WidgetHooks::AttachExValue.Reset();
  WidgetHooks::AttachGrabDelete.Reset();
  WidgetHooks::KeepBackdropAndClose.Reset();
  WidgetHooks::PrepareBackdrop.Reset();
  // The count is static and keeps its value when the objects are gone, so it has to be put back to
  // zero by hand.
  UIGrabPass::s_GrabPassObjectCount = 0;
  WidgetHooks::IsToastWidget.Reset();
  WidgetHooks::InserTip.Reset();
  WidgetHooks::ReleaseTip.Reset();
  WidgetHooks::InserShow.Reset();
  WidgetHooks::ResetPiaoziText.Reset();
  GameHooks::GuidMgrInit.Reset();
  DataHooks::GuidMgrClear.Reset();
  PanelHooks::Reset();
  ResetDialogWidgets();
  GuidMgr::ForgetInstance();
  ResetDeveloperTools();
}
}  // namespace

void RegisterUiLayer() {
  // The entry carries this function itself and its counterpart, so the layer list holds both the
  // way to set the layer up and the way to clear it.
  engine::Layers::Add({"ui", &RegisterUiLayer, &ResetUiLayer, nullptr});

  // Components are registered by type, so a new class of this layer must be added to the list as
  // well as included above.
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
      GuidMgr,
      // blurred backdrops and the panels opened over them
      UIGrabPass, GrabDelete, OpenBlurUIPanel,
      // the feature-unlock pop-up and its flight
      UISystemOpenPanel, UIFlySystemIcon,
      // animation and effect components
      AlphaAnima, AlphaTextAnima, AnimationEventAndCall, AnimationTimeScale, Blink, FlowLight, FlowLightSpriteRender,
      GPUMaterialBlock, LiuxingAddin, PanelScaleIn, PlaySpineAnimOnce, ScaleOut, ScaleOutAndFadeOut,
      SecondPanelEnterAnim, Trun, UIBgLine, UIButtonAnim,
      // utility components
      ToggleCall, FontIcon, MyIDShow, VersionShow, WXInputFieldTmpAdapter, PolygonImage, CloneObj, UISceneBGAddin,
      // draggable parallax layers
      LayerMoveDragAddin>();
  // These three groups register through functions of their own; a new item, developer or dialog
  // widget belongs there and not in the list above.
  RegisterItemWidgets();
  RegisterDeveloperTools();
  RegisterDialogWidgets();

  // The components the panel manager and the pop-up queue put on the panels they open.
  WidgetHooks::AttachOpenPanelEvent.Install([](engine::GameObject* panel) {
    panel->AddComponent<OpenPanelEventAddin>();
  });
  // The component is new at this point and gets its hide list at once, before control returns to
  // whoever opened the panel.
  WidgetHooks::AttachOpenPanelClose.Install([](engine::GameObject* panel, const WidgetHooks::ObjList& hideObj) {
    panel->AddComponent<OpenPanelCloseAddin>()->SetHideObjList(hideObj);
  });
  WidgetHooks::AttachExValue.Install([](engine::GameObject* panel, const std::string& value) {
    panel->AddComponent<AddExValueAddin>()->SetValue(value);
  });

  // The backdrop behind blurred panels and its tie to the panel on it.
  WidgetHooks::AttachGrabDelete.Install([](engine::GameObject* panel, engine::GameObject* backdrop) {
    // The link sits on the panel and points at the backdrop, so KeepBackdropAndClose can later
    // start from the panel alone.
    panel->AddComponent<GrabDelete>()->SetGrabPanel(backdrop);
  });
  // The answer tells whether the panel had a link to a backdrop. On false nothing was done, and
  // closing is left to the caller.
  WidgetHooks::KeepBackdropAndClose.Install([](engine::GameObject* panel) {
    auto* link = panel->GetComponent<GrabDelete>();
    if (!link) return false;
    link->NoDestroyCallDes();
    return true;
  });
  WidgetHooks::PrepareBackdrop.Install(
      [](engine::GameObject* backdrop, std::function<void()> finishCall, const WidgetHooks::ObjList& hideList) {
        // Without a UIGrabPass on the backdrop, finishCall is neither stored nor run and the hide
        // list is not used.
        auto* pass = backdrop->GetComponent<UIGrabPass>();
        if (!pass) return;
        pass->finishCall = std::move(finishCall);
        for (auto& obj : hideList) pass->AddHideList(obj.get());
      });

  // The stacked toast, the marquee and the floating text the global helpers hand their texts to.
  WidgetHooks::IsToastWidget.Install([](engine::GameObject* widget) {
    // InserTip and ReleaseTip look for this same component, so a widget that answers true here is
    // one that they can reach.
    return widget->GetComponent<UIMorePiaoZiAddin>() != nullptr;
  });
  WidgetHooks::InserTip.Install([](engine::GameObject* widget, const std::string& tip) {
    if (auto* w = widget->GetComponent<UIMorePiaoZiAddin>()) w->InserTip(tip);
  });
  // Zero also stands for a widget without the component; the caller cannot tell that from a
  // ReleaseTip that returned zero.
  WidgetHooks::ReleaseTip.Install([](engine::GameObject* widget) {
    auto* w = widget->GetComponent<UIMorePiaoZiAddin>();
    return w ? w->ReleaseTip() : 0;
  });
  // Unlike the tip hook, this one reports whether the entry was handed over, so the caller can
  // tell when the object has no marquee component.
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
    // The guide is asked for at each call and not captured, so the hook can be installed before a
    // guide exists and does nothing while there is none.
    if (GuidMgr* guide = GuidMgr::Instance()) guide->Init();
  });
  DataHooks::GuidMgrClear.Install([] {
    if (GuidMgr* guide = GuidMgr::Instance()) guide->Clear();
  });
}
