// The order of the regional list as a plain function: downloaded entries first, then the
// missing regions in ascending id; unknown and repeated entries take no place.
#include <gtest/gtest.h>

#include "panels/region/RegionOrder.h"

namespace {

struct Case {
  const char* what;
  std::vector<RegionEntry> entries;
  int count;
  // Runs parallel to scores: the same index in both describes one place, and a region filled in
  // from the table has score 0.
  std::vector<int> regions;           // by place
  std::vector<int64_t> scores;        // by place
  // The first value is the entry's index in the download. The second is true for an id outside 1
  // to count and false for a repeated one.
  std::vector<std::pair<int, bool>> skipped;  // source, unknown
};

TEST(RegionOrder, PlacesEveryRegionOfTheTableOnce) {
  // In the case with more entries than regions, count is 2: entries 0 and 1 take the places, entry
  // 2 has id 0 and is unknown, entry 3 repeats region 1.
  const std::vector<Case> cases = {
      {"empty download", {}, 5, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {}},
      {"regions 5 and 2", {{5, 90}, {2, 40}}, 5, {5, 2, 1, 3, 4}, {90, 40, 0, 0, 0}, {}},
      {"every region downloaded", {{3, 9}, {1, 8}, {2, 7}}, 3, {3, 1, 2}, {9, 8, 7}, {}},
      {"an unknown province before the own region", {{0, 99}, {4, 50}}, 5, {4, 1, 2, 3, 5}, {50, 0, 0, 0, 0}, {{0, true}}},
      {"an id past the table", {{6, 99}, {-1, 98}, {2, 10}}, 5, {2, 1, 3, 4, 5}, {10, 0, 0, 0, 0}, {{0, true}, {1, true}}},
      {"a region named twice keeps its first place", {{2, 30}, {2, 20}, {1, 10}}, 3, {2, 1, 3}, {30, 10, 0}, {{1, false}}},
      {"more entries than regions", {{1, 5}, {2, 4}, {0, 3}, {1, 2}}, 2, {1, 2}, {5, 4}, {{2, true}, {3, false}}},
      {"no regions at all", {{1, 5}}, 0, {}, {}, {{0, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RegionOrderResult r = region_order::Order(c.entries, c.count);
    std::vector<int> regions;
    std::vector<int64_t> scores;
    for (const auto& p : r.places) {
      regions.push_back(p.regionId);
      scores.push_back(p.score);
    }
    EXPECT_EQ(regions, c.regions);
    EXPECT_EQ(scores, c.scores);
    // Compared in order too, so skipped entries must be reported in download order.
    std::vector<std::pair<int, bool>> skipped;
    for (const auto& s : r.skipped) skipped.emplace_back(s.source, s.unknown);
    EXPECT_EQ(skipped, c.skipped);
  }
}

TEST(RegionOrder, APlaceNamesTheEntryItCameFrom) {
  // Entry 0 is unknown and entry 2 repeats region 3, so the places come from entries 1 and 3.
  // Region 2 has no entry and gets source -1.
  const RegionOrderResult r = region_order::Order({{0, 1}, {3, 2}, {3, 3}, {1, 4}}, 3);
  ASSERT_EQ(r.places.size(), 3u);
  EXPECT_EQ(r.places[0].source, 1);
  EXPECT_EQ(r.places[1].source, 3);
  EXPECT_EQ(r.places[2].source, -1);
}

}  // namespace
