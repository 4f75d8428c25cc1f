#include "config/ShiLianBossHelper.h"

std::string ShiLianBossHelper::GetJsonPath() const { return "Config/shi_lian_boss_cf.json"; }
