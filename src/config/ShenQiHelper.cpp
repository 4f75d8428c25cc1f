#include "config/ShenQiHelper.h"

std::string ShenQiHelper::GetJsonPath() const { return "Config/shenqi_cf.json"; }
