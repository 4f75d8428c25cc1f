#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct ItemCombineConfig {
  int id = 0;
  int mat1 = 0;
  int mat2 = 0;
  int mat3 = 0;
  int combine_item = 0;
  bool is_type5_shenqi_valid = false;
  CONFIG_FIELDS(ItemCombineConfig, id, mat1, mat2, mat3, combine_item, is_type5_shenqi_valid)
};

struct ItemCombineRoot {
  std::vector<ItemCombineConfig> root;
};

class ItemCombineHelper : public TableHelper<ItemCombineRoot> {
 public:
  std::string GetJsonPath() const override;
};
