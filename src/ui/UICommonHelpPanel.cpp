/*
 * Opens a help pop-up from a button and fills it. SystemHelpPoint finds the help id of its type
 * and asks the panel manager for the panel; the callback then has UICommonHelpPanel look up its
 * title by type and its text by id.
 */
#include "ui/UICommonHelpPanel.h"

#include "config/HelperMgr.h"
#include "config/SystemHelpAllHelper.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UICommonHelpPanel, engine::Component) {
  type.Field("txtTitle", &UICommonHelpPanel::txtTitle);
  type.Field("txt", &UICommonHelpPanel::txt);
  type.Method("Close", &UICommonHelpPanel::Close);
}
REGISTER_COMPONENT(SystemHelpPoint, engine::Component) {
  type.Field("type", &SystemHelpPoint::type);
  type.Method("OnHelpClick", &SystemHelpPoint::OnHelpClick);
}

void UICommonHelpPanel::ResetInit(ESystemHelpType type, int helpId) {
  if (txtTitle.IsLive()) txtTitle->SetText(HelperMgr::Get<SystemHelpAppointHelper>().GetTitle(type));
  if (txt.IsLive()) txt->SetText(HelperMgr::Get<SystemHelpAllHelper>().GetText(helpId));
}

void UICommonHelpPanel::Close() { engine::GameObject::Destroy(gameObject()); }

void UICommonHelpPanel::OnDestroy() {
  // During teardown the manager may already be gone, so it is tested first. The name must match
  // the one OnHelpClick opens the panel under.
  if (PlatformMgr::HasInstance()) PlatformMgr::Instance().ReleaseUIPanelFromName("UICommonHelpPanel");
}

void SystemHelpPoint::OnHelpClick() {
  if (type == ESystemHelpType::None) return;
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) return;
  // Looked up before the panel opens: a type the tables lack is an error here, not a half
  // filled panel.
  const ESystemHelpType shown = type;
  const int helpId = HelperMgr::Get<SystemHelpAppointHelper>().GetHelpID(shown);
  // Type and id are captured by value, so the callback still works if this help point is destroyed
  // before the panel is ready.
  mgr->NoBlurNohideOpenPanelCall("UICommonHelpPanel", [shown, helpId](engine::GameObject* panel) {
    if (auto* help = panel->GetComponent<UICommonHelpPanel>()) help->ResetInit(shown, helpId);
  });
}
