#include "config/HpRatioHelper.h"

std::string HpRatioHelper::GetJsonPath() const { return "Config/hp_ratio_cf.json"; }
