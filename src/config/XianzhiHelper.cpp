#include "config/XianzhiHelper.h"

std::string XianzhiHelper::GetJsonPath() const { return "Config/xianzhi_cf.json"; }
