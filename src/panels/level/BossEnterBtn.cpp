/*
 * Decides whether the main screen offers the boss fight and, if it does, fills in that boss. Start
 * subscribes to FlushLevel and refreshes once by hand; from then on the event leads back into
 * Refresh, which asks the static check first and reads the boss tables after a positive answer.
 */
#include "panels/level/BossEnterBtn.h"

#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/DataHooks.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(BossEnterBtn, engine::Component) {
  type.Field("imgHead", &BossEnterBtn::imgHead);
  type.Field("txtName", &BossEnterBtn::txtName);
  type.Method("Refresh", &BossEnterBtn::Refresh);
}

void BossEnterBtn::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::FlushLevel, this, &BossEnterBtn::OnFlushLevel);
  listening_ = true;
  Refresh();
}

void BossEnterBtn::OnDestroy() {
  if (listening_) EventManager::Instance().RemoveEventListener(CV_EventType::FlushLevel, this, &BossEnterBtn::OnFlushLevel);
  listening_ = false;
}

void BossEnterBtn::OnFlushLevel(const std::string&, const std::string&, const std::string&) { Refresh(); }

bool BossEnterBtn::IsChallengeable() {
  // A player with at least one full clear skips the mission gate. Without one, mission 2 hides the
  // entry, mission 3 shows it once its condition is met, and mission 4 passes straight on to the
  // level check.
  if (PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() <= 0) {
    const int m = PlayerData::GetDataForId<Mission>(DataEnum::Mission).GetCurMissionId();
    // A screen without a mission bar counts as the mission not met.
    if (m < 3 || (m == 3 && !DataHooks::CheckCurMissionCondition())) return false;
  }
  const Level& level = PlayerData::GetDataForId<Level>(DataEnum::Level);
  return !HelperMgr::Get<LevelHelper>().CheckCurLvIsMax(level.GetCurLevel()) && !level.IsPassLv();
}

void BossEnterBtn::Refresh() {
  const bool show = IsChallengeable();
  // Hiding the object leaves the listener registered until OnDestroy, so a later refresh can bring
  // the entry back.
  gameObject()->SetActive(show);
  if (!show) return;
  const int boss = HelperMgr::Get<LevelHelper>().GetBoss(PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel());
  const LevelEnemyHelper& enemies = HelperMgr::Get<LevelEnemyHelper>();
  if (txtName) txtName->SetText(enemies.GetName(boss));
  if (imgHead && headShownFor_ != boss) {
    headShownFor_ = boss;
    GlobalFunc::LoadTextureToImage(enemies.GetHeadPath(boss), imgHead.get(), {}, true);
  }
}
