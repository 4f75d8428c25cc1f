#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct DiQuConfig {
  int id = 0;
  std::string name;
  std::string nick;
  CONFIG_FIELDS(DiQuConfig, id, name, nick)
};

struct DiQuRoot {
  std::vector<DiQuConfig> root;
};

class DiQuHelper : public TableHelper<DiQuRoot> {
 public:
  std::string GetJsonPath() const override;
};
