/*
 * Reads enemy rows by enemy_id. BuildIndexes maps each id to its row position, Row turns an id
 * into a row, and the getters return one column of it, as stored, scaled or translated.
 */
#include "config/LevelEnemyHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/level_enemy_cf.json";
}

std::string LevelEnemyHelper::GetJsonPath() const { return kKey; }

void LevelEnemyHelper::BuildIndexes() {
  // Ids missing from a newly loaded table must not stay known to ContainEnemy.
  dic.clear();
  BuildKeyedIndex(dic, config.root, &LevelEnemyConfig::enemy_id);
}

// Returns a reference into config.root, valid until the next Init; the public getters copy out of
// it.
const LevelEnemyConfig& LevelEnemyHelper::Row(int id) const { return RowByKey(config.root, dic, id, kKey); }

std::string LevelEnemyHelper::GetHeadPath(int id) const { return Row(id).avatar; }
std::string LevelEnemyHelper::GetSpinePath(int id) const { return Row(id).spine_path; }
int LevelEnemyHelper::GetHp(int id) const { return Row(id).hp; }
int64_t LevelEnemyHelper::GetRewardCnt(int id) const { return Row(id).reward_cnt; }
int LevelEnemyHelper::GetYuQiEXP(int id) const { return Row(id).zhanhun_exp; }
EEnemyType LevelEnemyHelper::GetEnemyType(int id) const { return Row(id).type; }
// The name column holds a text key, not the text. It is resolved at each call, so the AutoLang
// table must be loaded as well.
std::string LevelEnemyHelper::GetName(int id) const { return HelperMgr::GetAutoLang(Row(id).name); }
std::string LevelEnemyHelper::GetDesc(int id) const { return HelperMgr::GetAutoLang(Row(id).desc); }
// The three defend values are scaled here, whereas GetConfig hands out the same columns unscaled;
// do not mix the two.
float LevelEnemyHelper::GetJianDefendValue(int id) const { return ScaleRatio(static_cast<float>(Row(id).jian_defend)); }
float LevelEnemyHelper::GetDaoDefendValue(int id) const { return ScaleRatio(static_cast<float>(Row(id).dao_defend)); }
float LevelEnemyHelper::GetQiangDefendValue(int id) const { return ScaleRatio(static_cast<float>(Row(id).qiang_defend)); }
LevelEnemyConfig LevelEnemyHelper::GetConfig(int id) const { return Row(id); }
// Looks only at the index and needs no row, so use it to test an id before calling the getters.
bool LevelEnemyHelper::ContainEnemy(int id) const { return dic.count(id) > 0; }
