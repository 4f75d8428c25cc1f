#include "config/HurtRankRewardHelper.h"

std::string HurtRankRewardHelper::GetJsonPath() const { return "Config/hurt_rank_reward_cf.json"; }
