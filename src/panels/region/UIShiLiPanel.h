#pragma once
// The regional ranking: refreshes the game clock from the server, lets the module roll the
// week over, uploads the player's value, downloads the regions' totals and lists every
// region, the player's own pinned; its place is the rank the regional reward pays.
#include <vector>

#include "core/PlatformRecords.h"
#include "panels/region/RegionListPanel.h"

class UIShiLiPanel : public RegionListPanel {
 public:
  static constexpr const char* kName = "UIShiLiPanel";

  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::GameObject> rewardEnter;
  engine::Ref<engine::GameObject> btnLast;
  std::vector<ShiLiRankItemData> rankData;
  // The own region's place; 0 until its row is built.
  int myZoneRank = 0;

  void Start() override;
  void Refresh();
  void ShowRank();
  void OnLastRankClick();
  void OnRankRewardEnterClick();
  // Bound to the regional day change: the panel opens anew on the new day.
  void OnNextDay();

 protected:
  std::string EntryLabel(int source) const override;
  void InitRow(UIShiLiItem& row, int place, const RegionPlace& region) override;
  int OwnRegion() const override;
  void OnOwnRow(int place) override { myZoneRank = place; }

 private:
  void OnTimeAnswer();
  void OnListAnswer(const std::shared_ptr<std::vector<ShiLiRankItemData>>& list);
};
