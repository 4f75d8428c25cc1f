/*
 * Turns the time since the last heartbeat into silver and shop refreshes. CtorLastCheck adds the
 * absence to the stored seconds, ComputeReward derives the rewards from that sum, and GetReward
 * pays them and clears the record. Unpaid seconds add up over several starts, and the rewards are
 * worked out again from the whole sum with the present level, weapon and talents. LoginTime's own
 * post-load check has to run first, because it is what moves the previous run's heartbeat into the
 * stamp read here.
 */
#include "data/OfflineReward.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/SaturatingTruncate.h"
#include "data/AttributeTotals.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/Fangshi.h"
#include "data/Level.h"
#include "data/LoginTime.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"

namespace {
const CanshuHelper& Params() { return HelperMgr::Get<CanshuHelper>(); }

// A reward that is no finite number (a table that divides by nothing) pays nothing.
double Finite(double value, const char* what) {
  // Infinities and NaN have to stop here, because mpz_class cannot be built from them.
  if (std::isfinite(value)) return value;
  engine::Log::Warningf("OfflineReward: the {} is no finite number and counts as 0", what);
  return 0.0;
}

mpz_class ParseAmount(const std::string& text, const char* what) {
  mpz_class value;
  // set_str answers 0 on success. A negative number parses too; GetReward therefore checks the
  // sign of the total.
  if (text.empty() || value.set_str(text, 10) != 0) {
    engine::Log::Warningf("OfflineReward: the stored {} \"{}\" is no whole number and pays nothing", what, text);
    return 0;
  }
  return value;
}

// The monster's defence against the worn weapon's type.
float WeaponDefend(int monster) {
  const LevelEnemyHelper& enemies = HelperMgr::Get<LevelEnemyHelper>();
  switch (PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).GetEquipWeaponType()) {
    case EWeaponType::Jian: return enemies.GetJianDefendValue(monster);
    case EWeaponType::Qiang: return enemies.GetQiangDefendValue(monster);
    case EWeaponType::Dao: return enemies.GetDaoDefendValue(monster);
    default: return 0.0f;
  }
}
}  // namespace

int32_t OfflineReward::GetOfflineTimeUpLimit() const {
  const Talent& talent = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
  // The talent's value multiplies the limit: a value of 2 on a limit of 3600 seconds gives 7200.
  const int32_t factor = talent.ContainsTalent(ETalentType::OfflineRewardTimeLimit)
                             ? talent.GetTalentValueInt(ETalentType::OfflineRewardTimeLimit)
                             : 1;
  return factor * Params().GetOfflineRewardTimeUpLimit();
}

void OfflineReward::CtorLastCheck() {
  const DateTime now = PlatformMgr::NowTime();
  int64_t away = 0;
  // An empty or damaged stamp (an old or broken login document) counts as no absence, so the
  // post-load pass goes on.
  try {
    const DateTime last = PlayerData::GetDataForId<LoginTime>(DataEnum::LoginTime).GetLastOnlineTime();
    // A clock set back puts the stamp after now and leaves the absence at 0; part seconds are
    // dropped.
    if (now.Ticks() > last.Ticks()) away = (now.Ticks() - last.Ticks()) / DateTime::kTicksPerSecond;
  } catch (const std::exception& e) {
    engine::Log::Warningf("OfflineReward: the last online time cannot be read ({}); counted as no absence", e.what());
  }
  // Only an absence reads the parameters: 64-bit seconds, so a stamp decades old is capped, not
  // wrapped.
  if (away > 0) {
    // The start time is deducted, not just compared: with 300, an absence of 1000 seconds counts
    // as 700, while 200 gives -100 and adds nothing to the stored time.
    const int64_t counted = away - Params().GetOfflineRewardStartTime();
    offlineTime = static_cast<int32_t>(
        std::clamp<int64_t>(counted, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // Stored time is capped after adding: 3000 + 700 under a limit of 3600 becomes 3600.
    if (counted > 0) _Data.OfflineTime = std::min<int64_t>(GetOfflineTimeUpLimit(), _Data.OfflineTime + counted);
  } else {
    offlineTime = 0;
  }
  // Runs without a new absence as well, since seconds from an earlier start may still be unpaid.
  ComputeReward();
  Save();
}

void OfflineReward::ComputeReward() {
  const int64_t T = _Data.OfflineTime;
  if (T <= 0) return;
  const int32_t lv = PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel();
  const LevelHelper& levels = HelperMgr::Get<LevelHelper>();
  const LevelEnemyHelper& enemies = HelperMgr::Get<LevelEnemyHelper>();
  const int monster = levels.GetXiaoGuai(lv);
  const int64_t perKill = enemies.GetRewardCnt(monster);
  const int target = levels.GetMaxCatchCnt(lv);
  const int bounty = levels.GetRewardCnt(lv);
  const int e = Params().GetYuQiOfflineRewardRatio();
  const float speed = PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).GetNormalAtkSpeed();
  const float def = WeaponDefend(monster);
  const float power = static_cast<float>(AttributeTotals::GetAttributeValue(EAttribute::Power));
  const int hp = enemies.GetHp(monster);
  const ZhenWuDian& hall = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
  const float r6 = hall.GetShenQiEffectValueRatio(EShenQiEffectType::YuQiDamagePromote);
  const float r9 = hall.GetShenQiEffectValueRatio(EShenQiEffectType::OfflineRewardAdd);
  const float g = PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(ETeQuanType::OfflineRewardExtraAdd);

  // With defence 0.2, power 100 and r6 0.5 this is 0.8 * 100 * 1.5 = 120 damage per hit.
  const float dmg = (1.0f - def) * power * (1.0f + r6);
  // A monster without health would give endless kills: it gives none.
  double kills = 0.0;
  // Only whole kills count: speed 2, damage 120, 600 seconds and 1000 health give 144000 / 1000 =
  // 144.
  if (hp > 0)
    kills = Finite(std::floor(static_cast<double>(speed) * static_cast<double>(dmg) * static_cast<double>(T) /
                              static_cast<double>(hp)),
                   "kill count");
  // The two bonuses add up and do not multiply: 0.1 and 0.1 give 1.2.
  const float F = 1.0f + r9 + g;

  double killSilver = kills * static_cast<double>(perKill);
  // A fraction of the bounty counts; a level without a kill target pays only the kills.
  if (target != 0) killSilver += kills / static_cast<double>(target) * static_cast<double>(bounty);
  // Continuing with 144 kills at 5 silver, a target of 10 and a bounty of 50: 720 + 14.4 * 50 =
  // 1440; a ratio of 50 percent and F of 1.2 make it 864.
  const double idle = Finite(static_cast<double>(e) * 0.01 * killSilver * static_cast<double>(F), "idle silver");
  // Straight from double: the amount may exceed 64 bits.
  yuqiReward = mpz_class(idle);
  _Data.yuqiReward = yuqiReward.get_str();

  const int o = Params().GetValueParse("chan_ye_offline_reward_ratio");
  // Income is silver per second, so it is multiplied by the seconds: 10 over 600 seconds at 50
  // percent and F of 1.2 is about 3600.
  const int income = PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).GetAllAwardCnt();
  const float stall = F * (static_cast<float>(o) * 0.01f) * (static_cast<float>(T) * static_cast<float>(income));
  fangshiReward = mpz_class(Finite(static_cast<double>(stall), "stall silver"));
  _Data.fangshiReward = fangshiReward.get_str();

  const int32_t cap = GetOfflineTimeUpLimit();
  // The refreshes earned by a full cap before bonuses. Half a cap with F of 1 and no talent gives
  // 40 * 600 / 1200 = 20.
  const float base =
      PlayerData::GetDataForId<Talent>(DataEnum::Talent).ContainsTalent(ETalentType::OfflineRewardTimeLimit) ? 80.0f
                                                                                                            : 40.0f;
  // A cap of nothing would divide by 0: no refreshes then.
  float refreshes = 0.0f;
  if (cap > 0) refreshes = static_cast<float>(Finite(F * base * static_cast<float>(T) / static_cast<float>(cap), "refresh count"));
  refreshCntReward = SaturatingTruncate<int32_t>(refreshes);
  _Data.refreshCntReward = refreshCntReward;

  // Only ever set here; ResetOfflineData clears it once the reward is paid.
  if (T >= cap) _Data.isOverLimit = true;
}

void OfflineReward::GetReward() {
  // Payment reads the stored texts, not the mpz members, so it matches the document. If one text
  // is unreadable, the other is still paid.
  const mpz_class total = ParseAmount(_Data.yuqiReward, "idle silver") + ParseAmount(_Data.fangshiReward, "stall silver");
  if (total > 0) {
    PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, total, true);
    GlobalFunc::ShowGetCurrencyPz(static_cast<int>(CurrencyEnum::YinLiang), total, true);
  }
  if (_Data.refreshCntReward > 0)
    PlayerData::GetDataForId<Shop>(DataEnum::Shop).AddAdsRefreshCnt(_Data.refreshCntReward);
  // Must follow the payment, which reads these fields, and precede Save: a record stored uncleared
  // would pay again after the next start.
  ResetOfflineData();
  EventManager::Instance().EventTrigger(CV_EventType::OfflineRewardGot);
  Save();
}

// Clears the record only; the caller saves, and the computed members beside the record keep their
// last values.
void OfflineReward::ResetOfflineData() {
  _Data.isOverLimit = false;
  _Data.yuqiReward = "0";
  _Data.fangshiReward = "0";
  _Data.refreshCntReward = 0;
  _Data.OfflineTime = 0;
}
