#include "config/SystemHelper.h"

std::string SystemHelper::GetJsonPath() const { return "Config/system_cf.json"; }
