#include "config/DiQuHelper.h"

std::string DiQuHelper::GetJsonPath() const { return "Config/diqu_cf.json"; }
