#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct MissionTypeConfig {
  int id = 0;
  EMissionType type{};
  int belong_system = 0;
  int guid1 = 0;
  int guid2 = 0;
  int guid3 = 0;
  CONFIG_FIELDS(MissionTypeConfig, id, type, belong_system, guid1, guid2, guid3)
};

struct MissionTypeRoot {
  std::vector<MissionTypeConfig> root;
};

class MissionTypeHelper : public TableHelper<MissionTypeRoot> {
 public:
  std::string GetJsonPath() const override;

  // The soft-guide ids shown with missions of the kind of mission `configId`, those above 0.
  std::vector<int> GetGuidIdList(int configId) const;
};
