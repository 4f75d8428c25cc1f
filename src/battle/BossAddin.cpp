// The level boss's fall. The rest of the boss unit lives with the other enemy units.
#include "battle/DropMgr.h"
#include "battle/EnemyAddin.h"
#include "battle/FightMgr.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "core/CallbackGuard.h"
#include "core/GlobalFunc.h"
#include "core/SaturatingTruncate.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
constexpr int kDropCount = 5;
constexpr float kDropRise = 2.2f;  // the icons leave from above the boss's feet
constexpr float kDropFlight = 1;
}  // namespace

// The ratio is a share on top of the table's experience: exp 150 with ratio 0.25 gives 1.25 * 150
// = 187.5, cut to 187.
int32_t BossAddin::ExpAmount(int exp, float ratio) {
  return SaturatingTruncate<int32_t>((1 + ratio) * static_cast<float>(exp));
}

void BossAddin::Dead() {
  EnemyAddin::Dead();
  FightMgr* fight = FightMgr::Instance.get();
  if (fight) {
    fight->SetFightTimeScale(0.1f, 2);
    fight->ShowPo();
  }
  LevelEnemyHelper& enemies = HelperMgr::Get<LevelEnemyHelper>();
  // A boss missing from the level table still gets the slow motion above, but pays neither silver
  // nor experience.
  if (!enemies.ContainEnemy(configId)) return;
  const int64_t rewardCnt = enemies.GetRewardCnt(configId);
  if (rewardCnt > 0) {
    const engine::Vec3 at = transform()->position();
    // Without a fight view or a floor, the icons land at the height of the boss itself.
    engine::Transform* floor = fight ? fight->FloorPos() : nullptr;
    const float floorY = floor ? floor->position().y : at.y;
    DropMgr* drops = DropMgr::Instance.get();
    for (int i = 0; i < kDropCount; ++i) {
      // The landing point is at.x - r, so the icons scatter from 1 unit right of the boss to 3
      // units left.
      const float r = engine::Random::Range(-1.0f, 3.0f);
      std::function<void()> finish;
      // The five icons stand for one reward, so only the last carries the payment. The callback
      // copies the amount and touches no member, since it may run after the boss is gone.
      if (i == kDropCount - 1)
        finish = [rewardCnt] {
          const mpz_class amount(static_cast<long>(rewardCnt));
          PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, amount, true);
          GlobalFunc::ShowGetCurrencyPz(1, amount, true);
        };
      if (drops)
        drops->Create(1, at.x, at.y + kDropRise, at.x - r, floorY, kDropFlight, std::move(finish));
      else if (finish)
        finish();  // without a drop view the silver is still paid
    }
  }
  const int exp = enemies.GetYuQiEXP(configId);
  if (exp > 0) {
    const float ratio =
        PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiEffectValueRatio(EShenQiEffectType::YuQiExpAdd);
    const int32_t amount = ExpAmount(exp, ratio);
    // Experience is credited at once rather than on landing, and before CheckUpgrade so that the
    // check can count it.
    PlayerData::GetCurrency().AddValue(CurrencyEnum::YuQiEXP, mpz_class(static_cast<long>(amount)), true);
    PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).CheckUpgrade();
    GlobalFunc::ShowGetCurrencyPz(3, mpz_class(static_cast<long>(amount)), true);
  }
}
