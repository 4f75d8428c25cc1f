/*
 * Drives the home-screen reward panel and its entry button. ResetInit maps the data module's state
 * to the flags of ShowState and fills the reward cell, Goto asks the platform for the shortcut,
 * and GetAward passes the module's result to FinishClaim. The entry button shows itself only where
 * the platform supports shortcuts, and opens the panel by name.
 */
#include "channel/UITianjiazhuomianPanel.h"

#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/Tianjiazhuomian.h"
#include "engine/anim/TransformTweens.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(corvane::UITianjiazhuomianPanel, "UITianjiazhuomianPanel", engine::Component) {
  type.Field("SkipBtn", &corvane::UITianjiazhuomianPanel::SkipBtn);
  type.Field("useOk", &corvane::UITianjiazhuomianPanel::useOk);
  type.Field("AwardBtn", &corvane::UITianjiazhuomianPanel::AwardBtn);
  type.Field("AwardBox", &corvane::UITianjiazhuomianPanel::AwardBox);
  type.Method("ResetInit", &corvane::UITianjiazhuomianPanel::ResetInit);
  type.Method("Goto", &corvane::UITianjiazhuomianPanel::Goto);
  type.Method("GetAward", &corvane::UITianjiazhuomianPanel::GetAward);
  type.Method("DeleteMy", &corvane::UITianjiazhuomianPanel::DeleteMy);
  type.Method("SetMaskNoBlur", &corvane::UITianjiazhuomianPanel::SetMaskNoBlur);
}

REGISTER_COMPONENT_NAMED(corvane::UITianjiazhuomianBtn, "UITianjiazhuomianBtn", engine::Component) {
  type.Method("ClickPanel", &corvane::UITianjiazhuomianBtn::ClickPanel);
}

namespace corvane {
namespace {
Tianjiazhuomian& Module() { return PlayerData::GetDataForId<Tianjiazhuomian>(DataEnum::Tianjiazhuomian); }
}  // namespace

void UITianjiazhuomianPanel::ResetInit() {
  Tianjiazhuomian& module = Module();
  bool go = module.IsShowGoto();
  // The shortcut offer comes first: while it shows, the reward flag stays false whatever IsAward
  // would say.
  ShowState(go, !go && module.IsAward());
  // The cell shows the fixed amount kRewardSilver in either state, so it must be kept in step with
  // what the module's GetAward pays.
  if (AwardBox) AwardBox->Init(static_cast<int>(CurrencyEnum::YinLiang), kRewardSilver);
}

void UITianjiazhuomianPanel::Goto() { PlatformMgr::Instance().TianjiaZhuomian(); }

void UITianjiazhuomianPanel::GetAward() { FinishClaim(Module().GetAward()); }

void UITianjiazhuomianBtn::Start() {
  gameObject()->SetActive(PlatformMgr::Instance()._CurSDKBass->IsCanTianjiaZhuomian());
}

void UITianjiazhuomianBtn::ClickPanel() {
  // The button jumps to 1.1 times its size and eases back to 1.0. Setting the scale outright makes
  // each click start from the same size.
  transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
  engine::tween::Scale(transform(), 1.0f, 0.2f).SetEase(engine::Ease::InOutCubic);
  // It opens as the menu buttons open theirs, over the blurred backdrop.
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) mgr->OpenPanel(kPanelName, nullptr);
  else engine::Log::Error(std::string("No panel manager to open ") + kPanelName);
}

}  // namespace corvane
