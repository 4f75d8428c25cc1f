/*
 * Fills in the notice text on start and has the platform layer release the panel by name on
 * destruction.
 */
#include "panels/settings/UIAdvertPanel.h"

#include "config/CanshuHelper.h"
#include "config/GonggaoHelper.h"
#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIAdvertPanel, engine::Component) {
  type.Field("txt", &UIAdvertPanel::txt);
  type.Method("ResetInit", &UIAdvertPanel::ResetInit);
  type.Method("Close", &UIAdvertPanel::Close);
}

void UIAdvertPanel::ResetInit() {
  if (!txt.IsLive()) return;
  txt->SetText(HelperMgr::Get<GonggaoHelper>().GetText(HelperMgr::Get<CanshuHelper>().GetAdvertId()));
}

// Releasing here rather than in Close covers a panel that is destroyed in another way.
void UIAdvertPanel::OnDestroy() { PlatformMgr::Instance().ReleaseUIPanelFromName(kPanelName); }

void UIAdvertPanel::Close() { engine::GameObject::Destroy(gameObject()); }
