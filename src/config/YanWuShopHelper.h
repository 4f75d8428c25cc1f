#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct YanWuShopConfig {
  int id = 0;
  int shop_id = 0;
  int item_id = 0;
  int price = 0;
  bool is_jueshi = false;
  CONFIG_FIELDS(YanWuShopConfig, id, shop_id, item_id, price, is_jueshi)
};

struct YanWuShopRoot {
  std::vector<YanWuShopConfig> root;
};

class YanWuShopHelper : public TableHelper<YanWuShopRoot> {
 public:
  std::string GetJsonPath() const override;
};
