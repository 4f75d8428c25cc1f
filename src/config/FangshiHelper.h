#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct FangshiHelperItem {
  int index = 0;
  int id = 0;
  std::string name;
  int jinbi = 0;
  int prop_1_id = 0;
  int prop_2_id = 0;
  int prop_3_id = 0;
  int prop_4_id = 0;
  int prop_5_id = 0;
  CONFIG_FIELDS(FangshiHelperItem, index, id, name, jinbi, prop_1_id, prop_2_id, prop_3_id, prop_4_id,
               prop_5_id)
};

struct FangshiHelperRoot {
  std::vector<FangshiHelperItem> root;
};

class FangshiHelper : public TableHelper<FangshiHelperRoot> {
 public:
  std::string GetJsonPath() const override;

  // Row id - 1 by stall id.
  std::string GetName(int id) const;
  int UnlockJiage(int id) const;
  // The five material ids of the stall's level-ups, zeros included.
  std::vector<int> GetCaiLiao(int id) const;
};
