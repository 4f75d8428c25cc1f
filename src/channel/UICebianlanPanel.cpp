/*
 * Drives the side-bar reward panel and the visibility of its entry button. ResetInit turns the
 * data module's state into the two flags of ShowState, GetAward passes the module's result to
 * FinishClaim, and the way to the side bar goes through PlatformMgr.
 */
#include "channel/UICebianlanPanel.h"

#include "core/PlatformMgr.h"
#include "data/Cebianlan.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(corvane::UICebianlanPanel, "UICebianlanPanel", engine::Component) {
  type.Field("SkipBtn", &corvane::UICebianlanPanel::SkipBtn);
  type.Field("useOk", &corvane::UICebianlanPanel::useOk);
  type.Field("AwardBtn", &corvane::UICebianlanPanel::AwardBtn);
  type.Method("ResetInit", &corvane::UICebianlanPanel::ResetInit);
  type.Method("GotoCebianlan", &corvane::UICebianlanPanel::GotoCebianlan);
  type.Method("GetAward", &corvane::UICebianlanPanel::GetAward);
  type.Method("DeleteMy", &corvane::UICebianlanPanel::DeleteMy);
  type.Method("SetMaskNoBlur", &corvane::UICebianlanPanel::SetMaskNoBlur);
}

REGISTER_COMPONENT_NAMED(corvane::UICebianlanBtn, "UICebianlanBtn", engine::Component) {}

namespace corvane {
namespace {
Cebianlan& Module() { return PlayerData::GetDataForId<Cebianlan>(DataEnum::Cebianlan); }
}  // namespace

void UICebianlanPanel::ResetInit() {
  Cebianlan& module = Module();
  bool go = module.IsShowSkipCebianlan();
  // Going there takes precedence, so both flags are never true together: if both conditions hold,
  // ShowState gets true and false, and IsAward isn't even called.
  ShowState(go, !go && module.IsAward());
}

void UICebianlanPanel::GotoCebianlan() { PlatformMgr::Instance().SkipToCebianlan(); }

void UICebianlanPanel::GetAward() { FinishClaim(Module().GetAward()); }

void UICebianlanPanel::OnDestroy() {
  // The panel may be destroyed after the manager, so Instance is called only while there is one.
  if (PlatformMgr::HasInstance()) PlatformMgr::Instance().ReleaseUIPanelFromName(kPanelName);
}

void UICebianlanBtn::Start() { gameObject()->SetActive(PlatformMgr::Instance()._CurSDKBass->IsCanCebianlan()); }

}  // namespace corvane
