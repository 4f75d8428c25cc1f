/*
 * Drives the regional ranking as a chain of platform requests. Start asks for the time; its answer
 * runs the module's checks and sends the player's value; the answer to that requests the list,
 * which OnListAnswer records and turns into rows. The callbacks hold a Ref, so an answer that
 * arrives after the panel is gone is dropped. The place of the own row ends up in myZoneRank,
 * which the reward button needs before it opens anything.
 */
#include "panels/region/UIShiLiPanel.h"

#include "config/DiQuHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/ShiLi.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Text.h"
#include "panels/region/UIShiLiItem.h"
#include "panels/region/UIShiLiRankRewardPanel.h"
#include "ui/CheckRedAddin.h"

REGISTER_COMPONENT(UIShiLiPanel, RegionListPanel) {
  type.Field("loading", &UIShiLiPanel::loading);
  type.Field("rewardEnter", &UIShiLiPanel::rewardEnter);
  type.Field("btnLast", &UIShiLiPanel::btnLast);
  type.Method("OnLastRankClick", &UIShiLiPanel::OnLastRankClick);
  type.Method("OnRankRewardEnterClick", &UIShiLiPanel::OnRankRewardEnterClick);
  type.Method("OnNextDay", &UIShiLiPanel::OnNextDay);
  type.Method("DeleteMy", &UIShiLiPanel::DeleteMy);
}

namespace {
ShiLi& Region() { return PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi); }
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}
}  // namespace

void UIShiLiPanel::Start() {
  Refresh();
  // The reward entry stays hidden until OnTimeAnswer has run the module's checks.
  Show(rewardEnter, false);
  engine::Ref<UIShiLiPanel> self(this);
  PlatformMgr::Instance().GetBiTimeNoNextDay([self] {
    if (self.IsLive()) self->OnTimeAnswer();
  });
}

void UIShiLiPanel::Refresh() { Show(btnLast, !Region().GetLastRankList().empty()); }

void UIShiLiPanel::OnTimeAnswer() {
  // Both checks come before the upload, so that the value sent belongs to the week the refreshed
  // clock gives.
  Region().CheckClean();
  Region().CheckSyncRealShiLi();
  engine::Ref<UIShiLiPanel> self(this);
  PlatformMgr::Instance().SetShiLiRank([self] {
    if (self.IsLive()) self->ShowRank();
  });
  // The request may answer within the call itself, so the panel is checked again before its
  // members are used.
  if (self.IsLive()) Show(rewardEnter, true);
}

void UIShiLiPanel::ShowRank() {
  Show(loading, true);
  engine::Ref<UIShiLiPanel> self(this);
  PlatformMgr::Instance().GetShiLiRank([self](std::shared_ptr<std::vector<ShiLiRankItemData>> list) {
    if (self.IsLive()) self->OnListAnswer(list);
  });
  // The player's own value comes from the local module and doesn't wait for the list.
  if (self.IsLive() && txtMyShiLi) txtMyShiLi->SetText(std::to_string(Region().GetShowShiLiValue()));
}

void UIShiLiPanel::OnListAnswer(const std::shared_ptr<std::vector<ShiLiRankItemData>>& list) {
  Show(loading, false);
  if (list) {
    // The rows are kept in the member because EntryLabel and InitRow look them up later by source.
    rankData = *list;
    Region().RecordCurRankInfo(rankData);
  } else {
    // No list at all is no download: the stored week stays, and the table's regions are
    // listed with nothing from the server.
    engine::Log::Warning("UIShiLiPanel: the regional ranking answered without a list");
    rankData.clear();
  }
  const DiQuHelper& regions = HelperMgr::Get<DiQuHelper>();
  std::vector<RegionEntry> entries;
  entries.reserve(rankData.size());
  // One entry is made per downloaded row in the same order, even for an unknown province, so that
  // an entry's position is also its index in rankData.
  for (const auto& row : rankData) entries.push_back({regions.GetIdByProvince(row.province), row.score});
  StartList(entries);
}

std::string UIShiLiPanel::EntryLabel(int source) const {
  if (source < 0 || source >= static_cast<int>(rankData.size())) return "an entry";
  return "the downloaded province \"" + rankData[static_cast<size_t>(source)].province + "\"";
}

void UIShiLiPanel::InitRow(UIShiLiItem& row, int place, const RegionPlace& region) {
  // A source outside rankData means the region has no downloaded row; it is then listed by id with
  // score 0.
  if (region.source >= 0 && region.source < static_cast<int>(rankData.size()))
    row.Init(place, rankData[static_cast<size_t>(region.source)]);
  else
    row.Init(place, region.regionId);
}

int UIShiLiPanel::OwnRegion() const { return Region().GetMyDiQuId(); }

void UIShiLiPanel::OnRankRewardEnterClick() {
  // Until the own row has set a place, a tap only shows the loading text, so the reward panel is
  // never opened with place 0.
  if (myZoneRank <= 0) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("data_loading"));
    return;
  }
  if (rewardEnter.IsLive())
    for (int i = 0; i < rewardEnter->childCount(); ++i)
      if (auto* red = rewardEnter->GetChild(i)->GetComponentInChildren<CheckRedAddin>(true)) {
        red->MakeRed();
        break;
      }
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  const int rank = myZoneRank;
  // Over the list without a second backdrop; the reward panel is given the place as it is now.
  panels->NoBlurOpenPanelCall(UIShiLiRankRewardPanel::kName, [rank](engine::GameObject* panel) {
    if (auto* reward = panel ? panel->GetComponent<UIShiLiRankRewardPanel>() : nullptr) reward->Init(rank);
  });
}

void UIShiLiPanel::OnLastRankClick() {
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->NoBlurOpenPanelCall("UIShiLiLastRankPanel", nullptr);
}

void UIShiLiPanel::OnNextDay() {
  // The manager is fetched before the panel is destroyed, and the reopening uses only this local
  // and the static name, nothing of the old panel.
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  engine::GameObject::Destroy(gameObject());
  if (panels) panels->OpenPanel(kName, nullptr);
}
