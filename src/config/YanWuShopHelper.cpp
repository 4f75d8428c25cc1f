#include "config/YanWuShopHelper.h"

std::string YanWuShopHelper::GetJsonPath() const { return "Config/yan_wu_shop_cf.json"; }
