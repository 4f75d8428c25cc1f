#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct YaoQingRewardConfig {
  int id = 0;
  int stage = 0;
  int need_num = 0;
  int item_id1 = 0;
  int item_count1 = 0;
  int item_id2 = 0;
  int item_count2 = 0;
  CONFIG_FIELDS(YaoQingRewardConfig, id, stage, need_num, item_id1, item_count1, item_id2, item_count2)
};

struct YaoQingRewardRoot {
  std::vector<YaoQingRewardConfig> root;
};

class YaoQingRewardHelper : public TableHelper<YaoQingRewardRoot> {
 public:
  std::string GetJsonPath() const override;

  // Row stage - 1; a row of zeros outside 1..row count.
  YaoQingRewardConfig GetConfig(int stage) const;
  bool isMax(int finishStage) const;
  // A stage outside the rows is an error.
  int GetNeedProcess(int stage) const;
};
