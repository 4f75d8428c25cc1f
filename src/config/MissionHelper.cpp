#include "config/MissionHelper.h"

std::string MissionHelper::GetJsonPath() const { return "Config/mission_cf.json"; }
