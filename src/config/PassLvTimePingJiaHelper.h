#pragma once
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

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

class PassLvTimePingJiaHelper : public TableHelper<PassLvTimePingJiaRoot> {
 public:
  std::string GetJsonPath() const override;
};
