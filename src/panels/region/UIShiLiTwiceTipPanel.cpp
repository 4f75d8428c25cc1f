/*
 * Holds the chosen region until the player confirms it. OnConfirmClick then works in a fixed
 * order: store the region, open the list, run the caller's callback, close the tip.
 */
#include "panels/region/UIShiLiTwiceTipPanel.h"

#include "config/DiQuHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/ShiLi.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Text.h"
#include "panels/region/UIShiLiPanel.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIShiLiTwiceTipPanel, engine::Component) {
  type.Field("content", &UIShiLiTwiceTipPanel::content);
  type.Method("OnConfirmClick", &UIShiLiTwiceTipPanel::OnConfirmClick);
  type.Method("DeleteMy", &UIShiLiTwiceTipPanel::DeleteMy);
}

void UIShiLiTwiceTipPanel::Init(int id, std::function<void()> action) {
  // The id and the callback are stored before the check for the text widget, so confirming works
  // without it too.
  diquId = id;
  callback = std::move(action);
  if (!content) return;
  std::string text = HelperMgr::GetLang1("diqu_choose_twice_tip");
  GlobalFunc::FillBuilder(text, 0, HelperMgr::Get<DiQuHelper>().GetNameById(id));
  content->SetText(text);
}

void UIShiLiTwiceTipPanel::OnConfirmClick() {
  // The tip closes after its animation; a second tap meanwhile confirms nothing more.
  if (confirmed_ || diquId <= 0) return;
  confirmed_ = true;
  // The region is stored before the list opens, because UIShiLiPanel reads the own region from
  // this same module.
  PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi).SetMyDiQuId(diquId);
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->OpenPanel(UIShiLiPanel::kName, nullptr);
  if (callback) callback();
  // A DelayDelete component, if there is one, takes over the closing; otherwise the tip is
  // destroyed here.
  if (auto* closing = gameObject()->GetComponent<DelayDelete>()) closing->SetEnabled(true);
  else engine::GameObject::Destroy(gameObject());
}

void UIShiLiTwiceTipPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
