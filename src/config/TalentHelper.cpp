#include "config/TalentHelper.h"

std::string TalentHelper::GetJsonPath() const { return "Config/talent_cf.json"; }
