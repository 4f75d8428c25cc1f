#include "config/WuXueHelper.h"

std::string WuXueHelper::GetJsonPath() const { return "Config/wu_xue_cf.json"; }
