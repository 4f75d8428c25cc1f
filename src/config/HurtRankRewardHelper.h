#pragma once
#include <string>
#include <unordered_map>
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

  // Over the whole table by 0-based row index.
  HurtRankRewardConfig GetRewardByIndex(int index) const;
  // Row positions of a board's first and last band; 0 for board None. A board without bands is
  // an error here and in the two lookups below.
  int GetStartIndex(EZJShiLianBangType bangType) const;
  int GetEndIndex(EZJShiLianBangType bangType) const;
  HurtRankRewardConfig GetConfigByRank(EZJShiLianBangType bangType, int rank) const;
  bool IsHaveReward(int rank, EZJShiLianBangType bangType) const;

  // bang_id -> its bands' row positions in file order
  std::unordered_map<EZJShiLianBangType, std::vector<int>> bangDic;

 protected:
  void BuildIndexes() override;

};
