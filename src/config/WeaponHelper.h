#pragma once
#include <string>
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
};
