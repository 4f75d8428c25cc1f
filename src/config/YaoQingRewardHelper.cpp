#include "config/YaoQingRewardHelper.h"

std::string YaoQingRewardHelper::GetJsonPath() const { return "Config/yao_qing_reward_cf.json"; }
