#include "data/ChongZhi.h"

#include <algorithm>

bool ChongZhi::IsHaveDoubleReward(int32_t dangId) const {
  const auto& bought = _Data.chongZhiShopId;
  return std::find(bought.begin(), bought.end(), dangId) == bought.end();
}

int32_t ChongZhi::GetYuanBaoShopBuyCnt(int32_t shopId) const {
  auto it = yuanBaoShopInfoDic.find(shopId);
  return it == yuanBaoShopInfoDic.end() ? 0 : it->second->buyCnt;
}

void ChongZhi::ResetYuanBaoDic() {
  yuanBaoShopInfoDic.clear();
  for (const auto& info : _Data.yuanBaoShopBuyInfos) yuanBaoShopInfoDic[info->shopId] = info;
}
