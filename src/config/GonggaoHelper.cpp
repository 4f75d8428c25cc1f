#include "config/GonggaoHelper.h"

std::string GonggaoHelper::GetJsonPath() const { return "Config/gonggao_cf.json"; }
