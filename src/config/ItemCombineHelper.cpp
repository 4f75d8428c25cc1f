#include "config/ItemCombineHelper.h"

std::string ItemCombineHelper::GetJsonPath() const { return "Config/item_combine_cf.json"; }
