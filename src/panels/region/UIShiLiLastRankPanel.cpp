/*
 * Shows the archived regional list straight from the ShiLi module, with no server request.
 * ShowRank fills rankData and myZoneId before it calls StartList, because the overrides for
 * labels, rows and the own region read them.
 */
#include "panels/region/UIShiLiLastRankPanel.h"

#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Text.h"
#include "panels/region/UIShiLiItem.h"

REGISTER_COMPONENT(UIShiLiLastRankPanel, RegionListPanel) {
  type.Method("DeleteMy", &UIShiLiLastRankPanel::DeleteMy);
}

void UIShiLiLastRankPanel::ShowRank() {
  ShiLi& region = PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi);
  rankData = region.GetLastRankList();
  myZoneId = region.GetMyDiQuId();
  std::vector<RegionEntry> entries;
  entries.reserve(rankData.size());
  // A null row becomes a default entry instead of being skipped, so positions in entries and
  // rankData stay equal; source is used as an index into rankData.
  for (const auto& row : rankData) entries.push_back(row ? RegionEntry{row->diquId, row->score} : RegionEntry{});
  StartList(entries);
  if (txtMyShiLi) txtMyShiLi->SetText(std::to_string(region.GetLastShiLiValue()));
}

std::string UIShiLiLastRankPanel::EntryLabel(int source) const {
  if (source < 0 || source >= static_cast<int>(rankData.size()) || !rankData[static_cast<size_t>(source)])
    return "an archived entry";
  return "the archived region " + std::to_string(rankData[static_cast<size_t>(source)]->diquId);
}

void UIShiLiLastRankPanel::InitRow(UIShiLiItem& row, int place, const RegionPlace& region) {
  // Without a usable archived row the region is shown by its id, with score 0.
  if (region.source >= 0 && region.source < static_cast<int>(rankData.size()) && rankData[static_cast<size_t>(region.source)])
    row.Init(place, *rankData[static_cast<size_t>(region.source)]);
  else
    row.Init(place, region.regionId);
}
