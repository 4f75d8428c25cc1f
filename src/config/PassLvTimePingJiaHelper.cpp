/*
 * Names the time rating file and picks the rating band by time_up_limit.
 */
#include "config/PassLvTimePingJiaHelper.h"

PassLvTimePingJiaHelper::PassLvTimePingJiaHelper() : PingJiaTable("Config/pass_lv_time_pingjia_cf.json") {}

int PassLvTimePingJiaHelper::GetConfigIdWithTime(int64_t time) const { return BandId(time, &PassLvTimePingJiaConfig::time_up_limit); }
