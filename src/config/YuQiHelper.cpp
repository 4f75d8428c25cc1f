#include "config/YuQiHelper.h"

std::string YuQiHelper::GetJsonPath() const { return "Config/yuqi_cf.json"; }
