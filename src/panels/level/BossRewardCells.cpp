/*
 * Builds the reward row for a beaten or upcoming level boss. Fill reads silver and experience from
 * the enemy table and creates one cell for each, then switches on the pre-placed extra cell if the
 * artifact ratio is positive. Nothing here removes earlier cells, so a second call on the same
 * parent adds the pair again.
 */
#include "panels/level/BossRewardCells.h"

#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "core/GlobalFunc.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "ui/UIItem.h"

namespace boss_rewards {
namespace {
constexpr int kSilver = 1;
constexpr int kYuQiExp = 3;

void Cell(const std::shared_ptr<engine::TemplateAsset>& itemPref, engine::GameObject* parent, int id, int64_t count) {
  if (!itemPref) return;
  engine::GameObject* cell = engine::Instantiate(*itemPref, parent);
  if (!cell) return;
  if (auto* item = cell->GetComponent<UIItem>()) item->Init(id, count);
  cell->SetActive(true);
}

float ExpRatio() {
  return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)
      .GetShenQiEffectValueRatio(EShenQiEffectType::YuQiExpAdd);
}
}  // namespace

int64_t ExtraExp(int exp) {
  const float r = ExpRatio();
  // Written as a negated comparison so that zero, a negative ratio and NaN all end in 0; Fill uses
  // the same test.
  if (!(r > 0)) return 0;
  return GlobalFunc::LongMultiFloat(exp, r);
}

void Fill(const std::shared_ptr<engine::TemplateAsset>& itemPref, engine::GameObject* parent, int bossId,
          bool extraLast) {
  if (!parent) return;
  const LevelEnemyHelper& enemies = HelperMgr::Get<LevelEnemyHelper>();
  const int exp = enemies.GetYuQiEXP(bossId);
  Cell(itemPref, parent, kSilver, enemies.GetRewardCnt(bossId));
  Cell(itemPref, parent, kYuQiExp, exp);
  if (!(ExpRatio() > 0)) return;
  engine::GameObject* extra = parent->FindChild("ExtraEXP");
  if (!extra) return;
  if (auto* item = extra->GetComponent<UIItem>()) item->Init(kYuQiExp, ExtraExp(exp));
  extra->SetActive(true);
  // The new cells were added after the pre-placed one, so it has to be moved last once they exist.
  if (extraLast) extra->SetAsLastSibling();
}
}  // namespace boss_rewards
