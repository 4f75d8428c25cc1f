/*
 * Counts kills towards a level's bounty, moves the hero up the ladder and puts him back on level 1
 * at a rebirth. The pass level of the parameter table is the top: beating its boss sets isPassLv
 * and leaves curLevel where it is. Kill count, level and flag share one record, which is saved
 * after each of these steps.
 */
#include "data/Level.h"

#include <algorithm>
#include <limits>

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "config/LevelHelper.h"
#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/Guid.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "data/WuLinDaHui.h"
#include "data/ZhenWuDian.h"

void Level::AddCatchCnt(int32_t catchEnemyId) {
  const LevelHelper& levels = HelperMgr::Get<LevelHelper>();
  const int reward = levels.GetRewardCnt(_Data.curLevel);
  if (reward < 1) return;
  ++_Data.catchCnt;
  const int target = levels.GetMaxCatchCnt(_Data.curLevel);
  if (_Data.catchCnt >= target) {
    // Subtracted, not zeroed, so a surplus carries over: a count of 12 against a target of 10 pays
    // one bounty and leaves 2.
    _Data.catchCnt -= target;
    PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(reward), true);
    EventManager::Instance().EventTrigger(CV_EventType::FlushCatchEnemyAward);
  }
  EventManager::Instance().EventTrigger(CV_EventType::CatchEnemy, std::to_string(catchEnemyId));
  Save();
}

int32_t Level::NextLevel() {
  // Kills on the beaten level do not count towards the next level's bounty.
  _Data.catchCnt = 0;
  if (_Data.curLevel + 1 > HelperMgr::Get<CanshuHelper>().GetPassLvId()) {
    _Data.isPassLv = true;
    PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).PassLevel();
    PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank).RefreshRedLookState();
    EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  } else {
    ++_Data.curLevel;
  }
  PlayerData::GetDataForId<WuLinDaHui>(DataEnum::WuLinDaHui).AddPassLv();
  PlatformMgr::Instance().SetWorldRank(nullptr);
  Save();
  // Beating any boss ends the tutorial.
  PlayerData::GetDataForId<Guid>(DataEnum::Guid).SkipAll();
  return _Data.curLevel;
}

int32_t Level::GetAllPassLevel() const {
  // With a pass level of 100 and 2 clears, level 31 gives 30 + 200 = 230. Once isPassLv is set,
  // this run adds 0 and only the clears count.
  const int64_t run = _Data.isPassLv ? 0 : static_cast<int64_t>(_Data.curLevel) - 1;
  const int64_t clears = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt();
  const int64_t all = run + clears * HelperMgr::Get<CanshuHelper>().GetPassLvId();
  // The score of the world ranking is a 32-bit figure: it stops at the bounds.
  return static_cast<int32_t>(std::clamp<int64_t>(all, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t Level::GetFightBGId() const {
  if (_Data.fightBgId > maxBGId) return maxBGId;
  if (_Data.fightBgId < 2) return 1;
  return _Data.fightBgId;
}

void Level::NextFightBGId() {
  // Compared before adding, so a damaged document's largest id wraps to 1 as well.
  _Data.fightBgId = _Data.fightBgId >= maxBGId ? 1 : _Data.fightBgId + 1;
}

void Level::Restart() {
  _Data.isPassLv = false;
  _Data.curLevel = 1;
  _Data.catchCnt = 0;
  // Comes before Save because NextFightBGId changes the record without storing it.
  NextFightBGId();
  Save();
}
