#include "config/CriticalHelper.h"

std::string CriticalHelper::GetJsonPath() const { return "Config/critical_cf.json"; }
