#include "config/EquipmentHelper.h"

std::string EquipmentHelper::GetJsonPath() const { return "Config/equipment_cf.json"; }
