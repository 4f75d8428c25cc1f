#include "config/DiQuRankRewardHelper.h"

#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/diqu_rank_reward_cf.json";
}

std::string DiQuRankRewardHelper::GetJsonPath() const { return kKey; }

int DiQuRankRewardHelper::GetLen() const { return static_cast<int>(config.root.size()); }

DiQuRankRewardConfig DiQuRankRewardHelper::GetRewardByIndex(int index) const {
  return RowByIndex(config.root, index, kKey);
}

DiQuRankRewardConfig DiQuRankRewardHelper::GetConfigByRank(int rank) const {
  auto pos = BandScan(config.root, rank, &DiQuRankRewardConfig::rank_up);
  if (!pos) ThrowMissingRow(kKey, "rank " + std::to_string(rank));
  return config.root[*pos];
}

bool DiQuRankRewardHelper::IsHaveReward(int rank) const {
  if (config.root.empty()) ThrowMissingRow(kKey, "rank " + std::to_string(rank));
  return config.root.front().rank_down <= rank && rank <= config.root.back().rank_up;
}
