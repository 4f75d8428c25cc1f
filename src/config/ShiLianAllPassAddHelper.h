#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct ShiLianAllPassAddConfig {
  int id = 0;
  int all_pass_cnt = 0;
  int boss_id = 0;
  int hurt_add_ratio = 0;
  int reward_item = 0;
  int extra_add = 0;
  CONFIG_FIELDS(ShiLianAllPassAddConfig, id, all_pass_cnt, boss_id, hurt_add_ratio, reward_item, extra_add)
};

struct ShiLianAllPassAddRoot {
  std::vector<ShiLianAllPassAddConfig> root;
};

class ShiLianAllPassAddHelper : public TableHelper<ShiLianAllPassAddRoot> {
 public:
  std::string GetJsonPath() const override;
};
