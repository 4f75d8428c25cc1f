#pragma once
#include <string>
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
};
