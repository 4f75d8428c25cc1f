#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct WuXueQualityTypeConfig {
  int id = 0;
  EWuXueType type{};
  EQuality quality{};
  int need_genji_lv = 0;
  int attr1_id = 0;
  int attr2_id = 0;
  int attr3_id = 0;
  int quality_arg = 0;
  int lv2_resume = 0;
  int lv3_resume = 0;
  CONFIG_FIELDS(WuXueQualityTypeConfig, id, type, quality, need_genji_lv, attr1_id, attr2_id, attr3_id,
               quality_arg, lv2_resume, lv3_resume)
};

struct WuXueQualityTypeRoot {
  std::vector<WuXueQualityTypeConfig> root;
};

class WuXueQualityTypeHelper : public TableHelper<WuXueQualityTypeRoot> {
 public:
  std::string GetJsonPath() const override;

  // By kind and quality. A kind without rows answers the defaults (0, false, empty text); a
  // known kind without the quality is an error for the attribute lookups and 0 for the others.
  int GetAttribute1Id(EWuXueType type, EQuality quality) const;
  int GetAttribute2Id(EWuXueType type, EQuality quality) const;
  int GetAttribute3Id(EWuXueType type, EQuality quality) const;
  bool CheckAttribute2Valid(EWuXueType type, EQuality quality) const;
  bool CheckAttribute3Valid(EWuXueType type, EQuality quality) const;
  std::string GetAttribute1Name(EWuXueType type, EQuality quality) const;
  std::string GetAttribute2Name(EWuXueType type, EQuality quality) const;
  std::string GetAttribute3Name(EWuXueType type, EQuality quality) const;
  int GetQualityArg(EWuXueType type, EQuality quality) const;
  int GetUpgradeTwoLvResume(EWuXueType type, EQuality quality) const;
  int GetUpgradeThreeLvResume(EWuXueType type, EQuality quality) const;
  int GetGenJiNeedLv(EWuXueType type, EQuality quality) const;

  // kind -> quality -> row position
  std::unordered_map<EWuXueType, std::unordered_map<EQuality, int>> dic;

 protected:
  void BuildIndexes() override;

 private:
  // Null for a kind without rows; an error for a known kind without the quality.
  const WuXueQualityTypeConfig* Required(EWuXueType type, EQuality quality) const;
  // Null when either is missing.
  const WuXueQualityTypeConfig* Optional(EWuXueType type, EQuality quality) const;
  std::string AttributeName(const WuXueQualityTypeConfig* row, int WuXueQualityTypeConfig::*column) const;
};
