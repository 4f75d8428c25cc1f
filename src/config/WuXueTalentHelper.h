#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct WuXueTalentConfig {
  int id = 0;
  EWuXueType type{};
  int qianli_value = 0;
  EQuality quality{};
  std::string ci_tiao;
  int rumen_arg = 0;
  CONFIG_FIELDS(WuXueTalentConfig, id, type, qianli_value, quality, ci_tiao, rumen_arg)
};

struct WuXueTalentRoot {
  std::vector<WuXueTalentConfig> root;
};

class WuXueTalentHelper : public TableHelper<WuXueTalentRoot> {
 public:
  std::string GetJsonPath() const override;

  // Talent id n is row n - 1; an id outside the table is an error.
  EQuality GetQuality(int id) const;
  int GetRuMenArg(int id) const;
  int GetQianLiQualityValue(int id) const;
};
