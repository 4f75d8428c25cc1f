/*
 * Drives the display of a running boss fight and reports a loss to FightMgr. Init prepares the
 * texts, bar, clock and buttons for one boss, and StartTime sets the clock going in a separate
 * call. The fight is lost here in two ways, by the clock running out or by a confirmed surrender.
 * BossFightFinish, won or lost, stops the clock and hides the surrender button. As the display is
 * reused, Init must put back whatever the last fight changed.
 */
#include "panels/level/UIBossPanel.h"

#include "battle/EnemyAddin.h"
#include "battle/FightMgr.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "config/YuQiHelper.h"
#include "core/CountingTimeBox.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UIBossPanel, engine::Component) {
  type.Field("LvTitle", &UIBossPanel::LvTitle);
  type.Field("LvDescTitle", &UIBossPanel::LvDescTitle);
  type.Field("timeBox", &UIBossPanel::timeBox);
  type.Field("imgHead", &UIBossPanel::imgHead);
  type.Field("txtName", &UIBossPanel::txtName);
  type.Field("txtHp", &UIBossPanel::txtHp);
  type.Field("hpRect", &UIBossPanel::hpRect);
  type.Field("btnTouXiang", &UIBossPanel::btnTouXiang);
  type.Field("baofaBtn", &UIBossPanel::baofaBtn);
  type.Method("FightFail", &UIBossPanel::FightFail);
  type.Method("Baofa", &UIBossPanel::Baofa);
}

namespace {
int ArtifactTimeBonus() {
  return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)
      .GetShenQiEffectValueInt(EShenQiEffectType::LevelBossChallengeTimeAdd);
}

void LoseBossFight() {
  if (FightMgr* fight = FightMgr::Instance.get()) fight->OnBossFightFinish(false);
  else engine::Log::Warning("UIBossPanel: no fight view to end the boss fight in");
}
}  // namespace

void UIBossPanel::Listen() {
  // Both Start and Init come through here in either order; the flag keeps that to one registration
  // and tells OnDestroy whether there is one to remove.
  if (listening_) return;
  EventManager::Instance().AddEventListener(CV_EventType::BossFightFinish, this, &UIBossPanel::OnFinish);
  listening_ = true;
}

void UIBossPanel::OnDestroy() {
  if (listening_) EventManager::Instance().RemoveEventListener(CV_EventType::BossFightFinish, this, &UIBossPanel::OnFinish);
  listening_ = false;
}

float UIBossPanel::LimitTime(int bossId) {
  const int bonus = ArtifactTimeBonus();
  const int limit = HelperMgr::Get<LevelEnemyHelper>().GetConfig(bossId).limit_time;
  // A limit of 30 with a bonus of 5 gives 35; a bonus of -5 is ignored and leaves 30.
  return static_cast<float>(bonus >= 0 ? limit + bonus : limit);
}

void UIBossPanel::Init(int bossId, BossAddin* actor) {
  Listen();
  // A new number makes any surrender dialog still open from an earlier fight ineffective, even
  // though a fight is running again.
  ++fightNo_;
  fightRunning_ = true;
  const LevelHelper& levels = HelperMgr::Get<LevelHelper>();
  const int lv = PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel();
  if (LvTitle) LvTitle->SetText(levels.GetName(lv));
  if (LvDescTitle) LvDescTitle->SetText(levels.GetDesc(lv));
  const LevelEnemyHelper& enemies = HelperMgr::Get<LevelEnemyHelper>();
  if (txtName) txtName->SetText(enemies.GetName(bossId));
  if (imgHead) GlobalFunc::LoadTextureToImage(enemies.GetHeadPath(bossId), imgHead.get(), {}, true);
  if (engine::RectTransform* bar = hpRect.get()) {
    // Back to the full 503 before the boss takes over the bar, because the previous fight may have
    // left it shorter.
    bar->SetSizeWithCurrentAnchors(0, maxHpRect);
    if (actor) actor->SetUI(bar, txtHp.get(), txtName.get());
  }
  if (CountingTimeBox* box = timeBox.get()) {
    // The clock keeps this callback, so it holds a reference that is checked when the time runs
    // out instead of a bare pointer to the panel.
    engine::Ref<UIBossPanel> self(this);
    box->ResetInit(LimitTime(bossId), false, [self] {
      if (UIBossPanel* p = self.get()) p->NowFail();
    });
  }
  if (btnTouXiang) btnTouXiang->SetActive(true);
  ResetBaoFaBtn();
  CheckShenQiAddShow();
}

void UIBossPanel::StartTime() {
  if (CountingTimeBox* box = timeBox.get()) box->StartTime();
}

void UIBossPanel::OnFinish(const std::string&, const std::string&, const std::string&) {
  fightRunning_ = false;
  // Without this the clock could still run out after the boss has fallen and report a loss for a
  // fight already decided.
  if (CountingTimeBox* box = timeBox.get()) box->Stop();
  if (btnTouXiang) btnTouXiang->SetActive(false);
}

void UIBossPanel::NowFail() { LoseBossFight(); }

void UIBossPanel::FightFail() {
  engine::Ref<UIBossPanel> self(this);
  const uint64_t fight = fightNo_;
  GlobalFunc::ShowDialogPanel(
      HelperMgr::GetLang2("touxiang"), HelperMgr::GetLang2("cetuijiangzhijieshibai"),
      [self, fight] {
        UIBossPanel* p = self.get();
        // Both tests are needed. A dialog opened in fight 4 and confirmed after that fight ended
        // fails on the running flag; confirmed during fight 5, it passes that flag but fails
        // because 4 is not 5.
        if (p && p->fightRunning_ && p->fightNo_ == fight) LoseBossFight();
      },
      "", "", {}, true, false);
}

void UIBossPanel::Baofa() {
  PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).StartBurst();
  // The button depends on whether a burst is running, so it is worked out again right after the
  // burst was requested.
  ResetBaoFaBtn();
}

void UIBossPanel::ResetBaoFaBtn() {
  if (!baofaBtn) return;
  const YuQi& yuqi = PlayerData::GetDataForId<YuQi>(DataEnum::YuQi);
  // Offered while the automatic attack is unlocked, below its highest level and not already
  // bursting.
  baofaBtn->SetActive(yuqi.IsUnlock() && !HelperMgr::Get<YuQiHelper>().CheckIsMaxLv(yuqi.GetLevel()) &&
                      !yuqi.IsInBursting());
}

void UIBossPanel::CheckShenQiAddShow() {
  // Appears for a positive bonus, the same case in which LimitTime comes out longer than the
  // boss's own limit.
  if (engine::GameObject* tip = gameObject()->FindChild("shenqiAddTip")) tip->SetActive(ArtifactTimeBonus() > 0);
}
