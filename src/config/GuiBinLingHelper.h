#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct GuiBinLingConfig {
  int id = 0;
  int lv = 0;
  int need_shengwang = 0;
  int item_zhekou = 0;
  int ads_refresh_reward_cnt = 0;
  int add_shengwang = 0;
  CONFIG_FIELDS(GuiBinLingConfig, id, lv, need_shengwang, item_zhekou, ads_refresh_reward_cnt, add_shengwang)
};

struct GuiBinLingRoot {
  std::vector<GuiBinLingConfig> root;
};

class GuiBinLingHelper : public TableHelper<GuiBinLingRoot> {
 public:
  std::string GetJsonPath() const override;
};
