#include "config/CangJingGeHelper.h"

std::string CangJingGeHelper::GetJsonPath() const { return "Config/cang_jing_ge_cf.json"; }
