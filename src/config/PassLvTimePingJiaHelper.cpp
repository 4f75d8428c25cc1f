#include "config/PassLvTimePingJiaHelper.h"

std::string PassLvTimePingJiaHelper::GetJsonPath() const { return "Config/pass_lv_time_pingjia_cf.json"; }
