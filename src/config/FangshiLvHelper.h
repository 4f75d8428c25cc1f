#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct FangshiLvHelperItem {
  int index = 0;
  int id = 0;
  int lv = 0;
  int prop_1_cnt = 0;
  int prop_2_cnt = 0;
  int prop_3_cnt = 0;
  int prop_4_cnt = 0;
  int prop_5_cnt = 0;
  int addjinbi = 0;
  CONFIG_FIELDS(FangshiLvHelperItem, index, id, lv, prop_1_cnt, prop_2_cnt, prop_3_cnt, prop_4_cnt,
               prop_5_cnt, addjinbi)
};

struct FangshiLvHelperRoot {
  std::vector<FangshiLvHelperItem> root;
};

class FangshiLvHelper : public TableHelper<FangshiLvHelperRoot> {
 public:
  std::string GetJsonPath() const override;
};
