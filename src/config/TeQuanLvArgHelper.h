#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct TeQuanLvArgConfig {
  int id = 0;
  int lv = 0;
  ETeQuanType te_quan_type{};
  int arg = 0;
  CONFIG_FIELDS(TeQuanLvArgConfig, id, lv, te_quan_type, arg)
};

struct TeQuanLvArgRoot {
  std::vector<TeQuanLvArgConfig> root;
};

class TeQuanLvArgHelper : public TableHelper<TeQuanLvArgRoot> {
 public:
  std::string GetJsonPath() const override;
};
