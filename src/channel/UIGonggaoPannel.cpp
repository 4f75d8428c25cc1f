/*
 * Shows the latest announcement text with an optional subscription button, and switches the red
 * dot of the entry. The panel takes its text from GonggaoHelper and its button state from the
 * platform, while the dot depends on GonggaoManager alone.
 */
#include "channel/UIGonggaoPannel.h"

#include "channel/GonggaoManager.h"
#include "config/GonggaoHelper.h"
#include "config/HelperMgr.h"
#include "core/DingyueEnum.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(corvane::UIGonggaoPannel, "UIGonggaoPannel", engine::Component) {
  type.Field("content", &corvane::UIGonggaoPannel::content);
  type.Field("dingyueBtn", &corvane::UIGonggaoPannel::dingyueBtn);
  type.Method("ReInit", &corvane::UIGonggaoPannel::ReInit);
  type.Method("DingyueBtnClick", &corvane::UIGonggaoPannel::DingyueBtnClick);
}

REGISTER_COMPONENT_NAMED(corvane::UIGonggaoRedShow, "UIGonggaoRedShow", engine::Component) {
  type.Method("ClickBtn", &corvane::UIGonggaoRedShow::ClickBtn);
}

// These two classes have no members of their own; registering them makes their names known to the
// type registry.
REGISTER_COMPONENT_NAMED(corvane::UIDingyueUpdatePanel, "UIDingyueUpdatePanel", engine::Component) {}
REGISTER_COMPONENT_NAMED(corvane::UIDingyueShouquanPanel, "UIDingyueShouquanPanel", engine::Component) {}

namespace corvane {

void UIGonggaoPannel::Start() {
  if (content) content->SetText(HelperMgr::Get<GonggaoHelper>().GetLastText());
  // The text is set once, whereas ReInit updates only the button and can be called again at any
  // time after.
  ReInit();
}

void UIGonggaoPannel::ReInit() {
  if (dingyueBtn) dingyueBtn->SetActive(PlatformMgr::Instance()._CurSDKBass->IsCanDingyueUpdate());
}

void UIGonggaoPannel::DingyueBtnClick() {
  PlatformMgr::Instance()._CurSDKBass->Dingyue(static_cast<int32_t>(DingyueEnum::Version));
  // The notice opens over the announcement, which stays open behind it: a blurred open
  // would replace the announcement the player is reading.
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) mgr->NoBlurNohideOpenPanelCall(kUpdateNotice, nullptr);
  else engine::Log::Error(std::string("No panel manager to open ") + kUpdateNotice);
}

void UIGonggaoRedShow::Start() { gameObject()->SetActive(GonggaoManager::Instance().IsHaveRed()); }

void UIGonggaoRedShow::ClickBtn() {
  // Hiding the object affects only this instance: the next Start asks the manager's IsHaveRed
  // again, so the manager has to be told as well.
  GonggaoManager::Instance().MakeRedHave();
  gameObject()->SetActive(false);
}

}  // namespace corvane
