#include "config/SystemHelpAppointHelper.h"

std::string SystemHelpAppointHelper::GetJsonPath() const { return "Config/system_help_appoint_cf.json"; }
