#include "config/ShopItemPoolHelper.h"

std::string ShopItemPoolHelper::GetJsonPath() const { return "Config/shop_item_pool_cf.json"; }
