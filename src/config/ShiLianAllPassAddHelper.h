#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct ShiLianAllPassAddConfig {
  int id = 0;
  int all_pass_cnt = 0;
  int boss_id = 0;
  int hurt_add_ratio = 0;
  int reward_item = 0;
  int extra_add = 0;
  CONFIG_FIELDS(ShiLianAllPassAddConfig, id, all_pass_cnt, boss_id, hurt_add_ratio, reward_item, extra_add)
};

struct ShiLianAllPassAddRoot {
  std::vector<ShiLianAllPassAddConfig> root;
};

class ShiLianAllPassAddHelper : public TableHelper<ShiLianAllPassAddRoot> {
 public:
  std::string GetJsonPath() const override;

  // The row of a boss for `cnt` full clears: its cnt-th row, its last once cnt is past its rows.
  // A boss without rows, or a count below 1, answers a row of zeros.
  ShiLianAllPassAddConfig GetConfig(int cnt, int bossId) const;
  float GetHurtAddRatio(int cnt, int bossId) const;
  float GetHurtAddRatioShow(int cnt, int bossId) const;
  int GetRewardItem(int cnt, int bossId) const;
  int GetExtraAdd(int cnt, int bossId) const;

  // boss_id -> its rows' positions in file order
  std::unordered_map<int, std::vector<int>> dic;

 protected:
  void BuildIndexes() override;

 private:
  const ShiLianAllPassAddConfig* Find(int cnt, int bossId) const;
};
