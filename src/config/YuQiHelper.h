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

  // By the current level lv (row lv - 1).
  // The experience of the step to lv + 1; the largest 32-bit value at the last level.
  int GetNextNeedExp(int lv) const;
  float GetAtkSpeed(int lv) const;
  float GetMaxAtkSpeed(int lv) const;
  bool CheckIsMaxLv(int lv) const;
  // The speed one level down (of lv itself at level 1) and one level up (of lv at the top).
  float GetFrontAtkSpeed(int lv) const;
  float GetNextAtkSpeed(int lv) const;
};
