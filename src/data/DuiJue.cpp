/*
 * Keeps the count of duel attempts, settles duel results and runs the exchange shop. A duel passes
 * through ExecuteDuiJue, which spends an attempt and counts the fight, and then FinishOnceDuiJue,
 * which updates the streak and pays a win; both may be improved by an artifact's random hit. Bonus
 * attempts depend on the clears counted by the rebirth hall and are worked out late, with -1
 * marking "not yet". Shop ownership is not stored in the record: it is read from the currency
 * module, so buying and handing back change amounts there.
 */
#include "data/DuiJue.h"
#include "data/ExchangeShop.h"

#include <charconv>

#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/YanWuShopHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/WidgetHooks.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {
const CanshuHelper& Params() { return HelperMgr::Get<CanshuHelper>(); }
const YanWuShopHelper& Shop() { return HelperMgr::Get<YanWuShopHelper>(); }
ZhenWuDian& Hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }

// An owned artifact of the kind whose ratio is at least a uniform draw in [0, 1]; no draw
// without one.
bool ArtifactHits(EShenQiEffectType type) {
  const ZhenWuDian& hall = Hall();
  if (!hall.ContainEffectTypeShenQi(type)) return false;
  const float draw = engine::Random::value();
  // A ratio of 0.25 hits on a draw of 0.2 and misses on 0.3.
  return hall.GetShenQiEffectValueRatio(type) >= draw;
}
}  // namespace

std::string DuiJue::InitData() {
  // The day's free and advert attempts come from the parameters; the record's own are 0.
  const CanshuHelper& params = Params();
  // The bonus stays at -1 here, so a new record does not ask the rebirth hall for its clears; the
  // first GetReleaseCHAddCnt, PassAllAddCnt or daily refill replaces it.
  _Data = DuiJueData{};
  _Data.releaseDuiJueCnt = params.GetDuiJueFreeCntEveryday();
  _Data.releaseAdsDuiJueCnt = params.GetDuiJueAdsCntEveryday();
  return data_record::Write(_Data);
}

// Two counted clears give 6 attempts.
int32_t DuiJue::FullClearBonus() const { return 3 * Hall().GetPassLvCnt(); }

void DuiJue::NextDay() {
  ReverDuiJueCnt();
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
}

// Sets all three counts afresh instead of adding to them, so a second call on the same day gives
// the same counts and no extra ones.
void DuiJue::ReverDuiJueCnt() {
  _Data.releaseDuiJueCnt = Params().GetDuiJueFreeCntEveryday();
  _Data.releaseAdsDuiJueCnt = Params().GetDuiJueAdsCntEveryday() +
                              PlayerData::GetDataForId<Talent>(DataEnum::Talent).GetTalentValueInt(ETalentType::DuiJueExtraAdsCnt);
  // Unspent bonus attempts do not carry over: every day starts again at 3 per full clear.
  _Data.releaseCHAddCnt = FullClearBonus();
  Save();
}

int32_t DuiJue::GetReleaseCHAddCnt() {
  if (_Data.releaseCHAddCnt == -1) _Data.releaseCHAddCnt = FullClearBonus();
  return _Data.releaseCHAddCnt;
}

// Not const, because asking for the bonus may replace the -1 in memory.
bool DuiJue::IsNoAnyCnt() {
  return _Data.releaseDuiJueCnt <= 0 && GetReleaseCHAddCnt() <= 0 && _Data.releaseAdsDuiJueCnt <= 0;
}

// With -1 stored, the third clear gives 3 * 3 = 9, which includes this clear, so adding 3 more
// would count it twice. With 4 attempts left it gives 7.
void DuiJue::PassAllAddCnt() {
  // The rebirth hall has counted this clear already.
  if (_Data.releaseCHAddCnt == -1) _Data.releaseCHAddCnt = FullClearBonus();
  else _Data.releaseCHAddCnt += 3;
  Save();
}

// Adds to what is left today, so the talent counts before the next refill, which includes it by
// itself.
void DuiJue::InitTalent() {
  _Data.releaseAdsDuiJueCnt +=
      PlayerData::GetDataForId<Talent>(DataEnum::Talent).GetTalentValueInt(ETalentType::DuiJueExtraAdsCnt);
  Save();
}

// The bonus is tested through its getter so that -1 is resolved before the decrement; the raw
// field would look like "none left".
bool DuiJue::ExecuteDuiJue() {
  if (_Data.releaseDuiJueCnt > 0) --_Data.releaseDuiJueCnt;
  else if (GetReleaseCHAddCnt() > 0) --_Data.releaseCHAddCnt;
  else if (_Data.releaseAdsDuiJueCnt > 0) --_Data.releaseAdsDuiJueCnt;
  else return false;
  // The artifact's give-back is drawn and announced only once an attempt was really spent: a
  // refused duel shows nothing.
  if (ArtifactHits(EShenQiEffectType::DuiJueRatioFree)) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("shenqi_no_resume_duijue_cnt_tip"));
    // The give-back is a free attempt whichever kind was spent: a bonus attempt that hits lowers
    // the bonus by 1 and raises the free count by 1.
    ++_Data.releaseDuiJueCnt;
  }
  ++_Data.totalCnt;
  Save();
  return true;
}

void DuiJue::FinishOnceDuiJue(bool isWin) {
  // Cleared for losses too, so the result panel does not show the doubling of an earlier win.
  isDoubleReward = false;
  if (isWin) {
    _Data.continueFailCnt = 0;
    ++_Data.winCnt;
    const int itemId = Params().GetDuiJueWinRewardItemId();
    int count = Params().GetDuiJueWinRewardItemCnt();
    if (ArtifactHits(EShenQiEffectType::DuiJueRatioDoubleReward)) {
      isDoubleReward = true;
      GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("shenqi_double_yanwu_tip"));
      count *= 2;
    }
    PlayerData::GetCurrency().AddValue(itemId, count, true);
    GlobalFunc::ShowGetCurrencyPz(static_cast<int>(CurrencyEnum::YanWuLing), mpz_class(count), true);
  } else {
    ++_Data.continueFailCnt;
  }
  Save();
}

float DuiJue::GetWinRatio() const {
  // Avoids 0 / 0, which would give NaN.
  if (_Data.totalCnt == 0) return 0.0f;
  return static_cast<float>(_Data.winCnt) / static_cast<float>(_Data.totalCnt);
}

std::string DuiJue::GetWinRatioShowNumber() const {
  // One decimal with "." whatever the device's locale.
  char buf[32];
  // 1 win in 3 duels gives "33.3", no duels give "0.0"; the percent sign is not included.
  const float percent = GetWinRatio() * 100.0f;
  auto r = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}

bool DuiJue::CheckRed(const std::string&) {
  if (!PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::DuiJue)) return false;
  if (GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power)) < Params().GetDuiJueAllowEnterPower()) return false;
  if (!isRed) return false;
  // Advert attempts do not light the dot, and a bonus still at -1 counts as none. Once this turns
  // false, the check above ends later calls early, so a refill does not bring the dot back.
  isRed = _Data.releaseDuiJueCnt > 0 || _Data.releaseCHAddCnt > 0;
  return isRed;
}

// Puts the dot out; a repeated call finds isRed false and raises no second event.
bool DuiJue::RunRed(const std::string&) {
  if (isRed) EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  isRed = false;
  return false;
}

// ---- exchange shop

bool DuiJue::ContainYanWuId(int32_t shopId) const {
  return PlayerData::GetCurrency().GetValue(Shop().GetItemIdByShopId(shopId)) > 0;
}

// Both ids must belong to the same shop row: ownership, price and the granted item follow shopId,
// while the CanBuy check and the messages follow itemId. An item already held is refused before
// payment, so each can be held only once through this path.
bool DuiJue::BuyShop(int32_t itemId, int32_t shopId) {
  if (ContainYanWuId(shopId)) return false;
  const int price = Shop().GetPriceByShopId(shopId);
  if (!ExchangeShop::CanBuy(static_cast<int32_t>(CurrencyEnum::YanWuLing), price, itemId)) return false;
  PlayerData::GetCurrency().SubValue(CurrencyEnum::YanWuLing, mpz_class(price), true);
  AddYanWuShopItem(shopId);
  GlobalFunc::ShowGetItemPz(itemId, 1);
  if (Shop().IsJueShiByItemId(itemId)) ExchangeShop::Announce("piaozi2", "piaoziwqly2", itemId);
  EventManager::Instance().EventTrigger(CV_EventType::YanWuItemStateChang);
  Save();
  return true;
}

void DuiJue::AddYanWuShopItem(int32_t shopId) {
  // One of the row's item: 1 of a currency, or one new piece with a new running index.
  PlayerData::GetCurrency().AddValue(Shop().GetItemIdByShopId(shopId), 1, true);
  Save();
}

bool DuiJue::HuiShouYanWuShop(int32_t shopId) {
  if (!ContainYanWuId(shopId)) return false;
  const int itemId = Shop().GetItemIdByShopId(shopId);
  Currency& currency = PlayerData::GetCurrency();
  // Taken off before the amount drops, so the equipment does not go on wearing a piece that is no
  // longer held.
  PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).TakeOffItem(itemId);
  currency.SubValue(itemId, 1, true);
  EventManager::Instance().EventTrigger(CV_EventType::YanWuItemStateChang);
  Save();
  return true;
}

// The record stores no running index, so the new one changes nothing in it.
void DuiJue::RebackYanWuShopItem(int32_t, int32_t) { Save(); }
