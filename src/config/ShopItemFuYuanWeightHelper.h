#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct ShopItemFuYuanWeightConfig {
  int id = 0;
  EQuality quality{};
  int quality_arg = 0;
  CONFIG_FIELDS(ShopItemFuYuanWeightConfig, id, quality, quality_arg)
};

struct ShopItemFuYuanWeightRoot {
  std::vector<ShopItemFuYuanWeightConfig> root;
};

class ShopItemFuYuanWeightHelper : public TableHelper<ShopItemFuYuanWeightRoot> {
 public:
  std::string GetJsonPath() const override;

  // The luck factor of a quality; 0 for a quality without a row.
  float GetQualityArg(EQuality quality) const;

  // quality -> quality_arg
  std::unordered_map<EQuality, int> qualityFuYuanDic;

 protected:
  void BuildIndexes() override;
};
