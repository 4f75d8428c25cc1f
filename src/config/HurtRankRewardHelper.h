#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct HurtRankRewardConfig {
  int id = 0;
  EZJShiLianBangType bang_id{};
  int rank_down = 0;
  int rank_up = 0;
  int reward_item_id1 = 0;
  int reward_item_cnt1 = 0;
  int reward_item_id2 = 0;
  int reward_item_cnt2 = 0;
  int reward_item_id3 = 0;
  int reward_item_cnt3 = 0;
  int reward_item_id4 = 0;
  int reward_item_cnt4 = 0;
  int reward_item_id5 = 0;
  int reward_item_cnt5 = 0;
  CONFIG_FIELDS(HurtRankRewardConfig, id, bang_id, rank_down, rank_up, reward_item_id1, reward_item_cnt1,
               reward_item_id2, reward_item_cnt2, reward_item_id3, reward_item_cnt3, reward_item_id4,
               reward_item_cnt4, reward_item_id5, reward_item_cnt5)
};

struct HurtRankRewardRoot {
  std::vector<HurtRankRewardConfig> root;
};

class HurtRankRewardHelper : public TableHelper<HurtRankRewardRoot> {
 public:
  std::string GetJsonPath() const override;
};
