#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct ShiLianBossConfig {
  int id = 0;
  int boss_id = 0;
  std::string name;
  EWeaponType weapon_type{};
  std::string desc;
  std::string head_icon;
  std::string spine_path;
  int limit_time = 0;
  int window_dialog = 0;
  int fight_dialog = 0;
  int da_zhao_dialog = 0;
  int open_week = 0;
  EZJShiLianBangType bang_id{};
  std::string bg_path;
  std::string da_zhao_sound;
  std::string chu_chang_sound;
  std::string shan_bi_sound;
  CONFIG_FIELDS(ShiLianBossConfig, id, boss_id, name, weapon_type, desc, head_icon, spine_path, limit_time,
               window_dialog, fight_dialog, da_zhao_dialog, open_week, bang_id, bg_path, da_zhao_sound,
               chu_chang_sound, shan_bi_sound)
};

struct ShiLianBossRoot {
  std::vector<ShiLianBossConfig> root;
};

class ShiLianBossHelper : public TableHelper<ShiLianBossRoot> {
 public:
  std::string GetJsonPath() const override;

  // By boss_id. The name and description of an unknown boss are empty, its pictures, limit
  // and dialogue groups those of the first row; the other lookups fail for it.
  std::string GetName(int bossId) const;
  std::string GetDesc(int bossId) const;
  std::string GetHeadIcon(int bossId) const;
  std::string GetSpinePath(int bossId) const;
  int GetLimitTime(int bossId) const;
  int GetWindowDialog(int bossId) const;
  int GetFightDialog(int bossId) const;
  int GetDaZhaoDialog(int bossId) const;
  int GetOpenWeek(int bossId) const;
  EWeaponType GetWeaponType(int bossId) const;
  EZJShiLianBangType GetBangType(int bossId) const;
  std::string GetBGPath(int bossId) const;
  std::string GetDaZhaoSound(int bossId) const;
  std::string GetChuChangSound(int bossId) const;
  std::string GetShanBiSound(int bossId) const;
  int GetLen() const;
  int GetBossIdByConfigIndex(int index) const;
  // The boss challenged on weekday `week` (0 Sunday): that day's boss, else the next one to open.
  int GetBossId(int week) const;
  // The boss whose ranking rewards are claimed on `week` (the previous weekday's); -1 when none.
  int GetRewardBossId(int week) const;

  // boss_id -> row position
  std::unordered_map<int, int> bossDic;

 protected:
  void BuildIndexes() override;

 private:
  const ShiLianBossConfig& RowOrFirst(int bossId) const;
};
