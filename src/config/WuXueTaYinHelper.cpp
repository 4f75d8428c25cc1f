/*
 * Reads the item costs of copying an art from a table whose row order stands for quality.
 */
#include "config/WuXueTaYinHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/wu_xue_ta_yin_cf.json";
}

std::string WuXueTaYinHelper::GetJsonPath() const { return kKey; }

std::optional<std::vector<ItemData>> WuXueTaYinHelper::GetResumeItems(EQuality quality) const {
  // Row lookup starts at id 1, so None has no row and must leave before RowById.
  if (quality == EQuality::None) return std::nullopt;
  // The row is found by position and its own quality column is not compared, so the file must list
  // qualities in order without gaps.
  const auto& r = RowById(config.root, static_cast<int>(quality), kKey);
  return std::vector<ItemData>{{r.resume_item1, r.resume_item1_cnt},
                               {r.resume_item2, r.resume_item2_cnt},
                               {r.resume_item3, r.resume_item3_cnt},
                               {r.resume_item4, r.resume_item4_cnt}};
}

std::vector<int> WuXueTaYinHelper::GetDefaultResumeItemList() const {
  const auto& r = RowByIndex(config.root, 0, kKey);
  return {r.resume_item1, r.resume_item2, r.resume_item3, r.resume_item4};
}
