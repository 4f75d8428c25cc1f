#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct WuXueConfig {
  int id = 0;
  int wu_xue_id = 0;
  std::string name;
  EWuXueType type{};
  std::string jian_ying;
  EQuality quality{};
  int talent_rumen = 0;
  int talent_qianli = 0;
  int add_attribute_value = 0;
  EAttribute study_need_attribute{};
  int study_need_value = 0;
  std::string desc;
  CONFIG_FIELDS(WuXueConfig, id, wu_xue_id, name, type, jian_ying, quality, talent_rumen, talent_qianli,
               add_attribute_value, study_need_attribute, study_need_value, desc)
};

struct WuXueRoot {
  std::vector<WuXueConfig> root;
};

class WuXueHelper : public TableHelper<WuXueRoot> {
 public:
  std::string GetJsonPath() const override;

  // By wu_xue_id; an id without a row is an error.
  EWuXueType GetWuXueType(int id) const;
  std::string GetName(int id) const;
  EQuality GetQuality(int id) const;
  std::string GetColorName(int id, bool isChangeWhite) const;
  WuXueConfig GetConfig(int id) const;
  int GetFirstAttributeOneLvValue(int id) const;
  int GetRuMenId(int id) const;
  int GetQianLiId(int id) const;
  EAttribute GetStudyNeedAttribute(int id) const;
  int GetStudyNeedAttributeValue(int id) const;
  // A weapon art (sword, spear or blade) of that quality drawn at random for a duel opponent.
  int RandWuXueWithQuality(EQuality quality) const;

  // wu_xue_id -> row position; quality -> its rows' positions in file order
  std::unordered_map<int, int> dic;
  std::unordered_map<EQuality, std::vector<int>> qualityDic;

 protected:
  void BuildIndexes() override;

 private:
  const WuXueConfig& Row(int id) const;
  std::vector<int> WeaponArtsOf(EQuality quality) const;
};
