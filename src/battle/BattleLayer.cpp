#include "battle/BattleLayer.h"

#include "battle/BattleHooks.h"
#include "battle/DamageNumberMgr.h"
#include "battle/DropMgr.h"
#include "battle/DuiJueUnitAddin.h"
#include "battle/EffectMgr.h"
#include "battle/EnemyAddin.h"
#include "battle/FightBGMgr.h"
#include "battle/FightMgr.h"
#include "battle/HitEffectBox.h"
#include "battle/MeshDamageNumbers.h"
#include "battle/ParabolicMotion.h"
#include "battle/PlayerInfoBox.h"
#include "battle/ShiLianBossAddin.h"
#include "battle/UICurveMove.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "data/DataHooks.h"
#include "engine/reflect/Layers.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
void ResetBattleLayer() {
  WXDigitsCanvasBatch::Instance.reset();
  MeshDamageNumbers::instance.reset();
  DamageNumberMgr::Instance.reset();
  EffectMgr::Instance.reset();
  FightMgr::Instance.reset();
  DropMgr::Instance.reset();
  PlayerInfoBox::Instance.reset();
  BattleHooks::Reset();
  DataHooks::SwitchWeapon.Reset();
  DataHooks::StopFinger.Reset();
  DataHooks::ShowAlwayPlayerInfo.Reset();
  DataHooks::RefreshAtkSpeed.Reset();
}
}  // namespace

void RegisterBattleLayer() {
  engine::Layers::Add({"battle", &RegisterBattleLayer, &ResetBattleLayer, nullptr});

  // The battle's component classes, each described beside its class.
  engine::RegisterComponents<
      // floating damage numbers: batched digits, the single mesh, the pooled numbers
      WXDigitsCanvasBatch, MeshDamageNumbers, DamageNumberMgr, ParabolicMotion,
      // hit effects
      EffectMgr, HitEffectBox,
      // the normal fight: controller, enemy units, info box, background
      FightMgr, EnemyAddin, XiaoGuaiAddin, BossAddin, PlayerInfoBox, FightBGMgr,
      // the boss's fall: drop icons on arcs
      DropMgr, UICurveMove,
      // the duel's fighters and the trial bosses with the finishing move's caption
      DuiJueUnitAddin, ShiLianBossAddin, ShiLian_QiangShenBossAddin, DaZhaoFontShow>();

  // The data modules' calls into the fight controller; nothing while no fight view lives.
  DataHooks::SwitchWeapon.Install([](int equipId) {
    if (FightMgr* f = FightMgr::Instance.get()) f->SwitchWeapon(equipId);
  });
  DataHooks::StopFinger.Install([] {
    if (FightMgr* f = FightMgr::Instance.get()) f->StopFinger();
  });
  DataHooks::ShowAlwayPlayerInfo.Install([] {
    if (FightMgr* f = FightMgr::Instance.get()) f->ShowAlwayPlayerInfo();
  });
  DataHooks::RefreshAtkSpeed.Install([] {
    if (FightMgr* f = FightMgr::Instance.get()) f->RefreshAtkSpeed();
  });
}
