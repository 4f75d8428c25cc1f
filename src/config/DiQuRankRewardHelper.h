/*
 * Describes reward rows for rank bands and leaves their loading and lookup to RankBandTable.
 */
#pragma once
#include <string>
#include <vector>

#include "config/RankBandTable.h"

struct DiQuRankRewardConfig {
  int id = 0;
  int rank_down = 0;
  int rank_up = 0;
  /* Items and counts pair up by number: reward_item1 goes with reward_item_cnt1, and so on up to
     5. */
  int reward_item1 = 0;
  int reward_item_cnt1 = 0;
  int reward_item2 = 0;
  int reward_item_cnt2 = 0;
  int reward_item3 = 0;
  int reward_item_cnt3 = 0;
  int reward_item4 = 0;
  int reward_item_cnt4 = 0;
  int reward_item5 = 0;
  int reward_item_cnt5 = 0;
  CONFIG_FIELDS(DiQuRankRewardConfig, id, rank_down, rank_up, reward_item1, reward_item_cnt1, reward_item2,
               reward_item_cnt2, reward_item3, reward_item_cnt3, reward_item4, reward_item_cnt4,
               reward_item5, reward_item_cnt5)
};

struct DiQuRankRewardRoot {
  std::vector<DiQuRankRewardConfig> root;
};

/* Adds only a constructor, so a change in the base's behaviour shows here directly. */
class DiQuRankRewardHelper : public RankBandTable<DiQuRankRewardRoot> {
 public:
  DiQuRankRewardHelper();
};
