#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct GuiBinLingConfig {
  int id = 0;
  int lv = 0;
  int need_shengwang = 0;
  int item_zhekou = 0;
  int ads_refresh_reward_cnt = 0;
  int add_shengwang = 0;
  CONFIG_FIELDS(GuiBinLingConfig, id, lv, need_shengwang, item_zhekou, ads_refresh_reward_cnt, add_shengwang)
};

struct GuiBinLingRoot {
  std::vector<GuiBinLingConfig> root;
};

class GuiBinLingHelper : public TableHelper<GuiBinLingRoot> {
 public:
  std::string GetJsonPath() const override;

  // By guest level; a level without a row is an error unless stated.
  float GetZheKou(int lv) const;
  bool IsHaveZheKou(int lv) const;
  // The discount label ("8.5" and the text of "zhekou"), appended to the shared text builder,
  // whose whole content is answered; the empty text for lv < 0.
  std::string GetZheKouShow(int lv) const;
  int GetAddAdsRefreshCnt(int lv) const;
  int GetAddShengWang(int lv) const;
  int GetNextNeedSW(int lv) const;
  bool CheckMax(int lv) const;

  // lv -> row position
  std::unordered_map<int, int> dic;

 protected:
  void BuildIndexes() override;
};
