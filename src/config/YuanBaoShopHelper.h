/*
 * Declares the row layout of a shop table and the helper that answers from it by position or shop
 * id. The rows sit in the root vector, and dic maps a shop id to a position in it, so the map is
 * valid only for the rows it was built from.
 */
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct YuanBaoShopConfig {
  int id = 0;
  int shop_id = 0;
  // Looked up through GetAutoLang before it is handed out, as is jiao_biao_content.
  std::string name;
  int price = 0;
  int limit_buy_everyday = 0;
  std::string show_type;
  std::string icon;
  std::string jiao_biao_content;
  // Four item and count pairs per row; the getters below serve the first, so the others are
  // reached through config.root.
  int item_id1 = 0;
  int item_cnt1 = 0;
  int item_id2 = 0;
  int item_cnt2 = 0;
  int item_id3 = 0;
  int item_cnt3 = 0;
  int item_id4 = 0;
  int item_cnt4 = 0;
  // Kept as a number and compared with 1 by IsTanWindos.
  int isTanWin = 0;
  CONFIG_FIELDS(YuanBaoShopConfig, id, shop_id, name, price, limit_buy_everyday, show_type, icon,
               jiao_biao_content, item_id1, item_cnt1, item_id2, item_cnt2, item_id3, item_cnt3, item_id4,
               item_cnt4, isTanWin)
};

struct YuanBaoShopRoot {
  std::vector<YuanBaoShopConfig> root;
};

class YuanBaoShopHelper : public TableHelper<YuanBaoShopRoot> {
 public:
  std::string GetJsonPath() const override;

  // By row position or by shop_id; an index or shop id without a row is an error.
  int GetLen() const;
  // True from the row count upward, so it can be asked before the getters that take an index.
  bool CheckMaxByIndex(int index) const;
  int GetShopIdByIndex(int index) const;
  std::string GetNameByIndex(int index) const;
  int GetPriceByIndex(int index) const;
  int GetPriceById(int shopId) const;
  int GetRewardItemIdByIndex(int index) const;
  int GetRewardItemIdById(int shopId) const;
  int GetRewardCntByIndex(int index) const;
  int GetRewardCntById(int shopId) const;
  int GetLimitBuyByIndex(int index) const;
  int GetLimitBuyById(int shopId) const;
  std::string GetIconByIndex(int index) const;
  std::string GetJiaoBiaoContentByIndex(int index) const;
  bool IsTanWindos(int index) const;

  // shop_id -> row position
  std::unordered_map<int, int> dic;

 protected:
  void BuildIndexes() override;
};
