#include "data/ChongZhi.h"

#include <algorithm>

#include "config/ChongZhiDangHelper.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/YuanBaoShopHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"

namespace {
// The artifact reset item: it gives up every artifact, so it is sold only to an owner of one.
constexpr int kShenQiResetItem = 40310;
}  // namespace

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

void ChongZhi::NextDay() {
  _Data.yuanBaoShopBuyInfos.clear();
  yuanBaoShopInfoDic.clear();
  Save();
}

void ChongZhi::PayOnChongZhiShop(int32_t dangId, std::function<void(bool)> finish) {
  // Looked up first: a tier without a row fails before anything is asked of the platform.
  const int payCnt = HelperMgr::Get<ChongZhiDangHelper>().GetPayCntByDangId(dangId);
  // The payment may answer much later (or never): the answer finds the module through the
  // registry then, rather than holding on to this one.
  PlatformMgr::Instance()._CurSDKBass->PayToPlatform(payCnt, [dangId, finish = std::move(finish)] {
    if (!PlayerData::HasInstance()) return;
    PlayerData::GetDataForId<ChongZhi>(DataEnum::ChongZhi).OnChongZhiPaid(dangId, finish);
  });
}

void ChongZhi::OnChongZhiPaid(int32_t dangId, const std::function<void(bool)>& finish) {
  const ChongZhiDangHelper& tiers = HelperMgr::Get<ChongZhiDangHelper>();
  int64_t ingots = tiers.GetRewardYuanBaoCntById(dangId);
  const int exp = tiers.GetRewardTeQuanExpById(dangId);
  if (IsHaveDoubleReward(dangId)) {
    _Data.chongZhiShopId.push_back(dangId);
    Save();
    ingots *= 2;
  }
  Currency& currency = PlayerData::GetCurrency();
  const mpz_class paid(std::to_string(ingots), 10);
  if (currency.AddValue(CurrencyEnum::JinYuanBao, paid, true))
    GlobalFunc::ShowGetCurrencyPz(static_cast<int>(CurrencyEnum::JinYuanBao), paid, true);
  // The currency raises the privilege level itself; a tier without experience shows no "+0".
  if (currency.AddValue(CurrencyEnum::TeQuanEXP, mpz_class(exp), true))
    GlobalFunc::ShowGetCurrencyPz(static_cast<int>(CurrencyEnum::TeQuanEXP), mpz_class(exp), true);
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("chong_zhi_success"));
  if (finish) finish(true);
}

bool ChongZhi::BuyOnYuanBaoShop(int32_t shopId) {
  const YuanBaoShopHelper& shop = HelperMgr::Get<YuanBaoShopHelper>();
  const int limit = shop.GetLimitBuyById(shopId);
  if (limit > 0 && GetYuanBaoShopBuyCnt(shopId) >= limit) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("reach_limit_buy_cnt_tip"));
    return false;
  }
  Currency& currency = PlayerData::GetCurrency();
  const int price = shop.GetPriceById(shopId);
  if (!currency.CheckCnt(CurrencyEnum::JinYuanBao, mpz_class(price))) {
    GlobalFunc::ShowResumeCurrencyBuZuPz(static_cast<int>(CurrencyEnum::JinYuanBao));
    return false;
  }
  const int itemId = shop.GetRewardItemIdById(shopId);
  const int count = shop.GetRewardCntById(shopId);
  if (itemId == kShenQiResetItem && PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiNum() == 0) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("reset_shenqi_item_no_buy_tip"));
    return false;
  }
  // An automatic-use item takes effect here (the reset item gives up the artifacts).
  currency.AddValue(itemId, count, true);
  currency.SubValue(CurrencyEnum::JinYuanBao, mpz_class(price), true);
  if (HelperMgr::Get<CurrencyHelper>().GetItemType(itemId) == EBagItemType::Currency) GlobalFunc::ShowGetCurrencyPz(itemId, mpz_class(count), true);
  else GlobalFunc::ShowGetItemPz(itemId, count);
  RecordBuyYuanBaoShop(shopId);
  EventManager::Instance().EventTrigger(CV_EventType::YuanBaoShopItemStateChange);
  Save();
  return true;
}

void ChongZhi::RecordBuyYuanBaoShop(int32_t shopId) {
  auto it = yuanBaoShopInfoDic.find(shopId);
  if (it == yuanBaoShopInfoDic.end()) {
    auto info = std::make_shared<YuanBaoShopInfo>();
    info->shopId = shopId;
    _Data.yuanBaoShopBuyInfos.push_back(info);
    it = yuanBaoShopInfoDic.emplace(shopId, info).first;
  }
  ++it->second->buyCnt;
  Save();
}
