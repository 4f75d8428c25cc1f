#include "battle/BattleLayer.h"

#include "battle/DamageNumberMgr.h"
#include "battle/EffectMgr.h"
#include "battle/HitEffectBox.h"
#include "battle/MeshDamageNumbers.h"
#include "battle/ParabolicMotion.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
void ResetBattleLayer() {
  WXDigitsCanvasBatch::Instance.reset();
  MeshDamageNumbers::instance.reset();
  DamageNumberMgr::Instance.reset();
  EffectMgr::Instance.reset();
}
}  // namespace

void RegisterBattleLayer() {
  engine::Layers::Add({"battle", &RegisterBattleLayer, &ResetBattleLayer, nullptr});

  // The battle's component classes, each described beside its class.
  engine::RegisterComponents<
      // floating damage numbers: batched digits, the single mesh, the pooled numbers
      WXDigitsCanvasBatch, MeshDamageNumbers, DamageNumberMgr, ParabolicMotion,
      // hit effects
      EffectMgr, HitEffectBox>();
}
