#include "config/RankRewardHelper.h"

std::string RankRewardHelper::GetJsonPath() const { return "Config/rank_reward_cf.json"; }
