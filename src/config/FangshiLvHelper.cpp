#include "config/FangshiLvHelper.h"

std::string FangshiLvHelper::GetJsonPath() const { return "Config/fangshi_lv_cf.json"; }
