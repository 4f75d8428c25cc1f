#include "config/MissionTypeHelper.h"

std::string MissionTypeHelper::GetJsonPath() const { return "Config/mission_type_cf.json"; }
