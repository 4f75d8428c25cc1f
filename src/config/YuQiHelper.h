#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct YuQiConfig {
  int lv = 0;
  int exp = 0;
  float atk_speed = 0;
  float max_atk_speed = 0;
  CONFIG_FIELDS(YuQiConfig, lv, exp, atk_speed, max_atk_speed)
};

struct YuQiRoot {
  std::vector<YuQiConfig> root;
};

class YuQiHelper : public TableHelper<YuQiRoot> {
 public:
  std::string GetJsonPath() const override;
};
