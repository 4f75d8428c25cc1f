#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct TeQuanTypeConfig {
  int lv = 0;
  ETeQuanType te_quan_type{};
  EValueType arg_type{};
  std::string desc;
  CONFIG_FIELDS(TeQuanTypeConfig, lv, te_quan_type, arg_type, desc)
};

struct TeQuanTypeRoot {
  std::vector<TeQuanTypeConfig> root;
};

class TeQuanTypeHelper : public TableHelper<TeQuanTypeRoot> {
 public:
  std::string GetJsonPath() const override;

  // Kind t is row t - 1; a kind outside the rows is an error.
  EValueType GetValueType(ETeQuanType type) const;
  std::string GetDesc(ETeQuanType type) const;
};
