#include "config/WeaponHelper.h"

std::string WeaponHelper::GetJsonPath() const { return "Config/weapon_cf.json"; }
