#pragma once
#include <string>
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
};
