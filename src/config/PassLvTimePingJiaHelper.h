#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/PingJiaTable.h"

struct PassLvTimePingJiaConfig {
  int id = 0;
  int time_down_limit = 0;
  int time_up_limit = 0;
  std::string ping_jia;
  int xing_cnt = 0;
  EQuality quality{};
  CONFIG_FIELDS(PassLvTimePingJiaConfig, id, time_down_limit, time_up_limit, ping_jia, xing_cnt, quality)
};

struct PassLvTimePingJiaRoot {
  std::vector<PassLvTimePingJiaConfig> root;
};

class PassLvTimePingJiaHelper : public PingJiaTable<PassLvTimePingJiaRoot> {
 public:
  PassLvTimePingJiaHelper();

  // The rating id of the first band whose upper bound reaches the value, else of the last band;
  // 0 on an empty table.
  int GetConfigIdWithTime(int64_t time) const;
};
