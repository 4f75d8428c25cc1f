/*
 * Drives the frame of the hall: it opens on tab 0, decides from the level data whether the rebirth
 * button shows, and passes a tap on that button to the confirmation panel. Nothing here changes
 * player data.
 */
#include "panels/rebirth/UIZhenWuDianPanel.h"

#include "config/HelperMgr.h"
#include "config/LevelHelper.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIZhenWuDianPanel, engine::Component) {
  type.Field("restartBtn", &UIZhenWuDianPanel::restartBtn);
  type.Field("tap", &UIZhenWuDianPanel::tap);
  type.Method("Refresh", &UIZhenWuDianPanel::Refresh);
  type.Method("OnChongRuJHClick", &UIZhenWuDianPanel::OnChongRuJHClick);
  type.Method("Close", &UIZhenWuDianPanel::Close);
}

void UIZhenWuDianPanel::Start() {
  ShowTap(0);
  Refresh();
}

void UIZhenWuDianPanel::ShowTap(int index) {
  // A negative index is ignored and leaves the tab group as it is.
  if (index < 0 || !tap.IsLive()) return;
  tap->InitMenul();
  tap->ChangeTapToIndex(index);
}

void UIZhenWuDianPanel::Refresh() {
  const Level& level = PlayerData::GetDataForId<Level>(DataEnum::Level);
  // Either answer is enough: the level record reports a pass, or the level table says the current
  // level is its last. The table is asked only when the record says no.
  const bool cleared = level.IsPassLv() || HelperMgr::Get<LevelHelper>().CheckCurLvIsMax(level.GetCurLevel());
  if (restartBtn.IsLive()) restartBtn->SetActive(cleared);
}

void UIZhenWuDianPanel::OnChongRuJHClick() {
  // Without the backdrop: the hall stays behind the confirmation, for the way back.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->NoBlurOpenPanelCall(kConfirmPanel, nullptr);
}

void UIZhenWuDianPanel::Close() { engine::GameObject::Destroy(gameObject()); }
