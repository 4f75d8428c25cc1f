#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct AttributeConfig {
  int id = 0;
  std::string name;
  CONFIG_FIELDS(AttributeConfig, id, name)
};

struct AttributeRoot {
  std::vector<AttributeConfig> root;
};

class AttributeHelper : public TableHelper<AttributeRoot> {
 public:
  std::string GetJsonPath() const override;
};
