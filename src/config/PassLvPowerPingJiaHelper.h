#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/PingJiaTable.h"

struct PassLvPowerPingJiaConfig {
  int id = 0;
  int power_down_limit = 0;
  int power_up_limit = 0;
  std::string ping_jia;
  int xing_cnt = 0;
  EQuality quality{};
  CONFIG_FIELDS(PassLvPowerPingJiaConfig, id, power_down_limit, power_up_limit, ping_jia, xing_cnt, quality)
};

struct PassLvPowerPingJiaRoot {
  std::vector<PassLvPowerPingJiaConfig> root;
};

class PassLvPowerPingJiaHelper : public PingJiaTable<PassLvPowerPingJiaRoot> {
 public:
  PassLvPowerPingJiaHelper();

  // The rating id of the first band whose upper bound reaches the value, else of the last band;
  // 0 on an empty table.
  int GetConfigIdWithPower(int64_t power) const;
};
