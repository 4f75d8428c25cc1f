#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct WuXueQualityTypeConfig {
  int id = 0;
  EWuXueType type{};
  EQuality quality{};
  int need_genji_lv = 0;
  int attr1_id = 0;
  int attr2_id = 0;
  int attr3_id = 0;
  int quality_arg = 0;
  int lv2_resume = 0;
  int lv3_resume = 0;
  CONFIG_FIELDS(WuXueQualityTypeConfig, id, type, quality, need_genji_lv, attr1_id, attr2_id, attr3_id,
               quality_arg, lv2_resume, lv3_resume)
};

struct WuXueQualityTypeRoot {
  std::vector<WuXueQualityTypeConfig> root;
};

class WuXueQualityTypeHelper : public TableHelper<WuXueQualityTypeRoot> {
 public:
  std::string GetJsonPath() const override;
};
