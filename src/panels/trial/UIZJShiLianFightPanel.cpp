/*
 * Runs one timed boss fight on screen, then its result. Init fills in the boss and arms a delayed
 * start; the countdown or a confirmed surrender ends in NowFail, which stores the damage and waits
 * for the boss's finishing move before ExitFight opens the result panel. That panel uploads the
 * stored best and reads the player's rank back. The fight display's delayed callbacks carry a
 * fight number besides the reference to the display, so a new Init silences those left over from
 * an earlier fight.
 */
#include "panels/trial/UIZJShiLianFightPanel.h"

#include "battle/FightMgr.h"
#include "battle/ShiLianBossAddin.h"
#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "core/CountTimeMgr.h"
#include "core/CountingTimeBox.h"
#include "core/GlobalFunc.h"
#include "core/MusicAndSoundManager.h"
#include "core/PlatformMgr.h"
#include "core/PlatformRecords.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIZJShiLianFightPanel, engine::Component) {
  type.Field("imgHead", &UIZJShiLianFightPanel::imgHead);
  type.Field("txtName", &UIZJShiLianFightPanel::txtName);
  type.Field("desc", &UIZJShiLianFightPanel::desc);
  type.Field("txtHurt", &UIZJShiLianFightPanel::txtHurt);
  type.Field("hpRect", &UIZJShiLianFightPanel::hpRect);
  type.Field("timeBox", &UIZJShiLianFightPanel::timeBox);
  type.Field("btnTouXiang", &UIZJShiLianFightPanel::btnTouXiang);
  type.Field("fontRoot", &UIZJShiLianFightPanel::fontRoot);
  type.Field("damagePos", &UIZJShiLianFightPanel::damagePos);
  type.Field("maxHpRect", &UIZJShiLianFightPanel::maxHpRect);
  type.Method("FightFail", &UIZJShiLianFightPanel::FightFail);
}

REGISTER_COMPONENT(UIZJShiLianFightResultPanel, engine::Component) {
  type.Field("newHurtFlag", &UIZJShiLianFightResultPanel::newHurtFlag);
  type.Field("txtHurt", &UIZJShiLianFightResultPanel::txtHurt);
  type.Field("txtRank", &UIZJShiLianFightResultPanel::txtRank);
  type.Field("loading", &UIZJShiLianFightResultPanel::loading);
  type.Method("OnClose", &UIZJShiLianFightResultPanel::OnClose);
}

namespace {
// Without a timer manager the callback is dropped and only the error is logged, so whatever waits
// on it does not happen.
void AfterUnscaled(float seconds, std::function<void()> fn) {
  if (CountTimeMgr* timers = CountTimeMgr::Instance.get()) timers->AddTimer(seconds, std::move(fn));
  else engine::Log::Error("Trial display: no CountTimeMgr for a timer of " + std::to_string(seconds) + " s");
}

ZJShiLian& Trial() { return PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian); }
}  // namespace

// ---- fight display

int64_t UIZJShiLianFightPanel::TotalHurt() const {
  // The unit can be gone or never have been given; the damage then reads 0 instead of failing.
  const ShiLianBossAddin* unit = actor.get();
  return unit ? unit->TotalHurt() : 0;
}

void UIZJShiLianFightPanel::WriteHurt() {
  if (engine::Text* t = txtHurt.get()) t->SetText(std::to_string(TotalHurt()));
}

void UIZJShiLianFightPanel::Init(int id, ShiLianBossAddin* unit) {
  // The callbacks below copy this number. If the first fight has 1 and Init runs again, the field
  // holds 2, and a start timer still carrying 1 does nothing.
  const uint64_t fight = ++fightNo_;
  exited_ = false;
  bossId = id;
  const ShiLianBossHelper& bosses = HelperMgr::Get<ShiLianBossHelper>();
  if (engine::Image* head = imgHead.get()) GlobalFunc::LoadTextureToImage(bosses.GetHeadIcon(id), head, {}, true);
  if (engine::Text* t = txtName.get()) t->SetText(bosses.GetName(id));
  if (engine::Text* t = desc.get()) t->SetText(bosses.GetDesc(id));
  if (engine::RectTransform* bar = hpRect.get()) {
    hpSize = bar->sizeDelta;
    // The share of health scales the full width: 0.5 of 503 gives 251.5. The height stays as laid
    // out. The bar is set only here; Update refreshes the damage text alone.
    bar->sizeDelta = {Trial().GetBossHpNow() * maxHpRect, hpSize.y};
  }
  engine::Ref<UIZJShiLianFightPanel> self(this);
  if (CountingTimeBox* box = timeBox.get()) {
    // This only prepares the limit and its end callback; StartFight sets the clock going once the
    // start delay is over.
    box->ResetInit(static_cast<float>(bosses.GetLimitTime(id)), false, [self, fight] {
      UIZJShiLianFightPanel* p = self.get();
      if (p && p->fightNo_ == fight) p->NowFail();
    });
  }
  if (btnTouXiang) btnTouXiang->SetActive(true);
  actor = engine::Ref<ShiLianBossAddin>(unit);
  // Clearing the flag lets NowFail end this fight too; left set from an earlier fight, it would
  // also make StartFight return at once.
  isStop = false;
  isNewHurt = false;
  WriteHurt();
  refreshTimer = refreshCD;
  AfterUnscaled(kStartDelay, [self, fight] {
    UIZJShiLianFightPanel* p = self.get();
    if (p && p->fightNo_ == fight) p->StartFight();
  });
}

void UIZJShiLianFightPanel::StartFight() {
  // A surrender can be confirmed during the start delay. Without this test the timer would then
  // restart the battle after its result was already recorded.
  if (isStop) return;
  StartTime();
  if (FightMgr* f = FightMgr::Instance.get()) f->RestartGame();
}

void UIZJShiLianFightPanel::StartTime() {
  if (CountingTimeBox* box = timeBox.get()) box->StartTime();
}

void UIZJShiLianFightPanel::NowFail() {
  // The countdown's end and a confirmed surrender both end the fight; whichever comes second
  // finds it stopped and must not record, finish or score it again.
  if (isStop) return;
  // Set ahead of the calls below, so that an end reported while they run is turned away by the
  // test above.
  isStop = true;
  if (CountingTimeBox* box = timeBox.get()) box->Stop();
  if (btnTouXiang) btnTouXiang->SetActive(false);
  if (FightMgr* f = FightMgr::Instance.get()) f->PauseGame();
  // The damage is recorded before the finishing move, so the record does not depend on that move
  // reaching its end. The answer, whether this is a new best, is kept for the result panel.
  isNewHurt = Trial().SetBossHurt(bossId, TotalHurt());
  engine::Ref<UIZJShiLianFightPanel> self(this);
  const uint64_t fight = fightNo_;
  // The finishing move takes its time: by its end the display may be destroyed or showing another
  // fight, and then no result opens.
  auto exit = [self, fight] {
    UIZJShiLianFightPanel* p = self.get();
    if (p && p->fightNo_ == fight) p->ExitFight();
  };
  if (ShiLianBossAddin* unit = actor.get()) {
    unit->ExecuteDaZhao(exit, fontRoot.get());
  } else {
    // Without a trial boss there is no finishing move to wait for: the result opens at once.
    engine::Log::Warning("Trial display: the fight ended without a trial boss unit");
    exit();
  }
}

void UIZJShiLianFightPanel::ExitFight() {
  if (exited_) return;
  // The result opens and the sound plays once per fight, even if the finishing move calls back
  // twice. Init clears the flag.
  exited_ = true;
  // The values are copied because the panel's callback may run when this display no longer exists;
  // it touches nothing of it.
  const int id = bossId;
  const int64_t hurt = TotalHurt();
  const bool best = isNewHurt;
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) {
    panels->OpenPanel(kResultPanel, [id, hurt, best](engine::GameObject* panel) {
      if (auto* result = panel ? panel->GetComponent<UIZJShiLianFightResultPanel>() : nullptr) result->Init(id, hurt, best);
    });
  }
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) {
    audio->StopMusic();
    audio->PlaySound(GlobalFunc::Instance().FIGHT_WIN_SOUND, 1);
  }
}

// Asks before surrendering and leaves the fight running meanwhile. If the countdown ends it while
// the dialog is open, the later confirmation reaches NowFail and returns there.
void UIZJShiLianFightPanel::FightFail() {
  engine::Ref<UIZJShiLianFightPanel> self(this);
  const uint64_t fight = fightNo_;
  GlobalFunc::ShowDialogPanel(
      HelperMgr::GetLang2("touxiang"), HelperMgr::GetLang1("zj_shilian_chetui_tip"),
      [self, fight] {
        UIZJShiLianFightPanel* p = self.get();
        if (!p || p->fightNo_ != fight) return;
        p->NowFail();
        if (p->btnTouXiang) p->btnTouXiang->SetActive(false);
      },
      "", "", {}, true, false);
}

void UIZJShiLianFightPanel::Update() {
  // With refreshCD at 0.2 the text is rewritten at most about five times a second. The timer
  // restarts from the full interval, so a long frame causes one write and not several.
  refreshTimer -= engine::Time::deltaTime();
  if (refreshTimer > 0) return;
  WriteHurt();
  refreshTimer = refreshCD;
}

// ---- result

void UIZJShiLianFightResultPanel::Init(int id, int64_t hurt, bool isNewHurt) {
  bossId = id;
  if (engine::Text* t = txtHurt.get()) t->SetText(std::to_string(hurt));
  // The dashes stay until a rank arrives, and for good if none does.
  if (engine::Text* t = txtRank.get()) t->SetText("----");
  if (newHurtFlag) newHurtFlag->SetActive(isNewHurt);
  if (loading) loading->SetActive(true);
  engine::Ref<UIZJShiLianFightResultPanel> self(this);
  // The platform uploads the stored best (not this fight's damage), then the ranking it now
  // holds is read back: the rank shown is the server's rank of that best.
  PlatformMgr::Instance().SetZJShiLianRank(id, [self, id] {
    UIZJShiLianFightResultPanel* p = self.get();
    if (!p) return;
    if (p->loading) p->loading->SetActive(false);
    // The wait starts at the upload's callback, so the read can never overtake the upload. The
    // loading sign is already gone by then, and the dashes stand in for the rank.
    AfterUnscaled(kReadDelay, [self, id] {
      if (!self.get()) return;
      PlatformMgr::Instance().GetZJShiLianRank(
          id,
          [self](std::shared_ptr<RankData> rank) {
            if (UIZJShiLianFightResultPanel* r = self.get()) r->Refresh(rank.get());
          },
          1, 3);
    });
  });
}

// No answer and an answer without the player's own entry are treated alike: the dashes stay and a
// tip is shown. Only the own entry is used, not the list.
void UIZJShiLianFightResultPanel::Refresh(const RankData* rankData) {
  if (rankData && rankData->me) {
    if (engine::Text* t = txtRank.get()) t->SetText(std::to_string(rankData->me->rank));
    return;
  }
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("get_web_data_fail_tip"));
}

void UIZJShiLianFightResultPanel::OnClose() {
  if (closing_) return;
  // A second tap while the panel is still closing must not leave the fight again. The flag is
  // never cleared, as the panel is deleted afterwards.
  closing_ = true;
  if (FightMgr* f = FightMgr::Instance.get()) f->ExitShiLianFight();
  if (auto* closing = gameObject()->GetComponent<DelayDelete>()) closing->StartDelete();
  else engine::GameObject::Destroy(gameObject());
}
