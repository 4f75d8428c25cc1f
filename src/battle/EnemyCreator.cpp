/*
 * Supplies the fight with its current enemy, one at a time. A ResetInit call chooses the id and
 * template path, then CreateSigle takes a parked unit from the pool or loads a new one, and Place
 * initialises it and makes it current. Hits go to that unit, and an ordinary death leads straight
 * to the next CreateSigle. A request counter ties each load to the call that started it.
 */
#include "battle/EnemyCreator.h"

#include "battle/EnemyAddin.h"
#include "battle/FightMgr.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "config/ShiLianBossHelper.h"
#include "core/EntityPoolMgr.h"
#include "core/GlobalFunc.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

EnemyCreator::EnemyCreator(FightMgr* owner) : owner_(owner) {}

void EnemyCreator::ResetInitWithLevel(int lv) { ResetInitWithEnemyId(HelperMgr::Get<LevelHelper>().GetXiaoGuai(lv)); }

void EnemyCreator::ResetInitWithEnemyId(int id) {
  enemyId = id;
  createPath = HelperMgr::Get<LevelEnemyHelper>().GetSpinePath(id);
}

void EnemyCreator::ResetInitWithShiLianBossId(int bossId) {
  enemyId = bossId;
  createPath = HelperMgr::Get<ShiLianBossHelper>().GetSpinePath(bossId);
}

void EnemyCreator::ClearAllEnemy() {
  // Raising the counter makes a load still under way discard its object instead of filling the
  // cleared field.
  ++request_;
  curEnemy = {};
  if (engine::Transform* parent = createParent.get()) GlobalFunc::ClearChilds(parent->gameObject());
}

void EnemyCreator::Place(engine::GameObject* obj, std::function<void(EnemyAddin*)>& finish) {
  obj->transform()->SetLocalPosition({0, 0, 0});
  obj->transform()->SetLocalScale({1, 1, 1});
  EnemyAddin* unit = obj->GetComponent<EnemyAddin>();
  if (!unit) {
    engine::Log::Error("EnemyCreator: \"" + createPath + "\" carries no enemy unit");
    return;
  }
  curEnemy = engine::Ref<EnemyAddin>(unit);
  // Init comes before the callback, so the caller receives a unit that already has its health and
  // id.
  unit->Init(enemyId, createPath);
  if (finish) finish(unit);
}

void EnemyCreator::CreateSigle(std::function<void(EnemyAddin*)> finish) {
  // The counter rises even if there is no parent, so older loads are void either way.
  const uint64_t request = ++request_;
  curEnemy = {};
  engine::Transform* parent = createParent.get();
  if (!parent) return;
  if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get())
    if (engine::GameObject* parked = pools->Get(createPath, parent)) {
      Place(parked, finish);
      return;
    }
  engine::Ref<FightMgr> owner = owner_;
  const std::string path = createPath;
  // The creator is reached again through the fight; the captured pointer is only compared, never
  // followed. For example, if request 4 is loading and a clear raises the counter to 5, the object
  // that arrives is destroyed.
  GlobalFunc::LoadTemplate(path, parent->gameObject(), [owner, me = this, request, path, finish](engine::GameObject* obj) mutable {
    FightMgr* fight = owner.get();
    EnemyCreator* self = fight ? fight->GetEnemyCreator() : nullptr;
    // Overtaken by a newer request (a boss fight, a cleared field) or the fight is gone.
    if (self != me || self->request_ != request || self->createPath != path) {
      engine::GameObject::Destroy(obj);
      return;
    }
    obj->SetName(path + "_" + std::to_string(self->createIndex));
    ++self->createIndex;
    self->Place(obj, finish);
  });
}

void EnemyCreator::Hurt(float damage, bool isCritical) {
  if (EnemyAddin* e = curEnemy.get()) e->Hurt(damage, isCritical);
}

int EnemyCreator::GetCurIndex() const {
  EnemyAddin* e = curEnemy.get();
  return e ? e->index : 0;
}

void EnemyCreator::OnSingleDead(EnemyAddin* enemy) {
  // Emptied first, so hits that come before the next unit is placed land on nothing. The next unit
  // uses the id and path as OnCatchEnemy leaves them.
  curEnemy = {};
  if (FightMgr* fight = owner_.get()) fight->OnCatchEnemy(enemy);
  CreateSigle(nullptr);
}

void EnemyCreator::OnBossDead(EnemyAddin*) {
  curEnemy = {};
  if (FightMgr* fight = owner_.get()) fight->OnBossFightFinish(true);
}
