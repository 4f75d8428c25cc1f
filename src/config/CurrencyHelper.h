#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct CurrencyConfigItem {
  int id = 0;
  int item_id = 0;
  std::string name;
  EBagItemType type{};
  std::string type_desc;
  EQuality quality{};
  std::string icon;
  std::string desc1;
  std::string desc2;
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
};
