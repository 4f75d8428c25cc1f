/*
 * Keeps the trial bosses' daily cycle, damage records, rank claim and exchange shop. Fights go
 * into the saved bossHurt list through SetBossHurt; bossHurtDic points at the same records for
 * lookup and has to be rebuilt when the list is replaced. A ranked claim relies on LoadRankData
 * having fetched the same boss's ranking; it pays by rank and then clears that boss's damage.
 * NextDay reopens the claim, picks the boss and draws a new challenger factor. The shop methods
 * keep no state here: what is held is read from the currency module.
 */
#include "data/ZJShiLian.h"
#include "data/ExchangeShop.h"

#include <algorithm>
#include <cmath>

#include "config/CangJingGeHelper.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/HpRatioHelper.h"
#include "config/HurtRankRewardHelper.h"
#include "config/ShiLianAllPassAddHelper.h"
#include "config/ShiLianBossHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "core/WidgetHooks.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/RankRules.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {
const ShiLianBossHelper& Bosses() { return HelperMgr::Get<ShiLianBossHelper>(); }
const CangJingGeHelper& Shop() { return HelperMgr::Get<CangJingGeHelper>(); }
int PassLvCnt() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt(); }
}  // namespace

std::string ZJShiLian::InitData() {
  _Data = ZJShiLianData{};
  RandomChallengePersonRandValue();
  // Old entries would otherwise still point at records the new document does not hold.
  bossHurtDic.clear();
  return data_record::Write(_Data);
}

bool ZJShiLian::ReadDocument(const std::string& text, std::string& error) {
  if (!ReadInto(_Data, ZJShiLianData{}, text, error)) return false;
  // A document written before the factor existed gets one drawn as a new document does.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // The presence of the key is tested, not its value. With a factor of 0 the shown number of
  // challengers would be 0 all day.
  if (doc.is_object() && !doc.contains("challengePersonRandValue")) RandomChallengePersonRandValue();
  return true;
}

void ZJShiLian::RandomChallengePersonRandValue() { _Data.challengePersonRandValue = engine::Random::Range(1.1f, 1.5f); }

void ZJShiLian::AfterLoad() {
  RefreshBossId();
  ResetData();
}

void ZJShiLian::RefreshBossId() {
  // Without a trial-boss table there is no boss of the day.
  bossIdToday = Bosses().RowCount() == 0 ? 0 : Bosses().GetBossId(PlatformMgr::NowTime().DayOfWeek());
}

void ZJShiLian::ResetData() {
  bossHurtDic.clear();
  // The pointers are shared, so a change made through the map is what Save writes. Of two entries
  // with the same boss id, the later one is found.
  for (const auto& item : _Data.bossHurt) bossHurtDic[item->bossId] = item;
}

int64_t ZJShiLian::GetBossHurt(int32_t bossId) const {
  auto it = bossHurtDic.find(bossId);
  return it == bossHurtDic.end() ? 0 : it->second->GetHurt();
}

bool ZJShiLian::SetBossHurt(int32_t bossId, int64_t add) {
  auto it = bossHurtDic.find(bossId);
  // The first damage for a boss creates one record for both the list and the map; held by the map
  // alone, it would not be saved.
  if (it == bossHurtDic.end()) {
    auto item = std::make_shared<ZJShiLianBossItem>();
    item->bossId = bossId;
    _Data.bossHurt.push_back(item);
    it = bossHurtDic.emplace(bossId, item).first;
  }
  ZJShiLianBossItem& item = *it->second;
  // Capped so that best * 10 + 3 cannot overflow. A best of 250 is stored as 2503 and read back as
  // 250; a later 240 leaves it alone and answers false.
  const int64_t best = std::min(add, kMaxBestHurt);
  const bool isNew = item.GetHurt() < best;
  if (isNew) item.hurt = best * 10 + 3;
  Save();
  return isNew;
}

int64_t ZJShiLian::SecondsToday() {
  // One reading of the clock serves both ends, since two could fall on either side of midnight. At
  // 01:00:00 the result is 3600.
  const DateTime now = PlatformMgr::NowTime();
  return TimeTool::ConvertDateTimeToUtc_10(now) - TimeTool::ConvertDateTimeToUtc_10(now.Date());
}

float ZJShiLian::GetBossHpNow() const {
  // The part of the day still left, scaled by the weekday's ratio. At noon with a ratio of 1.2
  // this gives 0.5 * 1.2 = 0.6; at midnight 1.2 is cut to 1.
  const float left = 1.0f - static_cast<float>(SecondsToday()) / 86400.0f;
  const float ratio = HelperMgr::Get<HpRatioHelper>().GetRatio(PlatformMgr::NowTime().DayOfWeek());
  return std::clamp(left * ratio, 0.0f, 1.0f);
}

int64_t ZJShiLian::GetChallengePerson() const {
  // With a factor of 1.25 at 01:00:00 this is 1.25 * 3600 = 4500; at midnight it is 0.
  return static_cast<int64_t>(std::ceil(_Data.challengePersonRandValue * static_cast<float>(SecondsToday())));
}

int32_t ZJShiLian::CheckInRewardDayBoss() const {
  if (Bosses().RowCount() == 0) return -1;
  return Bosses().GetRewardBossId(PlatformMgr::NowTime().DayOfWeek());
}

void ZJShiLian::NextDay() {
  _Data.isGetRankReward = false;
  // Without a boss table the answer is -1, which leaves the red dot off.
  _Data.rewardLookRed = CheckInRewardDayBoss() > 0;
  RefreshBossId();
  RandomChallengePersonRandValue();
  // Needs RefreshBossId to have run. The damage goes back to 0 only on the boss's own opening
  // weekday and is kept on other days; an id of 0 skips the table lookup.
  if (bossIdToday > 0 && Bosses().GetOpenWeek(bossIdToday) == PlatformMgr::NowTime().DayOfWeek()) {
    auto it = bossHurtDic.find(bossIdToday);
    if (it != bossHurtDic.end()) it->second->hurt = 0;
  }
  EventManager::Instance().EventTrigger(CV_EventType::ZJShiLianSwitchChallengeBoss);
  Save();
}

void ZJShiLian::LoadRankData(int32_t bossId, std::function<void()> callback, int32_t start, int32_t end) {
  PlatformMgr::Instance().GetZJShiLianRank(
      bossId,
      [bossId, callback = std::move(callback)](std::shared_ptr<RankData> rank) {
        // The answer comes later: it finds the module of the registry that exists then.
        if (!PlayerData::HasInstance()) return;
        ZJShiLian& self = PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian);
        // Both fields are set before the callback, so a claim made from it sees the ranking and
        // its boss together. A null ranking reads as rank 9999 in GetMyRank.
        self.player100ShiLianRank = std::move(rank);
        self.player100ShiLianRankBossId = bossId;
        if (callback) callback();
      },
      start, end);
}

void ZJShiLian::SetRankReward(bool isGet) {
  _Data.isGetRankReward = isGet;
  Save();
}

bool ZJShiLian::ExecuteGetRankReward(int32_t bossId) {
  if (_Data.isGetRankReward) return false;
  const HurtRankRewardHelper& bands = HelperMgr::Get<HurtRankRewardHelper>();
  const EZJShiLianBangType board = Bosses().GetBangType(bossId);
  // The stored ranking may be another boss's: then the player has no rank on this board.
  const int rank = player100ShiLianRankBossId == bossId ? GetMyRank() : 9999;
  if (!bands.IsHaveReward(rank, board)) return false;
  // Marked and saved before the payment, so a repeated call is refused, but after the band check,
  // so a rank without a reward leaves the claim open.
  SetRankReward(true);
  const HurtRankRewardConfig row = bands.GetConfigByRank(board, rank);
  RankRules::PayPairs({{{row.reward_item_id1, row.reward_item_cnt1},
                        {row.reward_item_id2, row.reward_item_cnt2},
                        {row.reward_item_id3, row.reward_item_cnt3},
                        {row.reward_item_id4, row.reward_item_cnt4},
                        {row.reward_item_id5, row.reward_item_cnt5}}});
  // A boss without full-clear rows answers a row of zeros: nothing to pay or show.
  const ShiLianAllPassAddConfig extra = HelperMgr::Get<ShiLianAllPassAddHelper>().GetConfig(PassLvCnt(), bossId);
  if (extra.reward_item > 0 && extra.extra_add > 0) {
    PlayerData::GetCurrency().AddValue(extra.reward_item, extra.extra_add, true);
    std::string tip = HelperMgr::GetLang1("allpass_add_extra_item");
    GlobalFunc::FillBuilder(tip, 0, HelperMgr::Get<CurrencyHelper>().GetColorName(extra.reward_item, true));
    GlobalFunc::FillBuilder(tip, 1, std::to_string(extra.extra_add));
    GlobalFunc::MorePiaoZi(tip);
  }
  // The claim uses up the damage; the entry itself stays, with its lastGetRewardTime.
  auto it = bossHurtDic.find(bossId);
  if (it != bossHurtDic.end()) it->second->hurt = 0;
  Save();
  return true;
}

std::string ZJShiLian::GetLastGetRewardDateTime(int32_t bossId) const {
  auto it = bossHurtDic.find(bossId);
  return it == bossHurtDic.end() ? std::string() : it->second->lastGetRewardTime;
}

void ZJShiLian::SetLastGetRewardTime(int32_t bossId, const DateTime& dateTime) {
  auto it = bossHurtDic.find(bossId);
  // Without an entry the time is dropped; none is created for it.
  if (it == bossHurtDic.end()) return;
  it->second->lastGetRewardTime = TimeTool::TimeToStr(dateTime);
  Save();
}

void ZJShiLian::ResetNormalRewardState() {
  // True means claimed: ExecuteGetRankReward refuses until NextDay or SetRankReward(false) reopens
  // it.
  _Data.isGetRankReward = true;
  Save();
}

void ZJShiLian::ShowPz(int itemId, int64_t count) const { RankRules::ShowPz(itemId, count); }

bool ZJShiLian::CheckRed(const std::string& type) {
  if (!_Data.rewardLookRed) return false;
  const int32_t boss = CheckInRewardDayBoss();
  if (type == "all") return boss > 0;
  // Only these three literals reach std::stoi, which throws on text without a leading number.
  if (type == "10010" || type == "20010" || type == "30010") return boss == std::stoi(type);
  return false;
}

bool ZJShiLian::RunRed(const std::string&) {
  if (PassLvCnt() <= 0) return false;
  // Repeated looks neither save nor raise FlushRed, as the flag is already off.
  if (_Data.rewardLookRed) {
    _Data.rewardLookRed = false;
    Save();
    EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  }
  return _Data.rewardLookRed;
}

// ---- exchange shop

bool ZJShiLian::ContainShopId(int32_t shopId) const {
  return PlayerData::GetCurrency().GetValue(Shop().GetDuiHuanItemIdByShopId(shopId)) > 0;
}

bool ZJShiLian::IsUsedShop(int32_t shopId) const {
  const int art = HelperMgr::Get<CurrencyHelper>().GetReferWuXue(Shop().GetDuiHuanItemIdByShopId(shopId));
  return art > 0 && PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).ContainRedWuXue(art);
}

// `itemId` has to be the item of the `shopId` row: it feeds the CanBuy test, the popup and the
// announcement, while the piece granted is taken from the row.
bool ZJShiLian::BuyShop(int32_t itemId, int32_t shopId) {
  if (ContainShopId(shopId)) return false;
  const int price = Shop().GetPriceByShopId(shopId);
  const int payItem = Shop().GetResumeItemIdByShopId(shopId);
  if (!ExchangeShop::CanBuy(payItem, price, itemId)) return false;
  PlayerData::GetCurrency().SubValue(payItem, price, true);
  AddShopItem(shopId);
  GlobalFunc::ShowGetItemPz(itemId, 1);
  if (HelperMgr::Get<CurrencyHelper>().GetItemQuality(itemId) == EQuality::Red)
    ExchangeShop::Announce("piaozi99", "cangjingge", itemId);
  EventManager::Instance().EventTrigger(CV_EventType::CangJingItemStateChang);
  Save();
  return true;
}

void ZJShiLian::AddShopItem(int32_t shopId) {
  // One of the row's item: 1 of a currency, or one new piece with a new running index.
  PlayerData::GetCurrency().AddValue(Shop().GetDuiHuanItemIdByShopId(shopId), 1, true);
  Save();
}

bool ZJShiLian::HuiShouShop(int32_t shopId) {
  if (!ContainShopId(shopId)) return false;
  const int itemId = Shop().GetDuiHuanItemIdByShopId(shopId);
  Currency& currency = PlayerData::GetCurrency();
  // Taken off while the piece is still held; after the subtraction the worn gear could refer to a
  // piece that is gone.
  PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).TakeOffItem(itemId);
  currency.SubValue(itemId, 1, true);
  EventManager::Instance().EventTrigger(CV_EventType::CangJingItemStateChang);
  Save();
  return true;
}
