#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"
#include "config/SearchTextEntry.h"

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

  // The shop ids of unlock levels 0 .. lv, level by level, each level's in file order.
  std::vector<int> GetUnlockItems(int lv) const;
  // By shop_id; an entry without a row is an error.
  int GetInitWeight(int id) const;
  int GetAddWeight(int id) const;
  int GetItemId(int id) const;
  int GetPrice(int id) const;
  int GetUnlockLv(int id) const;
  // The shop id of the last entry selling the item; 0 when none.
  int GetShopIdWithItemId(int itemId) const;
  // Appends one name entry per entry with unlock_lv up to 100 (run once: it does not clear).
  void BuildSearchIndex();
  // The reader's own search list.
  std::vector<SearchTextEntry>& GetSearchIndexList();

  // shop_id -> row position; item_id -> shop_id; unlock_lv -> shop ids in file order
  std::unordered_map<int, int> dic;
  std::unordered_map<int, int> itemDic;
  std::unordered_map<int, std::vector<int>> unlockDic;
  std::vector<SearchTextEntry> searchList;

 protected:
  void BuildIndexes() override;
};
