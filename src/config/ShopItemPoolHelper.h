#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct ShopItemPoolConfig {
  int id = 0;
  int shop_id = 0;
  int item_id = 0;
  int sell_price = 0;
  int init_weight = 0;
  int add_weight = 0;
  int unlock_lv = 0;
  CONFIG_FIELDS(ShopItemPoolConfig, id, shop_id, item_id, sell_price, init_weight, add_weight, unlock_lv)
};

struct ShopItemPoolRoot {
  std::vector<ShopItemPoolConfig> root;
};

class ShopItemPoolHelper : public TableHelper<ShopItemPoolRoot> {
 public:
  std::string GetJsonPath() const override;
};
