/*
 * Describes the artifact table and the helper that reads it. The rows live in the root vector and
 * idDic holds their positions, so the two must change together.
 */
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

// An artifact has two effect slots, each made of an effect type, an attribute, a value type and a
// value. The fields ending in 1 belong together, as do those ending in 2.
struct ShenQiConfig {
  int id = 0;
  // The key of idDic and of the lookups by id.
  int shenqi_id = 0;
  std::string name;
  std::string icon_path;
  int price = 0;
  std::string effect_desc;
  std::string desc;
  EShenQiEffectType effect_type1{};
  EAttribute add_attr1{};
  EValueType effect_value_type1{};
  int effect_value1 = 0;
  EShenQiEffectType effect_type2{};
  EAttribute add_attr2{};
  EValueType effect_value_type2{};
  int effect_value2 = 0;
  CONFIG_FIELDS(ShenQiConfig, id, shenqi_id, name, icon_path, price, effect_desc, desc, effect_type1,
               add_attr1, effect_value_type1, effect_value1, effect_type2, add_attr2, effect_value_type2,
               effect_value2)
};

// Reordering or removing rows after the index is built would make the stored positions wrong.
struct ShenQiRoot {
  std::vector<ShenQiConfig> root;
};

class ShenQiHelper : public TableHelper<ShenQiRoot> {
 public:
  std::string GetJsonPath() const override;

  // By shenqi_id; an artifact without a row is an error.
  int GetPriceById(int id) const;
  std::string GetNameById(int id) const;
  std::string GetEffectDesc_ById(int id) const;
  std::string GetDesc_ById(int id) const;
  std::string GetIcon(int id) const;
  EShenQiEffectType GetEffectType1ById(int id) const;
  EShenQiEffectType GetEffectType2ById(int id) const;
  EAttribute GetAddAttr1ById(int id) const;
  EAttribute GetAddAttr2ById(int id) const;
  EValueType GetEffectValueType1ById(int id) const;
  EValueType GetEffectValueType2ById(int id) const;
  int GetEffectValue1ById(int id) const;
  int GetEffectValue2ById(int id) const;
  int GetLen() const;
  int GetIdByIndex(int index) const;

  // shenqi_id -> row position
  std::unordered_map<int, int> idDic;

 protected:
  void BuildIndexes() override;

 private:
  // The reference points into the table's own rows, so it must not outlive them.
  const ShenQiConfig& Row(int id) const;
};
