#include "config/BagLevelHelper.h"

std::string BagLevelHelper::GetJsonPath() const { return "Config/bag_level_cf.json"; }
