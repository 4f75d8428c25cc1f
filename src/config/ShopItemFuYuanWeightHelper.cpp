#include "config/ShopItemFuYuanWeightHelper.h"

std::string ShopItemFuYuanWeightHelper::GetJsonPath() const { return "Config/shop_item_fuyuan_weight_cf.json"; }
