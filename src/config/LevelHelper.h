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
};
