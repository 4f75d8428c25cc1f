#include "config/RankRewardHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/rank_reward_cf.json";
}

std::string RankRewardHelper::GetJsonPath() const { return kKey; }

int RankRewardHelper::GetLen() const { return static_cast<int>(config.root.size()); }
RankRewardConfig RankRewardHelper::GetRewardByIndex(int index) const { return RowByIndex(config.root, index, kKey); }

RankRewardConfig RankRewardHelper::GetConfigByRank(int rank) const {
  auto pos = BandScan(config.root, rank, &RankRewardConfig::rank_up);
  if (!pos) ThrowMissingRow(kKey, "rank " + std::to_string(rank));
  return config.root[*pos];
}

bool RankRewardHelper::IsHaveReward(int rank) const {
  if (config.root.empty()) ThrowMissingRow(kKey, "rank " + std::to_string(rank));
  return config.root.front().rank_down <= rank && rank <= config.root.back().rank_up;
}
