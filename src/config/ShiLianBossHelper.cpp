/*
 * Serves the boss table in two ways: by boss_id through bossDic, and by weekday through a scan of
 * the rows. Lookups by id differ in how they treat an unknown boss: some give an empty text, some
 * fall back to the first row through RowOrFirst, and the rest use RowByKey directly. BuildIndexes
 * must run before the lookups by id; the weekday searches read config.root and need no index.
 */
#include "config/ShiLianBossHelper.h"

#include "config/HelperMgr.h"
#include "config/TableLookup.h"

namespace {
constexpr const char* kKey = "Config/shi_lian_boss_cf.json";
}

std::string ShiLianBossHelper::GetJsonPath() const { return kKey; }

void ShiLianBossHelper::BuildIndexes() {
  // Emptied first so that bosses of an earlier table do not linger in the index.
  bossDic.clear();
  BuildKeyedIndex(bossDic, config.root, &ShiLianBossConfig::boss_id);
}

const ShiLianBossConfig& ShiLianBossHelper::RowOrFirst(int bossId) const {
  const ShiLianBossConfig* r = FindRowByKey(config.root, bossDic, bossId);
  // The fallback is the row at position 0, whatever its boss_id, so it needs a table with at least
  // one row.
  return r ? *r : RowByIndex(config.root, 0, kKey);
}

std::string ShiLianBossHelper::GetName(int bossId) const {
  // Does not use RowOrFirst, which would show an unknown boss under the first boss's name.
  const ShiLianBossConfig* r = FindRowByKey(config.root, bossDic, bossId);
  return r ? HelperMgr::GetAutoLang(r->name) : "";
}
std::string ShiLianBossHelper::GetDesc(int bossId) const {
  const ShiLianBossConfig* r = FindRowByKey(config.root, bossDic, bossId);
  return r ? HelperMgr::GetAutoLang(r->desc) : "";
}
std::string ShiLianBossHelper::GetHeadIcon(int bossId) const { return RowOrFirst(bossId).head_icon; }
std::string ShiLianBossHelper::GetSpinePath(int bossId) const { return RowOrFirst(bossId).spine_path; }
int ShiLianBossHelper::GetLimitTime(int bossId) const { return RowOrFirst(bossId).limit_time; }
int ShiLianBossHelper::GetWindowDialog(int bossId) const { return RowOrFirst(bossId).window_dialog; }
int ShiLianBossHelper::GetFightDialog(int bossId) const { return RowOrFirst(bossId).fight_dialog; }
int ShiLianBossHelper::GetDaZhaoDialog(int bossId) const { return RowOrFirst(bossId).da_zhao_dialog; }
int ShiLianBossHelper::GetOpenWeek(int bossId) const { return RowByKey(config.root, bossDic, bossId, kKey).open_week; }
EWeaponType ShiLianBossHelper::GetWeaponType(int bossId) const {
  return RowByKey(config.root, bossDic, bossId, kKey).weapon_type;
}
EZJShiLianBangType ShiLianBossHelper::GetBangType(int bossId) const {
  return RowByKey(config.root, bossDic, bossId, kKey).bang_id;
}
std::string ShiLianBossHelper::GetBGPath(int bossId) const { return RowByKey(config.root, bossDic, bossId, kKey).bg_path; }
std::string ShiLianBossHelper::GetDaZhaoSound(int bossId) const {
  return RowByKey(config.root, bossDic, bossId, kKey).da_zhao_sound;
}
std::string ShiLianBossHelper::GetChuChangSound(int bossId) const {
  return RowByKey(config.root, bossDic, bossId, kKey).chu_chang_sound;
}
std::string ShiLianBossHelper::GetShanBiSound(int bossId) const {
  return RowByKey(config.root, bossDic, bossId, kKey).shan_bi_sound;
}
int ShiLianBossHelper::GetLen() const { return static_cast<int>(config.root.size()); }
// The argument is a row position, not a boss_id.
int ShiLianBossHelper::GetBossIdByConfigIndex(int index) const { return RowByIndex(config.root, index, kKey).boss_id; }

int ShiLianBossHelper::GetBossId(int week) const {
  for (const auto& r : config.root)
    if (r.open_week == week) return r.boss_id;
  // The nearest upcoming boss; the first of equally near ones.
  const ShiLianBossConfig* kept = nullptr;
  // Larger than any distance between two weekdays, so the first row is always taken as the
  // starting candidate.
  int best = 1000;
  for (const auto& r : config.root) {
    int d = r.open_week - week;
    // A weekday already past counts towards next week: on day 6 a boss opening on day 2 is -4 + 7
    // = 3 days away.
    if (r.open_week < week) d += 7;
    if (d < best) {
      best = d;
      kept = &r;
    }
  }
  // Only an empty table leaves no candidate and gives 0.
  return kept ? kept->boss_id : 0;
}

int ShiLianBossHelper::GetRewardBossId(int week) const {
  // The remainder carries the week over: a boss open on day 6 gives (6 + 1) % 7 = 0, so it is
  // claimed on Sunday.
  for (const auto& r : config.root)
    if ((r.open_week + 1) % 7 == week) return r.boss_id;
  return -1;
}
