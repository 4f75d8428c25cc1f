#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"
// The row record is the one the platform interface hands out (its preset ranking list).
#include "core/PlatformRecords.h"

struct RankListRoot {
  std::vector<RankListConfigItem> root;
};

class RankListHelper : public TableHelper<RankListRoot> {
 public:
  std::string GetJsonPath() const override;

  int GeLen() const;
  RankListConfigItem GeItem(int index) const;
};
