#include "data/ZJShiLian.h"

#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "core/PlatformMgr.h"
#include "engine/platform/Random.h"

std::string ZJShiLian::InitData() {
  _Data = ZJShiLianData{};
  RandomChallengePersonRandValue();
  bossHurtDic.clear();
  return data_record::Write(_Data);
}

void ZJShiLian::RandomChallengePersonRandValue() { _Data.challengePersonRandValue = engine::Random::Range(1.1f, 1.5f); }

void ZJShiLian::AfterLoad() {
  RefreshBossId();
  ResetData();
}

void ZJShiLian::RefreshBossId() {
  const ShiLianBossHelper& bosses = HelperMgr::Get<ShiLianBossHelper>();
  // Without a trial-boss table there is no boss of the day.
  bossIdToday = bosses.RowCount() == 0 ? 0 : bosses.GetBossId(PlatformMgr::NowTime().DayOfWeek());
}

void ZJShiLian::ResetData() {
  bossHurtDic.clear();
  for (const auto& item : _Data.bossHurt) bossHurtDic[item->bossId] = item;
}

int64_t ZJShiLian::GetBossHurt(int32_t bossId) const {
  auto it = bossHurtDic.find(bossId);
  return it == bossHurtDic.end() ? 0 : it->second->GetHurt();
}

std::string ZJShiLian::GetLastGetRewardDateTime(int32_t bossId) const {
  auto it = bossHurtDic.find(bossId);
  return it == bossHurtDic.end() ? std::string() : it->second->lastGetRewardTime;
}
