#include "config/LevelHelper.h"

std::string LevelHelper::GetJsonPath() const { return "Config/level_cf.json"; }
