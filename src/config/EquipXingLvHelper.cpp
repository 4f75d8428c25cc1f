#include "config/EquipXingLvHelper.h"

std::string EquipXingLvHelper::GetJsonPath() const { return "Config/equip_xing_lv_cf.json"; }
