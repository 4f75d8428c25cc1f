#include "config/LevelEnemyHelper.h"

std::string LevelEnemyHelper::GetJsonPath() const { return "Config/level_enemy_cf.json"; }
