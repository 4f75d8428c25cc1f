#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct LingLongTaConfig {
  int id = 0;
  int slot_id = 0;
  int layer = 0;
  int resume = 0;
  CONFIG_FIELDS(LingLongTaConfig, id, slot_id, layer, resume)
};

struct LingLongTaRoot {
  std::vector<LingLongTaConfig> root;
};

class LingLongTaHelper : public TableHelper<LingLongTaRoot> {
 public:
  std::string GetJsonPath() const override;
};
