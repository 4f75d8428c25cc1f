/*
 * Keeps the market stalls: opens them for currency, levels them up for materials and pays their
 * income as time passes. A stall is found by its place in the saved list, id - 1, and counts as
 * open once its entry's own id is not 0. Opening and levelling check the whole price first, then
 * change the entry, save and raise FangShiUpgrade. GetAwardFromTime pays the open stalls' income
 * and measures time from get_time, which AfterLoad sets to the moment of loading, so time spent
 * away earns nothing there.
 */
#include "data/Fangshi.h"

#include <algorithm>
#include <stdexcept>

#include "config/ConfigEnums.h"
#include "config/FangshiHelper.h"
#include "config/FangshiLvHelper.h"
#include "config/HelperMgr.h"
#include "core/CoreHooks.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/SaturatingTruncate.h"
#include "core/TimeTool.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "data/ZhenWuDian.h"

namespace {
const FangshiHelper& Stalls() { return HelperMgr::Get<FangshiHelper>(); }
const FangshiLvHelper& StallLevels() { return HelperMgr::Get<FangshiLvHelper>(); }

float RewardRatio() {
  return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)
      .GetShenQiEffectValueRatio(EShenQiEffectType::FangShiRewardAddRatio);
}

// The feature gate of each stall, by stall id - 1.
constexpr ESystemType kStallGates[Fangshi::kStallCount] = {ESystemType::FangShi_KeZhan, ESystemType::FangShi_DangPu,
                                                           ESystemType::FangShi_YueFang};

void Raise(CV_EventType type, const std::string& info = "") { EventManager::Instance().EventTrigger(type, info); }
}  // namespace

bool Fangshi::ReadDocument(const std::string& text, std::string& error) {
  // The text is read into a local record first, so a refused document leaves _Data as it was.
  FangshiData rec;
  if (!data_record::Read(text, rec, error)) return false;
  // Every stall is read by its place in the list. A shorter list (an older document) lacks the
  // stalls never opened; more stalls than the game has is no stall list of this game.
  if (rec.data.size() > static_cast<size_t>(kStallCount)) {
    error = "member \"data\": " + std::to_string(rec.data.size()) + " stalls instead of 3";
    return false;
  }
  rec.data.resize(static_cast<size_t>(kStallCount));
  _Data = std::move(rec);
  return true;
}

void Fangshi::AfterLoad() { get_time = TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime()); }

// Stall ids run from 1, so id 1 is entry 0. The throw also guards the callers that index
// _Data.data with the same id afterwards.
const FangshiDataItem& Fangshi::GetDataById(int32_t id) const {
  if (id < 1 || id > kStallCount) throw std::out_of_range("No market stall " + std::to_string(id));
  return _Data.data[static_cast<size_t>(id - 1)];
}

bool Fangshi::OpenFangshi(int32_t id) {
  const FangshiDataItem& entry = GetDataById(id);
  // An entry id other than 0 marks an opened stall, so a second call neither charges again nor
  // resets the level to 1.
  if (entry.id != 0) return false;
  const int price = Stalls().UnlockJiage(id);
  Currency& currency = PlayerData::GetCurrency();
  if (!currency.CheckCnt(CurrencyEnum::YinLiang, mpz_class(price))) {
    GlobalFunc::MorePiaoZi(CoreHooks::GetLang1("yin_liang_lack"));
    return false;
  }
  FangshiDataItem& open = _Data.data[static_cast<size_t>(id - 1)];
  open.id = id;
  open.lv = 1;
  currency.SubValue(CurrencyEnum::YinLiang, mpz_class(price), true);
  Save();
  Raise(CV_EventType::FangShiUpgrade, std::to_string(id));
  return true;
}

// Pairs item ids with counts by position, up to the shorter list, and drops places where either is
// 0: ids 11, 0, 13 with counts 5, 4, 0 leave only 11 with 5.
std::vector<std::pair<int, int>> Fangshi::LvupMaterials(int32_t id, int32_t curLv) const {
  std::vector<std::pair<int, int>> pairs;
  const auto counts = StallLevels().GetLvUpCnt(id, curLv);
  if (!counts) return pairs;
  const std::vector<int> ids = Stalls().GetCaiLiao(id);
  for (size_t i = 0; i < ids.size() && i < counts->size(); ++i)
    if (ids[i] != 0 && (*counts)[i] != 0) pairs.emplace_back(ids[i], (*counts)[i]);
  return pairs;
}

bool Fangshi::LvupFangshi(int32_t id) {
  const int32_t curLv = GetDataById(id).lv;
  // A closed stall has no level row to rise from; the panel offers the level-up only for open ones.
  if (curLv < 1 || StallLevels().IsMax(id, curLv)) return false;
  Currency& currency = PlayerData::GetCurrency();
  const auto materials = LvupMaterials(id, curLv);
  // Each material is checked before the first is taken, so a shortage of the last one leaves the
  // others untouched.
  for (const auto& [item, cnt] : materials) {
    if (currency.GetValue(item) < cnt) {
      GlobalFunc::MorePiaoZi(CoreHooks::GetLang1("bag_combine_not_enough"));
      return false;
    }
  }
  for (const auto& [item, cnt] : materials) currency.SubValue(item, cnt, false);
  currency.SaveMyData();

  const int32_t newLv = curLv + 1;
  _Data.data[static_cast<size_t>(id - 1)].lv = newLv;
  Save();

  std::string done = HelperMgr::GetLang2("shengjichenggong");
  GlobalFunc::FillBuilder(done, 0, Stalls().GetName(id));
  GlobalFunc::FillBuilder(done, 1, std::to_string(newLv));
  GlobalFunc::MorePiaoZi(done);
  // One side is widened first so that the difference is taken in 64 bits.
  const int64_t gain = static_cast<int64_t>(StallLevels().GetAddJinbi(id, newLv)) - StallLevels().GetAddJinbi(id, curLv);
  std::string income = HelperMgr::GetLang2("shouyi");
  GlobalFunc::FillBuilder(income, 0, GlobalFunc::FormatNum(gain));
  std::string raised = HelperMgr::GetLang2("fangshishourutisheng");
  GlobalFunc::FillBuilder(raised, 0, "+" + income);
  GlobalFunc::MorePiaoZi(raised);

  Raise(CV_EventType::FlushFangshiState);
  Raise(CV_EventType::FangShiUpgrade, std::to_string(id));
  return true;
}

bool Fangshi::IsLvupReady(int32_t id) const {
  const FangshiDataItem& entry = GetDataById(id);
  if (entry.id == 0 || StallLevels().IsMax(id, entry.lv)) return false;
  const Currency& currency = PlayerData::GetCurrency();
  for (const auto& [item, cnt] : LvupMaterials(id, entry.lv))
    if (currency.GetValue(item) < cnt) return false;
  return true;
}

int64_t Fangshi::OpenedIncome() const {
  int64_t income = 0;
  for (const auto& entry : _Data.data)
    if (entry.id != 0) income += StallLevels().GetAddJinbi(entry.id, entry.lv);
  return income;
}

// Pays at most one second's income per call, however long the gap. With a ratio of 0.5 and an open
// income of 100, five seconds since the last call still pay 1.5 * 1 * 100 = 150, so full income
// needs a call about every second.
void Fangshi::GetAwardFromTime() {
  const int64_t now = TimeTool::ConvertDateTimeToUtc_10(PlatformMgr::NowTime());
  const int32_t d = TimeTool::GetTwoTimeDruation(now, get_time);
  const float seconds = static_cast<float>(std::min(d, 1));
  const float pay = (1.0f + RewardRatio()) * seconds * static_cast<float>(OpenedIncome());
  const int64_t amount = SaturatingTruncate<int64_t>(pay);
  if (amount > 0) PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(std::to_string(amount), 10), true);
  // The mark moves even when nothing was paid, so the same stretch of time is not counted again.
  get_time = now;
  Raise(CV_EventType::FlushFangshiTimeAward);
}

// Uses the formula of GetAwardFromTime for one full second, so the two agree as long as the amount
// fits in 32 bits.
int32_t Fangshi::GetAllAwardCnt() const {
  return SaturatingTruncate<int32_t>((1.0f + RewardRatio()) * static_cast<float>(OpenedIncome()));
}

// True when something can be done now: a closed stall whose price is at hand, or an open one whose
// next level is ready. Stalls behind a closed gate are skipped, and the first hit ends the search.
bool Fangshi::CheckRed(const std::string& type) {
  (void)type;
  const SystemOpen& open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  if (!open.IsOpen(ESystemType::FangShi)) return false;
  const Currency& currency = PlayerData::GetCurrency();
  for (int32_t id = 1; id <= kStallCount; ++id) {
    if (!open.IsOpen(kStallGates[id - 1])) continue;
    if (GetDataById(id).id != 0) {
      if (IsLvupReady(id)) return true;
    } else if (currency.CheckCnt(CurrencyEnum::YinLiang, mpz_class(Stalls().UnlockJiage(id)))) {
      return true;
    }
  }
  return false;
}
