#include "config/EquipXingAdditiveHelper.h"

std::string EquipXingAdditiveHelper::GetJsonPath() const { return "Config/equip_xing_additive_cf.json"; }
