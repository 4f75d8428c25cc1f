#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct RankListConfigItem {
  int id = 0;
  std::string name;
  int score = 0;
  int add_ex = 0;
  std::string path;
  CONFIG_FIELDS(RankListConfigItem, id, name, score, add_ex, path)
};

struct RankListRoot {
  std::vector<RankListConfigItem> root;
};

class RankListHelper : public TableHelper<RankListRoot> {
 public:
  std::string GetJsonPath() const override;

  int GeLen() const;
  RankListConfigItem GeItem(int index) const;
};
