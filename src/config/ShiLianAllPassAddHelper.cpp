#include "config/ShiLianAllPassAddHelper.h"

std::string ShiLianAllPassAddHelper::GetJsonPath() const { return "Config/shi_lian_all_pass_add_cf.json"; }
