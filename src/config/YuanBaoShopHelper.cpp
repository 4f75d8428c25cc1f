#include "config/YuanBaoShopHelper.h"

std::string YuanBaoShopHelper::GetJsonPath() const { return "Config/yuan_bao_shop_cf.json"; }
