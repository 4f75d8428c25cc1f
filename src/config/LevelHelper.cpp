/*
 * Reads levels by 1-based id, passing the texts through HelperMgr::GetAutoLang. The two limit
 * checks do not consult this table: they compare with the last level that CanshuHelper gives, so
 * that helper must be usable as well.
 */
#include "config/LevelHelper.h"

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/level_cf.json";
}

std::string LevelHelper::GetJsonPath() const { return kKey; }

std::string LevelHelper::GetName(int lvId) const { return HelperMgr::GetAutoLang(RowById(config.root, lvId, kKey).name); }
std::string LevelHelper::GetDesc(int lvId) const { return HelperMgr::GetAutoLang(RowById(config.root, lvId, kKey).desc); }
std::string LevelHelper::GetPassDesc(int lvId) const {
  return HelperMgr::GetAutoLang(RowById(config.root, lvId, kKey).pass_desc);
}
int LevelHelper::GetXiaoGuai(int lvId) const { return RowById(config.root, lvId, kKey).xiao_guai; }
int LevelHelper::GetBoss(int lvId) const { return RowById(config.root, lvId, kKey).boss; }
int LevelHelper::GetMaxCatchCnt(int lv) const { return RowById(config.root, lv, kKey).kill_enemy_target_cnt; }
int LevelHelper::GetRewardCnt(int lv) const { return RowById(config.root, lv, kKey).reward_cnt; }
int LevelHelper::GetPassLevelTime(int lv) const { return RowById(config.root, lv, kKey).pass_level_time; }
int LevelHelper::GetLen() const { return static_cast<int>(config.root.size()); }

// True when no level follows lv: with last level 10, lv 9 gives 10 < 10, false, and lv 10 gives 10
// < 11, true.
bool LevelHelper::CheckNextLvIsMax(int lv) const { return HelperMgr::Get<CanshuHelper>().GetPassLvId() < lv + 1; }
// True once lv is past the last level: with 10, lv 10 gives false and lv 11 true.
bool LevelHelper::CheckCurLvIsMax(int lv) const { return HelperMgr::Get<CanshuHelper>().GetPassLvId() < lv; }
