#include "config/SystemHelpAllHelper.h"

std::string SystemHelpAllHelper::GetJsonPath() const { return "Config/system_help_all_cf.json"; }
