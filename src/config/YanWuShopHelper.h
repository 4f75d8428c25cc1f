#pragma once
#include <string>
#include <unordered_map>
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

  int GetLen() const;
  int GetShopIdByIndex(int index) const;
  // 0 when no row sells the item.
  int GetShopIdByItemId(int itemId) const;
  // 999999999 (unpayable) for an unknown shop id.
  int GetPriceByShopId(int id) const;
  // 1 for an unknown shop id.
  int GetItemIdByShopId(int id) const;
  bool IsJueShiByItemId(int itemId) const;

  // shop_id -> row position; item_id -> row position; prized items in file order
  std::unordered_map<int, int> dic;
  std::unordered_map<int, int> itemDic;
  std::vector<int> jueshiItemIdList;

 protected:
  void BuildIndexes() override;
};
