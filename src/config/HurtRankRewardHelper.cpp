/*
 * Finds rank rewards that are split into boards, each a list of rank bands. BuildIndexes groups
 * row positions by bang_id in file order, and the lookups treat a group's first and last entries
 * as its ends, so a board's rows must be listed from the best rank down.
 */
#include "config/HurtRankRewardHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/hurt_rank_reward_cf.json";
}

std::string HurtRankRewardHelper::GetJsonPath() const { return kKey; }

void HurtRankRewardHelper::BuildIndexes() {
  bangDic.clear();
  BuildGroupedIndex(bangDic, config.root, &HurtRankRewardConfig::bang_id);
}

HurtRankRewardConfig HurtRankRewardHelper::GetRewardByIndex(int index) const {
  return RowByIndex(config.root, index, kKey);
}

int HurtRankRewardHelper::GetStartIndex(EZJShiLianBangType bangType) const {
  // 0 is also the position of the first row, so the caller must tell board None apart itself.
  if (bangType == EZJShiLianBangType::None) return 0;
  return GroupOf(bangDic, bangType, kKey).front();
}

int HurtRankRewardHelper::GetEndIndex(EZJShiLianBangType bangType) const {
  if (bangType == EZJShiLianBangType::None) return 0;
  return GroupOf(bangDic, bangType, kKey).back();
}

HurtRankRewardConfig HurtRankRewardHelper::GetConfigByRank(EZJShiLianBangType bangType, int rank) const {
  // Only rank_up is given to the scan, so the order of the bands matters here too.
  auto pos = BandScan(config.root, GroupOf(bangDic, bangType, kKey), rank, &HurtRankRewardConfig::rank_up);
  return config.root[*pos];
}

bool HurtRankRewardHelper::IsHaveReward(int rank, EZJShiLianBangType bangType) const {
  if (bangType == EZJShiLianBangType::None) return false;
  const auto& bands = GroupOf(bangDic, bangType, kKey);
  // Tests the outer edges only: bands 1-1, 2-3 and 4-10 accept ranks 1 to 10, and a gap between
  // two bands would go unnoticed.
  return config.root[static_cast<size_t>(bands.front())].rank_down <= rank &&
         rank <= config.root[static_cast<size_t>(bands.back())].rank_up;
}
