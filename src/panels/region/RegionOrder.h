#pragma once
// The order of the regional list: first the downloaded (or archived) entries in their order,
// then every region of the table missing from them with a value of 0, in ascending id, so
// every region of the table gets exactly one place. An entry without a region of the table
// (an unknown province, an id outside the table) or naming a region already placed gets no
// place: it would push the player's own region down, and the reward pays that place.
#include <cstdint>
#include <vector>

struct RegionEntry {
  int regionId = 0;  // 0 (or outside 1..count): not a region of the table
  int64_t score = 0;
};

struct RegionPlace {
  int regionId = 0;
  int64_t score = 0;
  // The position of the entry among the downloaded ones, -1 for a region missing from them.
  int source = -1;
};

struct RegionOrderResult {
  std::vector<RegionPlace> places;  // place i + 1
  // Positions of the entries that got no place, with why.
  struct Skip {
    int source = 0;
    bool unknown = false;  // else a repeat of a region already placed
  };
  std::vector<Skip> skipped;
};

namespace region_order {
RegionOrderResult Order(const std::vector<RegionEntry>& entries, int regionCount);
}
