#include "config/WuXueTalentHelper.h"

std::string WuXueTalentHelper::GetJsonPath() const { return "Config/wu_xue_talent_cf.json"; }
