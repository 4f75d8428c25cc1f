#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct ShopLvConfig {
  int id = 0;
  int lv = 0;
  int resume = 0;
  int reward_refresh_cnt = 0;
  int unlock1 = 0;
  int unlock2 = 0;
  int unlock3 = 0;
  int unlock4 = 0;
  int unlock5 = 0;
  int unlock6 = 0;
  int unlock7 = 0;
  int unlock8 = 0;
  int unlock9 = 0;
  int unlock10 = 0;
  int unlock11 = 0;
  int unlock12 = 0;
  CONFIG_FIELDS(ShopLvConfig, id, lv, resume, reward_refresh_cnt, unlock1, unlock2, unlock3, unlock4,
               unlock5, unlock6, unlock7, unlock8, unlock9, unlock10, unlock11, unlock12)
};

struct ShopLvRoot {
  std::vector<ShopLvConfig> root;
};

class ShopLvHelper : public TableHelper<ShopLvRoot> {
 public:
  std::string GetJsonPath() const override;

  // The reader's own list of the goods level lv + 1 adds; null at the top level or when none.
  const std::vector<int>* GetNextUnlockItems(int lv) const;
  bool CheckMax(int lv) const;
  // Level n is row n; beyond the rows is an error.
  int GetNextResume(int lv) const;
  int GetRewardRefreshCnt(int lv) const;
  int GetFirstLv() const;

  // lv -> the goods its rows list, in column order
  std::unordered_map<int, std::vector<int>> nextUnlockDic;

 protected:
  void BuildIndexes() override;
};
