#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct WeaponConfig {
  int id = 0;
  int equipment_id = 0;
  EWeaponType type{};
  std::string weapon_spine;
  std::string weapon_skin;
  std::string hit_sound_name;
  CONFIG_FIELDS(WeaponConfig, id, equipment_id, type, weapon_spine, weapon_skin, hit_sound_name)
};

struct WeaponRoot {
  std::vector<WeaponConfig> root;
};

class WeaponHelper : public TableHelper<WeaponRoot> {
 public:
  std::string GetJsonPath() const override;

  // By equipment_id; an id without a row is an error unless stated.
  std::string GetSpinePath(int equipId) const;
  std::string GetSpineSkinName(int equipId) const;
  // 3 (blade) for an equipment id without a row.
  EWeaponType GetWeaponTypeWithEquipId(int equipId) const;
  // The file name of one of the weapon's two hit sounds, built in the shared text builder;
  // empty for an equipment id without a row.
  std::string GetHitSoundWithEquipId(int equipId) const;
  // A weapon of that kind and item quality drawn at random for a duel opponent.
  int RandEquipIdWithWeaponType(EWeaponType type, EQuality quality) const;

  // equipment_id -> row position; kind -> its rows' positions in file order
  std::unordered_map<int, int> equipDic;
  std::unordered_map<EWeaponType, std::vector<int>> typeDic;

 protected:
  void BuildIndexes() override;
};
