#include "config/GuidHelper.h"

std::string GuidHelper::GetJsonPath() const { return "Config/guid_cf.json"; }
