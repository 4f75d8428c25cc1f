/*
 * Runs the checks that come before an exchange shop purchase, stopping at the first refusal, and
 * puts a notable item on the marquee; neither function takes the payment or hands out the item.
 */
#include "data/ExchangeShop.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/WidgetHooks.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/PlayerData.h"

namespace ExchangeShop {

// Payment is tested before bag space, so a player short of both sees only the payment message.
bool CanBuy(int32_t payItem, int64_t price, int32_t itemId) {
  Currency& currency = PlayerData::GetCurrency();
  if (!currency.CheckCnt(payItem, price)) {
    GlobalFunc::ShowResumeCurrencyBuZuPz(payItem);
    return false;
  }
  if (!PlayerData::GetDataForId<Bag>(DataEnum::Bag).CheckCapacityValid()) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("bag_max_tip"));
    return false;
  }
  // Never reached while the shops refuse every held item first; kept as their own rule.
  if (HelperMgr::Get<CurrencyHelper>().IsUnique(itemId) && currency.GetValue(itemId) > 0) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("shop_buy_unique_tip"));
    return false;
  }
  return true;
}

// The fill numbers 0 to 2 are tied to the text's places: player, shop, item.
void Announce(const std::string& lang2Key, const std::string& placeKey, int32_t itemId) {
  std::string text = HelperMgr::GetLang2(lang2Key);
  GlobalFunc::FillBuilder(text, 0, HelperMgr::GetLang1("no_shou_quan_player"));
  GlobalFunc::FillBuilder(text, 1, HelperMgr::GetLang2(placeKey));
  GlobalFunc::FillBuilder(text, 2, HelperMgr::Get<CurrencyHelper>().GetName(itemId));
  GlobalFunc::Paomadeng(PMDShowData(text));
}

}  // namespace ExchangeShop
