#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct ChongZhiDangConfig {
  int id = 0;
  int dang_id = 0;
  std::string name;
  std::string icon;
  int yuan_bao_cnt = 0;
  std::string shou_chong_desc;
  int te_quan_exp = 0;
  int pay_cnt = 0;
  CONFIG_FIELDS(ChongZhiDangConfig, id, dang_id, name, icon, yuan_bao_cnt, shou_chong_desc, te_quan_exp,
               pay_cnt)
};

struct ChongZhiDangRoot {
  std::vector<ChongZhiDangConfig> root;
};

class ChongZhiDangHelper : public TableHelper<ChongZhiDangRoot> {
 public:
  std::string GetJsonPath() const override;
};
