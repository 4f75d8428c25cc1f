// The switches between the fights of the one fight view: the level boss, the duel and the
// trial. None of them keeps a mode of its own; which fight runs follows from the last switch.
#include "battle/BattleHooks.h"
#include "battle/EnemyAddin.h"
#include "battle/EnemyCreator.h"
#include "battle/FightBGMgr.h"
#include "battle/FightMgr.h"
#include "battle/PlayerInfoBox.h"
#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "core/CV_EventType.h"
#include "core/EventManager.h"
#include "core/MusicAndSoundManager.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace {
constexpr const char* kNormalBgm = "BGM.mp3";
constexpr const char* kBossBgm = "bossBGM.mp3";
constexpr const char* kWinSound = "win.mp3";
constexpr const char* kFailSound = "fail.mp3";

Level& Lv() { return PlayerData::GetDataForId<Level>(DataEnum::Level); }

void Raise(CV_EventType e) { EventManager::Instance().EventTrigger(e, "", "", ""); }

void Music(const char* name) {
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) audio->PlayMusic(name);
}

// The music stays off after the sound; the normal track comes back in ExitBoss.
void StopMusicAndPlay(const char* sound) {
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) {
    audio->StopMusic();
    audio->PlaySound(sound, 1);
  }
}

void Report(const char* name, int level) {
  if (SDKBass* platform = PlatformMgr::Instance()._CurSDKBass.get()) platform->EventPoint(name, std::to_string(level));
}

// Without a panel manager the callback is dropped too, so nothing that must happen may be put in
// it.
void Open(const std::string& name, UIOpenPanelMgr::PanelCall then) {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) {
    engine::Log::Warning("FightMgr: no panel manager; \"" + name + "\" stays closed");
    return;
  }
  panels->OpenPanel(name, std::move(then));
}
}  // namespace

void FightMgr::HaltHero() { PauseGame(); }

// Needed beside the pause: a paused CheckAttackOrder returns with isFingerTap still set, and later
// taps would then only queue, with no attackTimer left to play them.
void FightMgr::EndTapChain() {
  isFingerTap = false;
  isReadyTapFight = false;
  attackTimer = 0;
}

// ---- platform

void FightMgr::MovePlatform(float y, std::function<void()> finish) {
  engine::RectTransform* platform = moveablePlarform.get();
  // finish still runs, before this call returns, so a missing platform cannot leave a fight
  // halted. Callers must therefore have their state ready beforehand.
  if (!platform) {
    engine::Log::Warning("FightMgr: no fight platform to slide");
    if (finish) finish();
    return;
  }
  // A newer slide takes over the platform; the older one's completion is dropped with it.
  if (slide_.IsActive()) slide_.Kill(false);
  auto t = engine::tween::LocalMoveY(platform, y, 0.5f).SetEase(engine::Ease::OutSine);
  if (finish) t.OnComplete(std::move(finish));
  slide_ = t;
}

void FightMgr::SetFightStateMovePlatform(std::function<void()> finish) { MovePlatform(bossPlatformY, std::move(finish)); }

void FightMgr::SetNormalStateMovePlatform(std::function<void()> finish) { MovePlatform(0, std::move(finish)); }

// ---- level boss

void FightMgr::StartBoss(int bossId) {
  // The fight number and flags are set before the slide is asked for, because its callback reads
  // them and can run at once when there is no platform.
  HaltHero();
  EndTapChain();
  Music(kBossBgm);
  const uint64_t fightNo = ++bossFight_;
  bossRunning_ = true;
  bossPlatformIn_ = false;
  bossUnitIn_ = false;
  engine::Ref<FightMgr> self(this);
  SetFightStateMovePlatform([self, fightNo] {
    FightMgr* f = self.get();
    // A boss fight lost (or left) during the slide stays halted.
    if (!f || fightNo != f->bossFight_ || !f->bossRunning_) return;
    // Only the platform's arrival frees the hero; a boss still loading does not hold him back.
    f->isPauseGame = false;
    f->RefreshAtkSpeed();
    f->OnBossArrivalPart(fightNo, true);
  });
  Raise(CV_EventType::StartFight);
  if (!enemyCreator) return;
  // Clearing comes before the new id and request, and it also makes an enemy load still under way
  // stale.
  enemyCreator->ClearAllEnemy();
  enemyCreator->ResetInitWithEnemyId(bossId);
  enemyCreator->CreateSigle([self, fightNo, bossId](EnemyAddin* unit) {
    FightMgr* f = self.get();
    if (!f) return;
    engine::GameObject* display = f->bossPanel.get();
    if (display) display->SetActive(true);
    // A unit of another type gives a null boss. The display is still set up and the arrival still
    // counts, so the countdown can start.
    BossAddin* boss = dynamic_cast<BossAddin*>(unit);
    if (!boss)
      engine::Log::Error("FightMgr: boss " + std::to_string(bossId) + " has no boss unit; its display gets none");
    BattleHooks::BossPanelInit(display, bossId, boss);
    f->OnBossArrivalPart(fightNo, false);
  });
}

void FightMgr::OnBossArrivalPart(uint64_t fight, bool platform) {
  // Drops arrivals from an older fight, or from one already finished or left, so neither can set a
  // flag or start the countdown.
  if (fight != bossFight_ || !bossRunning_) return;
  (platform ? bossPlatformIn_ : bossUnitIn_) = true;
  // Whichever arrives second starts the countdown, so a slow boss load keeps its time limit.
  if (bossPlatformIn_ && bossUnitIn_) BattleHooks::BossPanelStartTime(bossPanel.get());
}

void FightMgr::OnBossFightFinish(bool isWin) {
  HaltHero();
  EndTapChain();
  bossRunning_ = false;
  Raise(CV_EventType::BossFightFinish);
  if (!isWin) {
    OnBossFightFail();
    return;
  }
  // The win waits 4 s with the hero halted, while a loss is handled at once. Until then curLevel
  // still names the level just beaten.
  After(4, [](FightMgr& f) { f.OnBossFightWin(); });
}

void FightMgr::OnBossFightWin() {
  StopMusicAndPlay(kWinSound);
  // Taken before NextLevel moves curLevel on, so the panel and the report name the level just won.
  // curLevel is updated before FlushLevel goes out, so its listeners find the new level.
  const int lv = curLevel;
  const int bossId = enemyCreator ? enemyCreator->enemyId : 0;
  Open("UIBossFightWinPanel", [bossId, lv](engine::GameObject* panel) { BattleHooks::WinPanelInit(panel, bossId, lv); });
  Report("lv_pass", lv);
  curLevel = Lv().NextLevel();
  Raise(CV_EventType::FlushLevel);
}

void FightMgr::OnBossFightFail() {
  StopMusicAndPlay(kFailSound);
  Open("UIBossFightFailPanel", nullptr);
  Report("lv_lose", curLevel);
}

// Serves a win and a loss alike: the next enemy is built from curLevel, which a win has already
// moved on and a loss has left alone.
void FightMgr::ExitBoss() {
  bossRunning_ = false;
  Raise(CV_EventType::ExitFight);
  if (engine::GameObject* display = bossPanel.get()) display->SetActive(false);
  Music(kNormalBgm);
  engine::Ref<FightMgr> self(this);
  // The enemy is requested during the slide back, but the hero attacks again only once the
  // platform has arrived.
  SetNormalStateMovePlatform([self] {
    if (FightMgr* f = self.get()) f->RestartGame();
  });
  if (enemyCreator) {
    enemyCreator->ClearAllEnemy();
    enemyCreator->ResetInitWithLevel(curLevel);
    enemyCreator->CreateSigle(nullptr);
  }
  if (Lv().IsPassLv()) Open("UIPassLvResultPanel", nullptr);
}

// The level moves on before ExitBoss builds an enemy from it. The pause is then lifted at once,
// without waiting for the slide that ExitBoss started.
void FightMgr::GM_NextLevel() {
  HaltHero();
  curLevel = Lv().NextLevel();
  Raise(CV_EventType::FlushLevel);
  ExitBoss();
  isPauseGame = false;
  RefreshAtkSpeed();
}

// ---- duel and trial

void FightMgr::StartOtherFight() {
  HaltHero();
  EndTapChain();
  // Keeps a boss fight abandoned by this switch from reacting to arrivals that come late.
  bossRunning_ = false;
  if (enemyCreator) enemyCreator->ClearAllEnemy();
  // No completion is passed, so the hero stays halted after the slide; ExitOtherFight restarts
  // him.
  SetFightStateMovePlatform(nullptr);
  Raise(CV_EventType::StartFight);
}

void FightMgr::HideZhuJue() {
  if (engine::SkeletonGraphic* sk = zhuJueSpine.get()) sk->gameObject()->SetActive(false);
}

void FightMgr::StartDuiJueFight() {
  StartOtherFight();
  if (PlayerInfoBox* box = playerInfoBox.get()) box->Hide();
  HideZhuJue();
}

// Does not clear the enemies itself, so ExitShiLianFight does that first. The restart waits for
// the platform, as in ExitBoss.
void FightMgr::ExitOtherFight() {
  if (engine::SkeletonGraphic* sk = zhuJueSpine.get()) sk->gameObject()->SetActive(true);
  if (enemyCreator) {
    enemyCreator->ResetInitWithLevel(curLevel);
    enemyCreator->CreateSigle(nullptr);
  }
  if (yuqiData && yuqiData->IsUnlock())
    if (PlayerInfoBox* box = playerInfoBox.get()) box->ShowAlway();
  engine::Ref<FightMgr> self(this);
  SetNormalStateMovePlatform([self] {
    if (FightMgr* f = self.get()) f->RestartGame();
  });
  Raise(CV_EventType::ExitFight);
}

void FightMgr::StartShiLianFight(int bossId) {
  Music(kBossBgm);
  if (FightBGMgr* bg = bGMgr.get()) bg->SetBGByPath(HelperMgr::Get<ShiLianBossHelper>().GetBGPath(bossId));
  // Taps are shut off in OnPointUp, and RefreshAtkSpeed falls back from the burst rate to the
  // normal one. Both flags hold until ExitShiLianFight.
  isAllowFinger = false;
  isAllowYuqiBurst = false;
  StartOtherFight();
  if (!enemyCreator) return;
  enemyCreator->ResetInitWithShiLianBossId(bossId);
  engine::Ref<FightMgr> self(this);
  enemyCreator->CreateSigle([self, bossId](EnemyAddin* unit) {
    FightMgr* f = self.get();
    if (!f) return;
    engine::GameObject* display = f->bigBossPanel.get();
    // The display is filled before it is shown; the level boss's display is shown first and filled
    // after.
    BattleHooks::TrialPanelInit(display, bossId, unit);
    if (display) display->SetActive(true);
  });
}

void FightMgr::ExitShiLianFight() {
  Music(kNormalBgm);
  isAllowFinger = true;
  if (FightBGMgr* bg = bGMgr.get()) bg->SetLevelBG();
  if (engine::GameObject* display = bigBossPanel.get()) display->SetActive(false);
  if (enemyCreator) enemyCreator->ClearAllEnemy();
  // Must come before ExitOtherFight, whose restart reads this flag to choose the attack rate.
  isAllowYuqiBurst = true;
  ExitOtherFight();
}

// ---- banner of the boss's fall

void FightMgr::ShowPo() {
  engine::CanvasGroup* group = po.get();
  if (!group) return;
  // A banner shown again while the last one fades drops both tweens without completing them, so
  // the old fade cannot hide the new banner. Alpha and scale are then reset, as they may have
  // stopped halfway.
  if (poScale_.IsActive()) poScale_.Kill(false);
  if (poFade_.IsActive()) poFade_.Kill(false);
  group->gameObject()->SetActive(true);
  group->alpha = 1;
  engine::Transform* t = group->transform();
  t->SetLocalScale({1.1f, 1.1f, 1.1f});
  poScale_ = engine::tween::Scale(t, 1.0f, 0.8f).SetEase(engine::Ease::OutExpo);
  engine::Ref<engine::GameObject> obj(group->gameObject());
  // The fade begins after 1.5 s and lasts 1 s, so the banner is switched off about 2.5 s after it
  // appears.
  poFade_ = engine::tween::Fade(group, 0, 1).SetDelay(1.5f).OnComplete([obj] {
    if (engine::GameObject* o = obj.get()) o->SetActive(false);
  });
}
