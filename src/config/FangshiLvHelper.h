#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct FangshiLvHelperItem {
  int index = 0;
  int id = 0;
  int lv = 0;
  int prop_1_cnt = 0;
  int prop_2_cnt = 0;
  int prop_3_cnt = 0;
  int prop_4_cnt = 0;
  int prop_5_cnt = 0;
  int addjinbi = 0;
  CONFIG_FIELDS(FangshiLvHelperItem, index, id, lv, prop_1_cnt, prop_2_cnt, prop_3_cnt, prop_4_cnt,
               prop_5_cnt, addjinbi)
};

struct FangshiLvHelperRoot {
  std::vector<FangshiLvHelperItem> root;
};

class FangshiLvHelper : public TableHelper<FangshiLvHelperRoot> {
 public:
  std::string GetJsonPath() const override;

  // By stall id; a stall without level rows is an error. A stall's n-th level row is level n.
  bool IsMax(int id, int curLv) const;
  int GetAddJinbi(int id, int curLv) const;
  // The five material counts of the step to curLv + 1; nothing at the top level.
  std::optional<std::vector<int>> GetLvUpCnt(int id, int curLv) const;

  // stall id -> copies of its level rows in file order
  std::unordered_map<int, std::vector<FangshiLvHelperItem>> _map;

 protected:
  void BuildIndexes() override;
};
