#include "config/GuiBinLingHelper.h"

std::string GuiBinLingHelper::GetJsonPath() const { return "Config/guibin_cf.json"; }
