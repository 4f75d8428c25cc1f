/*
 * Builds a ranked list of regions a row at a time. StartList fixes the order once and starts the
 * ticker; Update drives it, and each step calls CreateItem for the place in createRank. Derived
 * panels supply the row contents and the player's region through the virtual methods.
 */
#include "panels/region/RegionListPanel.h"

#include <algorithm>

#include "config/DiQuHelper.h"
#include "config/HelperMgr.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/region/UIShiLiItem.h"

REGISTER_COMPONENT(RegionListPanel, engine::Component) {
  type.Field("pref", &RegionListPanel::pref);
  type.Field("rankRoot", &RegionListPanel::rankRoot);
  type.Field("myZone", &RegionListPanel::myZone);
  type.Field("txtMyShiLi", &RegionListPanel::txtMyShiLi);
  type.Field("createCD", &RegionListPanel::createCD);
  type.Method("DeleteMy", &RegionListPanel::DeleteMy);
}

engine::GameObject* RegionListPanel::RowParent() const {
  if (!rankRoot || !rankRoot->content) return nullptr;
  return rankRoot->content->gameObject();
}

void RegionListPanel::StartList(const std::vector<RegionEntry>& entries) {
  const int count = HelperMgr::Get<DiQuHelper>().GetLen();
  order_ = region_order::Order(entries, count);
  for (const auto& skip : order_.skipped) {
    if (skip.unknown)
      engine::Log::Warningf("{}: {} is not a region of the region table; it gets no row", gameObject()->name(),
                            EntryLabel(skip.source));
    else
      engine::Log::Warningf("{}: {} names a region listed already; it gets no row", gameObject()->name(),
                            EntryLabel(skip.source));
  }
  zoneList.clear();
  // Pushed from the highest id down: 3 regions give 3, 2, 1.
  for (int id = count; id >= 1; --id) zoneList.push_back(id);
  createRank = 1;
  createTimer = createCD;
  // A fresh ticker drops the steps still due from an earlier StartList.
  rows_ = RowTicker(RowTicker::Clock::Scaled, createCD);
  engine::Ref<RegionListPanel> self(this);
  rows_.Start(
      static_cast<int>(order_.places.size()),
      [self](int) {
        if (self.IsLive()) self->CreateItem();
      },
      false);
}

void RegionListPanel::Update() { rows_.Tick(); }

// createRank counts from 1, so rank 1 reads places[0]. Before StartList it is 0 and after the last
// row it is one past the end; both make this call do nothing.
void RegionListPanel::CreateItem() {
  const int index = createRank - 1;
  if (index < 0 || index >= static_cast<int>(order_.places.size())) return;
  const RegionPlace region = order_.places[static_cast<size_t>(index)];
  // Moves on before the row is made, so a missing template or parent costs that row only and the
  // next step takes the next place.
  const int place = createRank++;
  zoneList.erase(std::remove(zoneList.begin(), zoneList.end(), region.regionId), zoneList.end());
  createTimer = zoneList.empty() ? 0 : createCD;
  if (engine::GameObject* parent = RowParent(); parent && pref) {
    if (engine::GameObject* row = engine::Instantiate(*pref, parent)) {
      if (auto* item = row->GetComponent<UIShiLiItem>()) InitRow(*item, place, region);
      row->SetActive(true);
    }
  }
  // The pinned row is filled when the list reaches the player's region, with the same place
  // number, even if the list row could not be created. An OwnRegion outside the table never
  // matches, and the pinned row is left alone.
  if (region.regionId == OwnRegion() && myZone) {
    InitRow(*myZone, place, region);
    OnOwnRow(place);
  }
}

void RegionListPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
