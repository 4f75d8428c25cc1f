#pragma once
// Last week's final regional list as the module archived it at the weekly roll-over.
#include <memory>
#include <vector>

#include "data/ShiLi.h"
#include "panels/region/RegionListPanel.h"

class UIShiLiLastRankPanel : public RegionListPanel {
 public:
  std::vector<std::shared_ptr<DiQuRankItemData>> rankData;
  int myZoneId = 0;

  void Start() override { ShowRank(); }
  void ShowRank();

 protected:
  std::string EntryLabel(int source) const override;
  void InitRow(UIShiLiItem& row, int place, const RegionPlace& region) override;
  int OwnRegion() const override { return myZoneId; }
};
