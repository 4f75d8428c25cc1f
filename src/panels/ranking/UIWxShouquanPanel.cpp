/*
 * Sends one GetUserInfo request and closes the panel on either outcome. The answer may come after
 * the panel is gone: closing checks the Ref first, while the follow-up panel opens regardless.
 */
#include "panels/ranking/UIWxShouquanPanel.h"

#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIWxShouquanPanel, engine::Component) {
  type.Method("Init", &UIWxShouquanPanel::Init);
  type.Method("DeleteMy", &UIWxShouquanPanel::DeleteMy);
}

void UIWxShouquanPanel::Init(const std::string& successOpenPanel) {
  engine::Ref<UIWxShouquanPanel> self(this);
  PlatformMgr::Instance().GetUserInfo(
      [self, successOpenPanel](const std::string& name, const std::string& avatar) {
        engine::Log::Warning("授权 用户名：" + name + "  头像：" + avatar);
        if (!successOpenPanel.empty())
          if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->OpenPanel(successOpenPanel, nullptr);
        if (self.IsLive()) self->DeleteMy();
      },
      [self] {
        if (self.IsLive()) self->DeleteMy();
      },
      true);
}

void UIWxShouquanPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
