#include "config/LingLongTaHelper.h"

std::string LingLongTaHelper::GetJsonPath() const { return "Config/ling_long_ta_cf.json"; }
