#include "config/RankListHelper.h"

std::string RankListHelper::GetJsonPath() const { return "Config/rank_list_cf.json"; }
