#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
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

  // The display name of an attribute; the empty text for 0 (row id - 1 otherwise).
  std::string GetName(int id) const;
  std::string GetName(EAttribute attribute) const;
};
