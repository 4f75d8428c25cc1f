/*
 * Declares the currency table's row type and the helper that answers questions about one item.
 * Lookups use item_id and go through dic to a position in the row vector. Rows and index therefore
 * have to change together: after the rows are replaced or reordered, BuildIndexes must run before
 * the next lookup.
 */
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct CurrencyConfigItem {
  int id = 0;
  // The key of every lookup here; the separate id field is not used to find a row.
  int item_id = 0;
  std::string name;
  EBagItemType type{};
  std::string type_desc;
  EQuality quality{};
  std::string icon;
  std::string desc1;
  std::string desc2;
  // Read by both IsUnique and CheckUnique.
  bool is_unique = false;
  int re_wu_xue = 0;
  int re_equip = 0;
  int price = 0;
  int exchange = 0;
  bool can_learn = false;
  EItemUseType can_use{};
  bool can_sell = false;
  int use_reward_item = 0;
  int user_reward_item_count = 0;
  std::string from_tips;
  CONFIG_FIELDS(CurrencyConfigItem, id, item_id, name, type, type_desc, quality, icon, desc1, desc2,
               is_unique, re_wu_xue, re_equip, price, exchange, can_learn, can_use, can_sell,
               use_reward_item, user_reward_item_count, from_tips)
};

struct CurrencyRoot {
  std::vector<CurrencyConfigItem> root;
};

class CurrencyHelper : public TableHelper<CurrencyRoot> {
 public:
  std::string GetJsonPath() const override;

  // By item_id; an id without a row is an error.
  bool CheckItemIdValid(int itemId) const;
  bool ContainsItemId(int itemId) const;
  // Like the other text getters, returns a new string made from the raw text in the row.
  std::string GetName(int itemId) const;
  std::string GetLittleType(int itemId) const;
  std::string GetDesc1(int itemId) const;
  std::string GetDesc2(int itemId) const;
  std::string GetFromTips(int itemId) const;
  std::string GetColorName(int itemId, bool isChangeWhite) const;
  std::string GetIconPath(int itemId) const;
  EQuality GetItemQuality(int itemId) const;
  EBagItemType GetItemType(int itemId) const;
  int GetReferEquipId(int itemId) const;
  int GetReferWuXue(int itemId) const;
  bool isCanLearn(int itemId) const;
  EItemUseType isCanUse(int itemId) const;
  int GetDuiHuanPrice(int itemId) const;
  int GetSellPrice(int itemId) const;
  bool IsUnique(int itemId) const;
  bool CheckUnique(int itemId) const;
  int GetUseRewardItem(int itemId) const;
  int GetUseRewardItemCnt(int itemId) const;
  bool IsCanSell(int itemId) const;

  // item_id -> row position
  std::unordered_map<int, int> dic;

 protected:
  // Refills dic from the rows and drops what it held before.
  void BuildIndexes() override;

 private:
  // Hands out a reference and not a copy, so callers should not keep it across a change of the
  // rows.
  const CurrencyConfigItem& Row(int itemId) const;
};
