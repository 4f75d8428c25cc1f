#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct TalentConfig {
  int id = 0;
  int talent_id = 0;
  ETalentType type_id{};
  std::string name;
  std::string desc;
  EValueType arg_type{};
  int arg = 0;
  int weight = 0;
  CONFIG_FIELDS(TalentConfig, id, talent_id, type_id, name, desc, arg_type, arg, weight)
};

struct TalentRoot {
  std::vector<TalentConfig> root;
};

class TalentHelper : public TableHelper<TalentRoot> {
 public:
  std::string GetJsonPath() const override;
};
