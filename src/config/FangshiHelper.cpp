#include "config/FangshiHelper.h"

std::string FangshiHelper::GetJsonPath() const { return "Config/fangshi_cf.json"; }
