/*
 * Describes the enemy table: its row, the list of rows and the reader over them. BuildIndexes is
 * the hook that fills dic with row positions, and the lookups take an enemy_id, not the row's own
 * id. Because dic holds positions, it has to be rebuilt whenever root is replaced or reordered.
 */
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

enum class EEnemyType : int { None = 0, XiaoGuai = 1, Boss = 2 };

struct LevelEnemyConfig {
  int id = 0;
  int enemy_id = 0;
  EEnemyType type{};
  std::string name;
  std::string desc;
  std::string avatar;
  std::string spine_path;
  int hp = 0;
  // Wider than the int fields around it; GetRewardCnt keeps the 64 bits, so do not narrow the
  // result.
  int64_t reward_cnt = 0;
  int limit_time = 0;
  int jian_defend = 0;
  int dao_defend = 0;
  int qiang_defend = 0;
  int zhanhun_exp = 0;
  CONFIG_FIELDS(LevelEnemyConfig, id, enemy_id, type, name, desc, avatar, spine_path, hp, reward_cnt,
               limit_time, jian_defend, dao_defend, qiang_defend, zhanhun_exp)
};

struct LevelEnemyRoot {
  std::vector<LevelEnemyConfig> root;
};

class LevelEnemyHelper : public TableHelper<LevelEnemyRoot> {
 public:
  std::string GetJsonPath() const override;

  // By enemy_id; an id without a row is an error except for ContainEnemy.
  std::string GetHeadPath(int id) const;
  std::string GetSpinePath(int id) const;
  int GetHp(int id) const;
  int64_t GetRewardCnt(int id) const;
  int GetYuQiEXP(int id) const;
  EEnemyType GetEnemyType(int id) const;
  std::string GetName(int id) const;
  std::string GetDesc(int id) const;
  // Defences as fractions.
  float GetJianDefendValue(int id) const;
  float GetDaoDefendValue(int id) const;
  float GetQiangDefendValue(int id) const;
  // Returned by value, so a caller may keep or change the row without touching the table.
  LevelEnemyConfig GetConfig(int id) const;
  bool ContainEnemy(int id) const;

  // enemy_id -> row position
  std::unordered_map<int, int> dic;

 protected:
  void BuildIndexes() override;

 private:
  const LevelEnemyConfig& Row(int id) const;
};
