/*
 * Tracks the times and results of runs, and the artifacts owned with their effects. Artifact data
 * flows one way: shenQiList is the saved source, shenqiDic indexes its ids by effect type, and
 * effectSums_ and attributeSums_ hold totals computed from that index. Whoever changes the list
 * has to update the index and then call RebuildEffectSums, because the getters answer from the
 * totals. Update counts a run's time, PassLevel books its result and Restart clears the clock for
 * the next one.
 */
#include "data/ZhenWuDian.h"

#include <algorithm>

#include "config/HelperMgr.h"
#include "config/LevelHelper.h"
#include "config/ShenQiHelper.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/DuiJue.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/ShiLi.h"
#include "data/Shop.h"
#include "engine/platform/Log.h"

namespace {
const ShenQiHelper& Artifacts() { return HelperMgr::Get<ShenQiHelper>(); }
}  // namespace

void ZhenWuDian::CtorLastCheck() {
  // The flag is part of the saved data, so the sum is made once and later calls leave extraTime as
  // it is.
  if (_Data.isCheckTime) return;
  _Data.extraTime = 0;
  if (PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang) > 0) {
    const LevelHelper& levels = HelperMgr::Get<LevelHelper>();
    // Levels the table does not hold (a shorter table than the stored level) add nothing.
    const int32_t last = std::min(PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel() - 1, levels.GetLen());
    // With current level 5 and a table length of 3, `last` is min(4, 3) = 3. At level 1 it is 0
    // and nothing is added.
    for (int32_t lv = 1; lv <= last; ++lv) _Data.extraTime += levels.GetPassLevelTime(lv);
  }
  _Data.isCheckTime = true;
  Save();
}

void ZhenWuDian::Update() {
  const Level& level = PlayerData::GetDataForId<Level>(DataEnum::Level);
  // The clock stands still once the run is passed or the level is the table's last, and saveTimer
  // stands still with it.
  if (level.IsPassLv()) return;
  if (HelperMgr::Get<LevelHelper>().CheckCurLvIsMax(level.GetCurLevel())) return;
  ++_Data.gameTime;
  // Saves once per saveCD counted calls instead of on each; a process that ends in between can
  // lose the steps since the last save.
  if (++saveTimer >= saveCD) {
    Save();
    saveTimer = 0;
  }
}

void ZhenWuDian::PassLevel() {
  // Reads the finished run's time, so this has to happen before Restart sets it to 0. With a best
  // of 600, a run of 540 becomes the new best and one of 600 changes nothing.
  if (_Data.gameTime < _Data.fastPassTime) _Data.fastPassTime = _Data.gameTime;
  const int64_t power = GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power));
  if (power > _Data.maxPower) _Data.maxPower = power;
  ++_Data.passLvCnt;
  PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue).PassAllAddCnt();
  PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi).AddMyShiLiValue();
  Save();
}

void ZhenWuDian::Restart() {
  _Data.gameTime = 0;
  _Data.restartState = true;
  Save();
}

void ZhenWuDian::ResetRestartState() {
  _Data.restartState = false;
  Save();
}

bool ZhenWuDian::BuyShenQi(int32_t id, bool isFree) {
  // A held artifact is refused here because AddShenQi appends the id without looking for it.
  if (ContainShenQi(id)) return false;
  const ShenQiHelper& table = Artifacts();
  // Looked up first: an id without a row fails before anything is paid.
  const int price = table.GetPriceById(id);
  if (!isFree) {
    Currency& currency = PlayerData::GetCurrency();
    if (!currency.CheckCnt(CurrencyEnum::ZhenWuFu, mpz_class(price))) {
      GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("zhen_wu_fu_lack"));
      return false;
    }
    currency.SubValue(CurrencyEnum::ZhenWuFu, mpz_class(price), true);
  }
  AddShenQi(id);
  std::string tip = HelperMgr::GetLang1("get_shenqi_pz");
  GlobalFunc::FillBuilder(tip, 0, table.GetNameById(id));
  GlobalFunc::MorePiaoZi(tip);
  GlobalFunc::MorePiaoZi(table.GetEffectDesc_ById(id));
  return true;
}

void ZhenWuDian::ResetShenQiToInitState() {
  const ShenQiHelper& table = Artifacts();
  // Summed from the prices the table has now. With artifacts priced 50, 80 and 100 in order of
  // gain, the refund is 80 + 100 = 180; a list of one or none refunds 0.
  mpz_class refund = 0;
  // The first artifact was the free one of an empty collection.
  for (size_t i = 1; i < _Data.shenQiList.size(); ++i) {
    const int32_t id = _Data.shenQiList[i];
    if (!table.idDic.count(id)) {
      engine::Log::Warningf("Artifact {} of the rebirth hall is not in the artifact table; it refunds nothing", id);
      continue;
    }
    refund += table.GetPriceById(id);
  }
  _Data.shenQiList.clear();
  shenqiDic.clear();
  // With the index empty this brings the totals to 0; without it the effects given up would go on
  // being answered.
  RebuildEffectSums();
  Save();
  // Nothing refunded (only the free artifact given up) shows no gain of nothing.
  if (refund <= 0) return;
  PlayerData::GetCurrency().AddValue(CurrencyEnum::ZhenWuFu, refund, true);
  GlobalFunc::ShowGetCurrencyPz(static_cast<int>(CurrencyEnum::ZhenWuFu), refund, true);
}

void ZhenWuDian::AddShenQi(int32_t shenqiId) {
  const ShenQiHelper& table = Artifacts();
  // Both lookups first: an id without a row fails before anything changes.
  const EShenQiEffectType type1 = table.GetEffectType1ById(shenqiId);
  const EShenQiEffectType type2 = table.GetEffectType2ById(shenqiId);
  _Data.shenQiList.push_back(shenqiId);
  bool guiBin = false;
  // IndexSlot has to stay on the left of &&: it must index the artifact whatever its type, while
  // the type test only decides whether the shop is told.
  if (IndexSlot(shenqiId, type1) && type1 == EShenQiEffectType::GuiBinChangeInitLv) guiBin = true;
  if (IndexSlot(shenqiId, type2) && type2 == EShenQiEffectType::GuiBinChangeInitLv) guiBin = true;
  RebuildEffectSums();
  // Comes after the rebuild, so effect values read from here during the call include the new
  // artifact.
  if (guiBin) PlayerData::GetDataForId<Shop>(DataEnum::Shop).TrySetShenQiGuiBinLv();
  Save();
}

void ZhenWuDian::DispatchShenQi() {
  // Starting from nothing keeps ids that left the list out of the index. Needed whenever the list
  // is replaced as a whole.
  shenqiDic.clear();
  const ShenQiHelper& table = Artifacts();
  for (int32_t id : _Data.shenQiList) {
    // An artifact the table no longer holds stays owned but has no effect.
    if (!table.idDic.count(id)) {
      engine::Log::Warningf("Artifact {} of the rebirth hall is not in the artifact table; it has no effect", id);
      continue;
    }
    IndexSlot(id, table.GetEffectType1ById(id));
    IndexSlot(id, table.GetEffectType2ById(id));
  }
  RebuildEffectSums();
}

bool ZhenWuDian::IndexSlot(int32_t id, EShenQiEffectType type) {
  if (type == EShenQiEffectType::None) return false;
  auto& list = shenqiDic[type];
  // One entry per type even when both slots have that type, because SumEffect reads both slots for
  // each entry. Slots of 5 and 3 give 8; a second entry would make it 16.
  if (std::find(list.begin(), list.end(), id) != list.end()) return false;
  list.push_back(id);
  return true;
}

void ZhenWuDian::RebuildEffectSums() {
  for (size_t t = 0; t < kEffectTypes; ++t) effectSums_[t] = SumEffect(static_cast<EShenQiEffectType>(t));
  for (size_t a = 0; a < kAttributes; ++a) attributeSums_[a] = SumAttribute(static_cast<EAttribute>(a));
}

bool ZhenWuDian::ContainShenQi(int32_t id) const {
  return std::find(_Data.shenQiList.begin(), _Data.shenQiList.end(), id) != _Data.shenQiList.end();
}

bool ZhenWuDian::ContainEffectTypeShenQi(EShenQiEffectType effectType) const {
  auto it = shenqiDic.find(effectType);
  return it != shenqiDic.end() && !it->second.empty();
}

int32_t ZhenWuDian::SumEffect(EShenQiEffectType effectType) const {
  if (!ContainEffectTypeShenQi(effectType)) return 0;
  const ShenQiHelper& table = Artifacts();
  int32_t sum = 0;
  for (int32_t id : shenqiDic.at(effectType)) {
    if (table.GetEffectType1ById(id) == effectType) sum += table.GetEffectValue1ById(id);
    if (table.GetEffectType2ById(id) == effectType) sum += table.GetEffectValue2ById(id);
  }
  return sum;
}

ZhenWuDian::AttributeSum ZhenWuDian::SumAttribute(EAttribute attribute) const {
  AttributeSum out;
  if (!ContainEffectTypeShenQi(EShenQiEffectType::AttributeAdd)) return out;
  const ShenQiHelper& table = Artifacts();
  for (int32_t id : shenqiDic.at(EShenQiEffectType::AttributeAdd)) {
    // A matching attribute is not enough: the artifact may be listed for its other slot, so each
    // slot's own effect type is tested as well.
    if (table.GetAddAttr1ById(id) == attribute && table.GetEffectType1ById(id) == EShenQiEffectType::AttributeAdd) {
      out.sum += table.GetEffectValue1ById(id);
      // One value type stands for the whole sum: that of the last matching slot.
      out.valueType = table.GetEffectValueType1ById(id);
    }
    if (table.GetAddAttr2ById(id) == attribute && table.GetEffectType2ById(id) == EShenQiEffectType::AttributeAdd) {
      out.sum += table.GetEffectValue2ById(id);
      out.valueType = table.GetEffectValueType2ById(id);
    }
  }
  return out;
}

int32_t ZhenWuDian::GetShenQiEffectValueInt(EShenQiEffectType effectType) const {
  const auto t = static_cast<size_t>(effectType);
  // A type beyond the known ones (a newer table) is summed on the spot.
  return t < kEffectTypes ? effectSums_[t] : SumEffect(effectType);
}

float ZhenWuDian::GetShenQiEffectValueRatio(EShenQiEffectType effectType) const {
  // Totals are whole percents here: 15 becomes 0.15.
  return static_cast<float>(GetShenQiEffectValueInt(effectType)) * 0.01f;
}

float ZhenWuDian::GetShenQiAttributeAdd(EAttribute attribute) const {
  const auto a = static_cast<size_t>(attribute);
  const AttributeSum s = a < kAttributes ? attributeSums_[a] : SumAttribute(attribute);
  // Only a Ratio total is read as percent: 15 becomes 0.15, while with another value type it stays
  // 15.
  if (s.valueType == EValueType::Ratio) return static_cast<float>(s.sum) * 0.01f;
  return static_cast<float>(s.sum);
}
