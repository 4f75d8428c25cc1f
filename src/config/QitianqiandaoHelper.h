#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct QitianqiandaoItem {
  int day = 0;
  std::string name;
  int loopid = 0;
  int award_type = 0;
  int award_id_1 = 0;
  int award_cnt_1 = 0;
  int award_id_2 = 0;
  int award_cnt_2 = 0;
  CONFIG_FIELDS(QitianqiandaoItem, day, name, loopid, award_type, award_id_1, award_cnt_1, award_id_2,
               award_cnt_2)
};

struct QitianqiandaoRoot {
  std::vector<QitianqiandaoItem> root;
};

class QitianqiandaoHelper : public TableHelper<QitianqiandaoRoot> {
 public:
  std::string GetJsonPath() const override;
};
