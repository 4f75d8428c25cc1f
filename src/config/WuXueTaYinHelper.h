#pragma once
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"
#include "config/ItemData.h"

struct WuXueTaYinConfig {
  int id = 0;
  EQuality quality{};
  int resume_item1 = 0;
  int resume_item1_cnt = 0;
  int resume_item2 = 0;
  int resume_item2_cnt = 0;
  int resume_item3 = 0;
  int resume_item3_cnt = 0;
  int resume_item4 = 0;
  int resume_item4_cnt = 0;
  CONFIG_FIELDS(WuXueTaYinConfig, id, quality, resume_item1, resume_item1_cnt, resume_item2,
               resume_item2_cnt, resume_item3, resume_item3_cnt, resume_item4, resume_item4_cnt)
};

struct WuXueTaYinRoot {
  std::vector<WuXueTaYinConfig> root;
};

class WuXueTaYinHelper : public TableHelper<WuXueTaYinRoot> {
 public:
  std::string GetJsonPath() const override;

  // The four item/count pairs that copying an art of `quality` costs (row quality - 1), empty
  // pairs kept; nothing for quality 0.
  std::optional<std::vector<ItemData>> GetResumeItems(EQuality quality) const;
  // The four item ids of the first row, zeros kept.
  std::vector<int> GetDefaultResumeItemList() const;
};
