#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

// One gift of a package.
struct TeQuanPackageConfigItem {
  int item_id = 0;
  int item_cnt = 0;

  bool operator==(const TeQuanPackageConfigItem&) const = default;
};

struct TeQuanPackageConfig {
  int lv = 0;
  int item_id1 = 0;
  int item_cnt1 = 0;
  int item_id2 = 0;
  int item_cnt2 = 0;
  int item_id3 = 0;
  int item_cnt3 = 0;
  int item_id4 = 0;
  int item_cnt4 = 0;
  int item_id5 = 0;
  int item_cnt5 = 0;
  CONFIG_FIELDS(TeQuanPackageConfig, lv, item_id1, item_cnt1, item_id2, item_cnt2, item_id3, item_cnt3,
               item_id4, item_cnt4, item_id5, item_cnt5)
};

struct TeQuanPackageRoot {
  std::vector<TeQuanPackageConfig> root;
};

class TeQuanPackageHelper : public TableHelper<TeQuanPackageRoot> {
 public:
  std::string GetJsonPath() const override;

  // The reader's own five pairs of level lv's package (empty slots kept); null without one.
  const std::vector<TeQuanPackageConfigItem>* GetPackageReward(int lv) const;
  int GetSongItemInTeQuanLv() const;

  // lv -> the five pairs of the level's first row
  std::unordered_map<int, std::vector<TeQuanPackageConfigItem>> lvRewardDic;
  // The level of the first package that holds the gift item 11110.
  int songItemInTeQuanLv = 0;

 protected:
  void BuildIndexes() override;
};
