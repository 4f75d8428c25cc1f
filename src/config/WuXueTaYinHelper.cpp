#include "config/WuXueTaYinHelper.h"

std::string WuXueTaYinHelper::GetJsonPath() const { return "Config/wu_xue_ta_yin_cf.json"; }
