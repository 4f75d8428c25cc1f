#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct WuXueConfig {
  int id = 0;
  int wu_xue_id = 0;
  std::string name;
  EWuXueType type{};
  std::string jian_ying;
  EQuality quality{};
  int talent_rumen = 0;
  int talent_qianli = 0;
  int add_attribute_value = 0;
  EAttribute study_need_attribute{};
  int study_need_value = 0;
  std::string desc;
  CONFIG_FIELDS(WuXueConfig, id, wu_xue_id, name, type, jian_ying, quality, talent_rumen, talent_qianli,
               add_attribute_value, study_need_attribute, study_need_value, desc)
};

struct WuXueRoot {
  std::vector<WuXueConfig> root;
};

class WuXueHelper : public TableHelper<WuXueRoot> {
 public:
  std::string GetJsonPath() const override;
};
