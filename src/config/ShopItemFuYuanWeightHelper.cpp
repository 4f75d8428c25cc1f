/*
 * Keeps one luck factor per quality as the table's integer and scales it with ScaleTenth when
 * read.
 */
#include "config/ShopItemFuYuanWeightHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/shop_item_fuyuan_weight_cf.json";
}

std::string ShopItemFuYuanWeightHelper::GetJsonPath() const { return kKey; }

void ShopItemFuYuanWeightHelper::BuildIndexes() {
  qualityFuYuanDic.clear();
  // If a quality has several rows, the last one counts.
  for (const auto& r : config.root) qualityFuYuanDic[r.quality] = r.quality_arg;
}

float ShopItemFuYuanWeightHelper::GetQualityArg(EQuality quality) const {
  auto it = qualityFuYuanDic.find(quality);
  return it == qualityFuYuanDic.end() ? 0.0f : ScaleTenth(static_cast<float>(it->second));
}
