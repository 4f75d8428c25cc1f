#include "config/WuXueFirstAttributeGrowthHelper.h"

std::string WuXueFirstAttributeGrowthHelper::GetJsonPath() const { return "Config/wu_xue_first_attribute_growth_cf.json"; }
