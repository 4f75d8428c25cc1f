/*
 * Runs the main screen's entry to the regional ranking. Start removes the button where the
 * platform does not offer the ranking; otherwise Refresh shows or hides the lock, and a tap opens
 * the list or the region choice.
 */
#include "panels/region/ShiLiRankBtn.h"

#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/SystemHelper.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/ShiLi.h"
#include "data/SystemOpen.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "panels/region/UIShiLiChoosePanel.h"
#include "panels/region/UIShiLiPanel.h"

REGISTER_COMPONENT(ShiLiRankBtn, engine::Component) {
  type.Method("Refresh", &ShiLiRankBtn::Refresh);
  type.Method("OnClick", &ShiLiRankBtn::OnClick);
}

namespace {
bool FeatureOpen() {
  return PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::ShiLiRank);
}
}  // namespace

void ShiLiRankBtn::Start() {
  if (!PlatformMgr::Instance()._CurSDKBass->IsCanShiliRank()) {
    engine::GameObject::Destroy(gameObject());
    // Leaves at once so that Refresh does not work on a button being destroyed.
    return;
  }
  Refresh();
}

void ShiLiRankBtn::Refresh() {
  if (engine::Transform* tip = transform()->Find("lockTip")) tip->gameObject()->SetActive(!FeatureOpen());
}

void ShiLiRankBtn::OnClick() {
  // Asked again at the tap, because lockTip only shows the state as of the last Refresh.
  if (!FeatureOpen()) {
    GlobalFunc::MorePiaoZi(HelperMgr::Get<SystemHelper>().GetNoOpenShow(static_cast<int>(ESystemType::ShiLiRank)));
    return;
  }
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  // Region ids start at 1, so 0 means the player has yet to choose.
  const bool chosen = PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi).GetMyDiQuId() > 0;
  panels->OpenPanel(chosen ? UIShiLiPanel::kName : UIShiLiChoosePanel::kName, nullptr);
}
