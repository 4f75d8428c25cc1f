#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct TeQuanLvExpConfig {
  int lv = 0;
  int exp = 0;
  CONFIG_FIELDS(TeQuanLvExpConfig, lv, exp)
};

struct TeQuanLvExpRoot {
  std::vector<TeQuanLvExpConfig> root;
};

class TeQuanLvExpHelper : public TableHelper<TeQuanLvExpRoot> {
 public:
  std::string GetJsonPath() const override;
};
