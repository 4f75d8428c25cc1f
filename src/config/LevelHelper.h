/*
 * Describes the level table and its reader. A level id is a row position counted from 1 and no
 * index is built, so the rows must stand in level order without gaps, or a getter answers for
 * another level.
 */
#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct LevelConfig {
  int id = 0;
  std::string name;
  std::string desc;
  std::string scene_path;
  int xiao_guai = 0;
  int boss = 0;
  int kill_enemy_target_cnt = 0;
  int reward_cnt = 0;
  int beyond_ratio = 0;
  std::string pass_desc;
  int pass_level_time = 0;
  CONFIG_FIELDS(LevelConfig, id, name, desc, scene_path, xiao_guai, boss, kill_enemy_target_cnt, reward_cnt,
               beyond_ratio, pass_desc, pass_level_time)
};

struct LevelRoot {
  std::vector<LevelConfig> root;
};

class LevelHelper : public TableHelper<LevelRoot> {
 public:
  std::string GetJsonPath() const override;

  // Row lvId - 1; an id outside the table is an error.
  std::string GetName(int lvId) const;
  std::string GetDesc(int lvId) const;
  std::string GetPassDesc(int lvId) const;
  int GetXiaoGuai(int lvId) const;
  int GetBoss(int lvId) const;
  int GetMaxCatchCnt(int lv) const;
  int GetRewardCnt(int lv) const;
  int GetPassLevelTime(int lv) const;
  // Counts the table's rows, which need not equal the last level used by the two checks below.
  int GetLen() const;
  // Against the last level of a run, the parameter "pass_lv_id".
  bool CheckNextLvIsMax(int lv) const;
  bool CheckCurLvIsMax(int lv) const;
};
