#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct BagLevelConfig {
  int lv = 0;
  int capacity = 0;
  int resume = 0;
  int resume_mat1 = 0;
  int resume_mat1_cnt = 0;
  int resume_mat2 = 0;
  int resume_mat2_cnt = 0;
  int resume_mat3 = 0;
  int resume_mat3_cnt = 0;
  CONFIG_FIELDS(BagLevelConfig, lv, capacity, resume, resume_mat1, resume_mat1_cnt, resume_mat2,
               resume_mat2_cnt, resume_mat3, resume_mat3_cnt)
};

struct BagLevelRoot {
  std::vector<BagLevelConfig> root;
};

class BagLevelHelper : public TableHelper<BagLevelRoot> {
 public:
  std::string GetJsonPath() const override;

  // A copy of the row of level lv (row lv - 1).
  BagLevelConfig GetConfig(int lv) const;
  // The capacity of the player's current bag level.
  int GetCurCapacity() const;
  // The capacity of level lv, clamped to the table.
  int GetCapacity(int lv) const;
  bool CheckMaxLevel(int lv) const;
  // The lowest level whose capacity holds `realNum` items (the last level when none does).
  int GetBaoDiBagLv(int realNum) const;
};
