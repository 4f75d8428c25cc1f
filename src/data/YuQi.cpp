/*
 * Runs the levels, bursts and speed of the automatic attack. Experience, held as a currency, buys
 * levels once the feature is unlocked; the level, the burst state and an artifact bonus together
 * give the speed. burstTime switches between the two rates, so StartBurst and the end of the
 * countdown both refresh the speed and raise an event.
 */
#include "data/YuQi.h"

#include <cmath>

#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/YuQiHelper.h"
#include "core/CoreHooks.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/PlayerData.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/ZhenWuDian.h"

namespace {
const YuQiHelper& Levels() { return HelperMgr::Get<YuQiHelper>(); }

float AtkSpeedAdd() {
  return static_cast<float>(PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)
                                .GetShenQiEffectValueInt(EShenQiEffectType::YuQiAtkSpeedAdd));
}

void Raise(CV_EventType type) { EventManager::Instance().EventTrigger(type); }
}  // namespace

void YuQi::Unlock() {
  // Set first, since CheckUpgrade returns at once while locked. CheckUpgrade saves nothing at the
  // top level, so the save below is needed to keep the flag.
  _Data.isUnlock = true;
  CheckUpgrade();
  DataHooks::StopFinger();
  DataHooks::ShowAlwayPlayerInfo();
  DataHooks::RefreshAtkSpeed();
  Save();
  GlobalFunc::MorePiaoZi(CoreHooks::GetLang1("auto_atk_start"));
  Raise(CV_EventType::YuQiUnlock);
}

void YuQi::CheckUpgrade() {
  if (!_Data.isUnlock) return;
  const YuQiHelper& levels = Levels();
  if (levels.CheckIsMaxLv(_Data.lv)) return;
  Currency& currency = PlayerData::GetCurrency();
  while (true) {
    // With 35 experience and levels costing 10, 20 and 40, two levels are bought and 5 is left.
    const mpz_class need(levels.GetNextNeedExp(_Data.lv));
    if (currency.GetValue(CurrencyEnum::YuQiEXP) < need) break;
    currency.SubValue(CurrencyEnum::YuQiEXP, need, true);
    ++_Data.lv;
    GlobalFunc::MorePiaoZi(CoreHooks::GetLang1("yu_qi_upgrade"));
    // Leaves before the cost of a level beyond the top one is asked for.
    if (levels.CheckIsMaxLv(_Data.lv)) break;
  }
  Save();
}

void YuQi::StartBurst() {
  const Talent& talent = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
  const int32_t talentPart =
      talent.ContainsTalent(ETalentType::YuQiBurstExtraTime) ? talent.GetTalentValueInt(ETalentType::YuQiBurstExtraTime) : 0;
  const float privilege =
      PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(ETeQuanType::YuQiBurstTimeExtraAdd);
  // The fraction is dropped: a privilege of 2.7 adds 2 seconds.
  const int32_t privilegePart = static_cast<int32_t>(std::trunc(privilege));
  burstTime = talentPart + privilegePart + HelperMgr::Get<CanshuHelper>().GetYuQiBrustTime();
  Save();
  DataHooks::RefreshAtkSpeed();
  Raise(CV_EventType::YuQiBurst);
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang2("baofaghongsu"));
}

void YuQi::Update() {
  if (burstTime <= 0) return;
  --burstTime;
  // True once per burst, on the step from 1 to 0; idle calls have already returned.
  if (burstTime == 0) {
    DataHooks::RefreshAtkSpeed();
    Raise(CV_EventType::YuQiBurstDone);
  }
}

float YuQi::GetYuQiAtkSpeed() const {
  if (!_Data.isUnlock) return 0.0f;
  const float rate = IsInBursting() ? Levels().GetMaxAtkSpeed(_Data.lv) : Levels().GetAtkSpeed(_Data.lv);
  // The artifact bonus is added flat, the same amount in a burst as outside it.
  return rate + AtkSpeedAdd();
}

float YuQi::GetNormalAtkSpeed() const {
  if (!_Data.isUnlock) return 0.0f;
  return Levels().GetAtkSpeed(_Data.lv) + AtkSpeedAdd();
}
