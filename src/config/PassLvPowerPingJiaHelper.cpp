/*
 * Names the power rating file and picks the rating band by power_up_limit.
 */
#include "config/PassLvPowerPingJiaHelper.h"

PassLvPowerPingJiaHelper::PassLvPowerPingJiaHelper() : PingJiaTable("Config/pass_lv_power_pingjia_cf.json") {}

int PassLvPowerPingJiaHelper::GetConfigIdWithPower(int64_t power) const { return BandId(power, &PassLvPowerPingJiaConfig::power_up_limit); }
