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

  // The first and last level (an empty table is an error).
  int GetFirstLv() const;
  int GetMaxLv() const;
  // The experience of level lv (row lv - 1), 0 outside the first to last level.
  int GetExpByLv(int lv) const;
  int GetNextLvExp(int lv) const;
  bool CheckMax(int lv) const;
};
