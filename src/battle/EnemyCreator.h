#pragma once
// Knows which enemy comes next and from which template, keeps one current enemy under the
// spawn point, reuses parked enemy objects and passes the hero's hits on. Owned by the
// battle controller; every load it starts answers only while the controller lives.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Transform;
}
class EnemyAddin;
class FightMgr;

class EnemyCreator {
 public:
  explicit EnemyCreator(FightMgr* owner = nullptr);

  engine::Ref<engine::Transform> createParent;
  int enemyId = 0;
  std::string createPath;
  engine::Ref<EnemyAddin> curEnemy;
  int createIndex = 0;

  int EnemyId() const { return enemyId; }
  void ResetInitWithLevel(int lv);
  void ResetInitWithEnemyId(int id);
  void ResetInitWithShiLianBossId(int bossId);
  void SetCreateParent(engine::Transform* parent) { createParent = engine::Ref<engine::Transform>(parent); }
  void ClearAllEnemy();
  void CreateSigle(std::function<void(EnemyAddin*)> finish);
  void Hurt(float damage, bool isCritical);
  void SetReady(EnemyAddin* enemy) { curEnemy = engine::Ref<EnemyAddin>(enemy); }
  int GetCurIndex() const;
  void OnSingleDead(EnemyAddin* enemy);
  void OnBossDead(EnemyAddin* enemy);

 private:
  void Place(engine::GameObject* obj, std::function<void(EnemyAddin*)>& finish);
  engine::Ref<FightMgr> owner_;
  // Every CreateSigle and ClearAllEnemy is a new request: an arrival for an older one is
  // destroyed and does nothing else.
  uint64_t request_ = 0;
};
