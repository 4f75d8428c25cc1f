#include "config/ShopLvHelper.h"

std::string ShopLvHelper::GetJsonPath() const { return "Config/shop_lv_cf.json"; }
