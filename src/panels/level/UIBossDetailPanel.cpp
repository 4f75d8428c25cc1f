/*
 * Shows what the player is about to face and starts the fight on request. Start runs Init, which
 * derives the boss from the current level, fills the texts and the three defence rows, and hands
 * the rewards to the shared cell builder. The boss id found there is kept in the component, and
 * the fight button later passes it to FightMgr before the panel destroys itself.
 */
#include "panels/level/UIBossDetailPanel.h"

#include <algorithm>

#include "battle/FightMgr.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "core/CountingTimeBox.h"
#include "core/GlobalFunc.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/level/BossRewardCells.h"

REGISTER_COMPONENT(UIBossDetailPanel, engine::Component) {
  type.Field("txtName", &UIBossDetailPanel::txtName);
  type.Field("txtHp", &UIBossDetailPanel::txtHp);
  type.Field("txtDesc", &UIBossDetailPanel::txtDesc);
  type.Field("imgHead", &UIBossDetailPanel::imgHead);
  type.Field("JianDefend", &UIBossDetailPanel::JianDefend);
  type.Field("QiangDefend", &UIBossDetailPanel::QiangDefend);
  type.Field("DaoDefend", &UIBossDetailPanel::DaoDefend);
  type.Field("itemPref", &UIBossDetailPanel::itemPref);
  type.Field("rewardParent", &UIBossDetailPanel::rewardParent);
  type.Method("OnFightClick", &UIBossDetailPanel::OnFightClick);
  type.Method("Close", &UIBossDetailPanel::Close);
}

namespace {
// Gives null for a missing row, child or text component, so callers test one result and an
// incomplete template merely loses that text.
engine::Text* RowText(engine::GameObject* row, const char* path) {
  engine::GameObject* child = row ? row->FindChild(path) : nullptr;
  return child ? child->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

std::string UIBossDetailPanel::Percent(float percent) { return CountingTimeBox::OneDecimal(percent) + "%"; }

void UIBossDetailPanel::Init() {
  const LevelEnemyHelper& enemies = HelperMgr::Get<LevelEnemyHelper>();
  // Stored rather than looked up again on the tap, so the fight is against the boss on display
  // even if the level changes while the panel is open.
  bossId = HelperMgr::Get<LevelHelper>().GetBoss(PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel());
  const LevelEnemyConfig row = enemies.GetConfig(bossId);
  if (txtName) txtName->SetText(enemies.GetName(bossId));
  if (imgHead) GlobalFunc::LoadTextureToImage(enemies.GetHeadPath(bossId), imgHead.get(), {}, true);
  if (txtHp) txtHp->SetText(GlobalFunc::FormatNum(static_cast<int64_t>(row.hp)));
  if (txtDesc) txtDesc->SetText(enemies.GetDesc(bossId));

  const ZhenWuDian& artifacts = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
  struct Defence {
    engine::GameObject* row;
    EShenQiEffectType effect;
    int stored;
    float fraction;
  };
  // Each row ties a weapon's defence to the artifact effect that lowers that same defence. It
  // carries the value twice: the stored integer for the plain text and the helper's fraction for
  // the reduced one.
  const Defence rows[] = {
      {DaoDefend.get(), EShenQiEffectType::EnemyDaoDefendSubRatio, row.dao_defend, enemies.GetDaoDefendValue(bossId)},
      {JianDefend.get(), EShenQiEffectType::EnemyJianDefendSubRatio, row.jian_defend, enemies.GetJianDefendValue(bossId)},
      {QiangDefend.get(), EShenQiEffectType::EnemyQiangDefendSubRatio, row.qiang_defend,
       enemies.GetQiangDefendValue(bossId)},
  };
  for (const Defence& d : rows) {
    if (!d.row) continue;
    const float ratio = artifacts.GetShenQiEffectValueRatio(d.effect);
    if (ratio > 0) {
      // The artifacts take a share of the defence, not a fixed amount: a fraction of 0.15 with a
      // ratio of 0.2 leaves 0.12, shown as "12.0%". A ratio above 1 would turn the result
      // negative, so it is held at 0.
      const float real = std::max(0.0f, (1 - ratio) * d.fraction);
      if (engine::GameObject* sub = d.row->FindChild("txtDefend/sub")) sub->SetActive(true);
      if (engine::Text* t = RowText(d.row, "txtReal")) {
        t->SetText(Percent(real * 100));
        t->gameObject()->SetActive(true);
      }
    }
    // The stored value counts hundredths of a percent: 1500 becomes 15 and shows as "15.0%". This
    // text keeps the unreduced defence even when the reduced one is shown beside it.
    if (engine::Text* t = RowText(d.row, "txtDefend")) t->SetText(Percent(static_cast<float>(d.stored) * 0.01f));
  }
  boss_rewards::Fill(itemPref, rewardParent.get(), bossId, false);
}

void UIBossDetailPanel::OnFightClick() {
  // A second tap in the frame before the panel goes must not start a second fight.
  if (fighting_) return;
  FightMgr* fight = FightMgr::Instance.get();
  if (!fight) {
    engine::Log::Warning("UIBossDetailPanel: no fight view to start the boss fight in");
    return;
  }
  // Set after the check for a fight view, so a tap that found none leaves the button usable for
  // another try.
  fighting_ = true;
  fight->StartBoss(bossId);
  engine::GameObject::Destroy(gameObject());
}

void UIBossDetailPanel::Close() { engine::GameObject::Destroy(gameObject()); }
