#include "config/PassLvPowerPingJiaHelper.h"

std::string PassLvPowerPingJiaHelper::GetJsonPath() const { return "Config/pass_lv_power_pingjia_cf.json"; }
