#include "config/DiQuRankRewardHelper.h"

std::string DiQuRankRewardHelper::GetJsonPath() const { return "Config/diqu_rank_reward_cf.json"; }
