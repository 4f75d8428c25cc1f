#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct TeQuanLvArgConfig {
  int id = 0;
  int lv = 0;
  ETeQuanType te_quan_type{};
  int arg = 0;
  CONFIG_FIELDS(TeQuanLvArgConfig, id, lv, te_quan_type, arg)
};

struct TeQuanLvArgRoot {
  std::vector<TeQuanLvArgConfig> root;
};

class TeQuanLvArgHelper : public TableHelper<TeQuanLvArgRoot> {
 public:
  std::string GetJsonPath() const override;

  // The reader's own list of the row positions of level lv; null when the level has none.
  const std::vector<int>* GetTeQuanList(int lv) const;
  ETeQuanType GetTeQuanTypeByIndex(int index) const;
  // 0 outside the rows.
  int GetTeQuanArgByIndex(int index) const;

  // lv -> its rows' positions in file order
  std::unordered_map<int, std::vector<int>> dic;

 protected:
  void BuildIndexes() override;
};
