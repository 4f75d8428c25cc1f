/*
 * Ranks regions in two passes that share the placed flags, indexed directly by region id with slot
 * 0 unused.
 */
#include "panels/region/RegionOrder.h"

namespace region_order {

RegionOrderResult Order(const std::vector<RegionEntry>& entries, int regionCount) {
  RegionOrderResult out;
  const int count = regionCount > 0 ? regionCount : 0;
  std::vector<bool> placed(static_cast<size_t>(count) + 1, false);
  out.places.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < entries.size(); ++i) {
    const RegionEntry& e = entries[i];
    const int source = static_cast<int>(i);
    if (e.regionId < 1 || e.regionId > count) {
      out.skipped.push_back({source, true});
      continue;
    }
    if (placed[static_cast<size_t>(e.regionId)]) {
      out.skipped.push_back({source, false});
      continue;
    }
    placed[static_cast<size_t>(e.regionId)] = true;
    out.places.push_back({e.regionId, e.score, source});
  }
  // With 3 regions and entries 2, 7, 2, 1 the places are 2, 1, 3; 7 is skipped as unknown and the
  // second 2 as a repeat.
  for (int id = 1; id <= count; ++id)
    if (!placed[static_cast<size_t>(id)]) out.places.push_back({id, 0, -1});
  return out;
}

}  // namespace region_order
