/*
 * Hides its own object while GetAllPassLevel() is 0 or below, and turns a tap into one of three
 * routes by GetRankType(): two panels opened by name here, or a screen the platform object shows
 * itself.
 */
#include "panels/ranking/UIRankBtn.h"

#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIRankBtn, engine::Component) {
  type.Method("CheckBtn", &UIRankBtn::CheckBtn);
  type.Method("ClickOpenPanel", &UIRankBtn::ClickOpenPanel);
}

void UIRankBtn::CheckBtn() {
  // Nothing in this class polls the level, so after progress the button changes only when CheckBtn
  // runs again.
  gameObject()->SetActive(PlayerData::GetDataForId<Level>(DataEnum::Level).GetAllPassLevel() > 0);
}

void UIRankBtn::ClickOpenPanel() {
  SDKBass& platform = *PlatformMgr::Instance()._CurSDKBass;
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  switch (platform.GetRankType()) {
    case SDKBass::RankType::NoTrue:
      if (panels) panels->OpenPanel("UIAllRankPanel", nullptr);
      break;
    case SDKBass::RankType::BI:
      if (panels) panels->OpenPanel("UIWxRankPanel", nullptr);
      break;
    case SDKBass::RankType::SDK:
      platform.OpenRankUI();
      break;
  }
}
