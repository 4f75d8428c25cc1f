#pragma once
// What the regional list and last week's list share: the rows of every region of the table
// in the order of region_order (one per 0.01 s of scaled time), the player's region repeated
// in the pinned row, and the player's value.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"
#include "panels/region/RegionOrder.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine
class UIShiLiItem;

class RegionListPanel : public engine::Component {
 public:
  std::shared_ptr<engine::TemplateAsset> pref;
  engine::ScrollRect* rankRoot = nullptr;
  UIShiLiItem* myZone = nullptr;
  engine::Text* txtMyShiLi = nullptr;
  int createRank = 0;
  float createTimer = 0;
  float createCD = 0.01f;
  // Regions that have no row yet, the smallest id last.
  std::vector<int> zoneList;

  void Update() override;
  // Builds the row of place `createRank` and moves on.
  void CreateItem();
  void DeleteMy();

  engine::GameObject* RowParent() const;
  const std::vector<RegionPlace>& Places() const { return order_.places; }
  bool IsBuildingRows() const { return rows_.Building(); }

 protected:
  // Orders `entries` (logging each one that gets no place, named by EntryLabel) and starts
  // the rows.
  void StartList(const std::vector<RegionEntry>& entries);
  virtual std::string EntryLabel(int source) const = 0;
  // Fills a row (and the pinned row) of one place.
  virtual void InitRow(UIShiLiItem& row, int place, const RegionPlace& region) = 0;
  // The region of the pinned row.
  virtual int OwnRegion() const = 0;
  // The pinned row has been filled for `place`.
  virtual void OnOwnRow(int) {}

 private:
  RegionOrderResult order_;
  RowTicker rows_{RowTicker::Clock::Scaled};
};
