/*
 * Times the hero's attacks with four countdowns that Update steps down, each idle at zero or
 * below, and turns the clip's fire event into damage. A tap, a queued tap or the automatic attack
 * plays the next clip through ResetZhuJueAnimState, and RefreshAtkSpeed fits the clip's speed to
 * the attack rate. HandleSpineEvent then has the damage computed and passed to the enemy creator.
 * A weapon switch replaces the whole skeleton, and StartFight must run on the new one before
 * attacks resume. Delayed steps and loads hold a Ref and check it, as they may outlive the
 * controller.
 */
#include "battle/FightMgr.h"

#include <cmath>
#include <cstdlib>

#include "battle/EnemyAddin.h"
#include "battle/EnemyCreator.h"
#include "battle/FightBGMgr.h"
#include "battle/PlayerInfoBox.h"
#include "battle/WeaponSkeleton.h"
#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/WeaponHelper.h"
#include "core/CallbackGuard.h"
#include "core/CountTimeMgr.h"
#include "core/CV_EventType.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/MusicAndSoundManager.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace {
constexpr float kSpeedPerRate = 0.3333f;  // the attack clips are authored at a third of a second

Level& Lv() { return PlayerData::GetDataForId<Level>(DataEnum::Level); }
}  // namespace

// Defined here, where EnemyCreator is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
FightMgr::FightMgr() = default;
FightMgr::~FightMgr() = default;

// Without a timer service fn is dropped, not run at once, so a weapon switch, for one, then brings
// no hero.
void FightMgr::After(float seconds, std::function<void(FightMgr&)> fn) {
  CountTimeMgr* timers = CountTimeMgr::Instance.get();
  if (!timers) {
    engine::Log::Warning("FightMgr: no timer service; a delayed step is dropped");
    return;
  }
  engine::Ref<FightMgr> self(this);
  timers->AddTimer(seconds, [self, fn] {
    if (FightMgr* f = self.get()) fn(*f);
  });
}

void FightMgr::ShowFrame() {
  if (PlayerInfoBox* box = playerInfoBox.get()) box->SetFrame(curFingerFrame);
}

// The creator gets its level and its parent before CreateSigle asks for the first enemy. The hero
// is requested later than the enemy, since SwitchWeapon waits half a second before it loads a
// skeleton.
void FightMgr::Start() {
  if (engine::Transform* scene = transform()->Find("MovablePlarform/Scene"))
    bGMgr = engine::Ref<FightBGMgr>(scene->gameObject()->GetComponent<FightBGMgr>());
  curLevel = Lv().GetCurLevel();
  equipData = &PlayerData::GetDataForId<Equipment>(DataEnum::Equipment);
  yuqiData = &PlayerData::GetDataForId<YuQi>(DataEnum::YuQi);
  restartAutoAtkInterval = HelperMgr::Get<CanshuHelper>().GetRestartAutoAtkInterval();
  curFingerFrame = frameDownLimit;
  frameSubCD = 1 / (frameDownLimit - 0.5f);
  ShowFrame();
  if (yuqiData->IsUnlock())
    if (PlayerInfoBox* box = playerInfoBox.get()) box->ShowAlway();
  if (engine::GameObject* boss = bossPanel.get()) boss->SetActive(false);
  enemyCreator = std::make_unique<EnemyCreator>(this);
  enemyCreator->ResetInitWithLevel(curLevel);
  enemyCreator->SetCreateParent(enemyPos.get());
  enemyCreator->CreateSigle(nullptr);
  SwitchWeapon(equipData->GetEquipWeaponEquipId());
  if (PlayerInfoBox* box = playerInfoBox.get()) box->RefreshPlayerInfo();
  EventManager::Instance().AddEventListener(CV_EventType::PromoteCritical, this, &FightMgr::OnPromoteCritical);
  listening_ = true;
  if (SDKBass* platform = PlatformMgr::Instance()._CurSDKBass.get())
    platform->EventPoint("lv_enter", std::to_string(curLevel));
}

// listening_ is set only after Start has registered the listener, so a controller destroyed before
// that removes nothing.
void FightMgr::OnDestroy() {
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::PromoteCritical, this, &FightMgr::OnPromoteCritical);
  listening_ = false;
  DropHeroListener();
}

// Must run while the skeleton still exists, since the listener is removed through its animation
// state. The id returns to 0, meaning none, even if the skeleton is already gone.
void FightMgr::DropHeroListener() {
  if (engine::SkeletonGraphic* sk = zhuJueSpine.get(); sk && heroEventListener_ && sk->animationState())
    sk->animationState()->Event.Remove(heroEventListener_);
  heroEventListener_ = 0;
}

void FightMgr::OnPromoteCritical(const std::string&, const std::string&, const std::string&) {
  if (PlayerInfoBox* box = playerInfoBox.get()) box->RefreshPlayerInfo();
}

// ---- weapon switch

void FightMgr::SwitchWeapon(int equipId) {
  // A switch holds off the automatic attack: its timer stops and the restart timer begins a full
  // wait. An interval of 0 means no automatic attack has been set up yet, as in the first call
  // from Start.
  if (autoAttackInterval > 0) {
    autoAttackTimer = 0;
    restartAutoAtkTimer = restartAutoAtkInterval;
  }
  if (PlayerInfoBox* box = playerInfoBox.get()) box->RefreshPlayerInfo();
  // Timers that run out in one frame fire newest first: the switch asked for last must win.
  const uint64_t order = ++switchRequest_;
  After(0.5f, [equipId, order](FightMgr& f) {
    if (order == f.switchRequest_) f.RealSwitchWeapon(equipId);
  });
}

// The listener goes before the object it is attached to. Both refs are emptied at once, so taps
// and automatic attacks do nothing until the new skeleton arrives.
void FightMgr::RealSwitchWeapon(int equipId) {
  if (zhuJueSpine.get()) {
    DropHeroListener();
    if (engine::GameObject* old = heroObject_.get()) engine::GameObject::Destroy(old);
  }
  zhuJueSpine = {};
  heroObject_ = {};
  // The lambda holds a bare this, so it relies on the load callback checking its own Ref before it
  // calls finish.
  ResetZhuJueSpine(equipId, [this] { StartFight(); });
}

void FightMgr::ResetZhuJueSpine(int equipId, std::function<void()> finish) {
  // Counted before the position check, so even a call that gives up makes an earlier load still
  // under way stale.
  const uint64_t request = ++heroRequest_;
  engine::Transform* at = zhujuePos.get();
  if (!at) {
    engine::Log::Warning("FightMgr: no hero position; the hero stays absent");
    return;
  }
  const std::string path = HelperMgr::Get<WeaponHelper>().GetSpinePath(equipId);
  const std::string skin = HelperMgr::Get<WeaponHelper>().GetSpineSkinName(equipId);
  engine::Ref<FightMgr> self(this);
  GlobalFunc::LoadTemplate(path, at->gameObject(), [self, request, path, skin, finish](engine::GameObject* obj) {
    FightMgr* f = self.get();
    // An older switch's skeleton arriving late: two heroes would both hit.
    if (!f || request != f->heroRequest_) {
      engine::GameObject::Destroy(obj);
      return;
    }
    obj->transform()->SetLocalPosition({0, 0, 0});
    obj->transform()->SetLocalScale({1, 1, 1});
    auto* sk = obj->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (!sk || !sk->animationState()) {
      engine::Log::Error("FightMgr: the hero template \"" + path + "\" has no skeleton; the hero stays absent");
      engine::GameObject::Destroy(obj);
      return;
    }
    // Both refs must be in place before finish, as StartFight reads zhuJueSpine for the idle clip,
    // the speed and the mix time.
    f->heroObject_ = engine::Ref<engine::GameObject>(obj);
    f->zhuJueSpine = engine::Ref<engine::SkeletonGraphic>(sk);
    engine::Ref<FightMgr> owner(f);
    f->heroEventListener_ = sk->animationState()->Event.Add([owner](engine::TrackEntry& t, const engine::SkeletonEvent& e) {
      if (FightMgr* m = owner.get()) m->HandleSpineEvent(t, e);
    });
    DressWeaponSkeleton(*sk, skin, path, "FightMgr: hero");
    finish();
  });
}

// Idle comes first because it resets the time scale to 1. RefreshAtkSpeed then sets the real speed
// and, if yuqiData is unlocked and gives a rate above zero, arms the automatic attack.
void FightMgr::StartFight() {
  ResetZhuJueAnimState(EZhuJueState::Idle);
  CheckIsInAutoMax();
  RefreshAtkSpeed();
  if (engine::SkeletonGraphic* sk = zhuJueSpine.get(); sk && sk->animationState())
    sk->animationState()->Data().defaultMix = 0.1f;
}

// The rate is read anew only when RefreshAtkSpeed runs, so a refresh is timed for the end of the
// burst instead of waiting for the next attack.
void FightMgr::CheckIsInAutoMax() {
  if (!yuqiData || !yuqiData->IsInBursting()) return;
  After(static_cast<float>(yuqiData->GetBurstingReleaseTime()), [](FightMgr& f) { f.RefreshAtkSpeed(); });
}

// ---- hero animation

void FightMgr::ResetZhuJueAnimState(EZhuJueState state) {
  engine::SkeletonGraphic* sk = zhuJueSpine.get();
  if (!sk || !sk->animationState()) return;
  // Idle returns before RefreshAtkSpeed, so it loops at speed 1 and leaves attackInterval as it
  // was.
  if (state == EZhuJueState::Idle) {
    spineAnimName = "daiji";
    CallLoggingFailure("FightMgr idle clip", [&] { sk->animationState()->SetAnimation(0, "daiji", true); });
    sk->timeScale = 1;
    return;
  }
  // Walks the clips in a ring: with limits 1 and 3 the index goes from 0 to 1, 2 and 3, and 3 + 1
  // is past the limit, so it returns to 1.
  curAnimIndex = curAnimIndex + 1 > maxAnimIndex ? startAnimIndex : curAnimIndex + 1;
  // Must be set before RefreshAtkSpeed below, whose tap branch works out attackInterval only when
  // the name is not daiji.
  spineAnimName = "skill";
  CallLoggingFailure("FightMgr attack clip", [&] {
    sk->animationState()->SetAnimation(0, "skill" + std::to_string(curAnimIndex), false);
  });
  CallLoggingFailure("FightMgr weapon sound", [&] { PlayWeaponSound(); });
  RefreshAtkSpeed();
  if (PlayerInfoBox* box = playerInfoBox.get()) box->ExecuteFrameTween();
}

void FightMgr::PlayWeaponSound() {
  if (!equipData) return;
  // Types 1 to 3 pick soundName[0] to soundName[2]. Other types stay silent, and so does an attack
  // behind an open panel.
  const int t = static_cast<int>(equipData->GetEquipWeaponType());
  const float pitch = engine::Random::Range(0.75f, 1.2f);
  if (t < 1 || t > 3 || !GlobalFunc::IsNoOpenPanel()) return;
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) audio->PlaySound(soundName[t - 1], pitch);
}

float FightMgr::GetCurSpineAnimDuration() const {
  // Looks up the name ResetZhuJueAnimState played, such as skill2. A missing skeleton or an
  // unknown name, such as daiji with a number after it, gives 0.333 s.
  engine::SkeletonGraphic* sk = zhuJueSpine.get();
  const engine::SkeletonClip* clip =
      sk && sk->skeletonData() ? sk->skeletonData()->FindAnimation(spineAnimName + std::to_string(curAnimIndex)) : nullptr;
  return clip ? clip->duration : 0.333f;
}

// ---- attack rhythm

void FightMgr::RefreshAtkSpeed() {
  float speed = 1;
  // isFingerTap keeps this branch shut during a tap chain, so taps set the pace even when yuqiData
  // is unlocked. Otherwise the automatic rate rules: 5 attacks a second give an interval of 0.2 s
  // and a clip speed of 0.3333 / 0.2, about 1.67.
  if (yuqiData && yuqiData->IsUnlock() && !isFingerTap) {
    const float rate = isAllowYuqiBurst ? yuqiData->GetYuQiAtkSpeed() : yuqiData->GetNormalAtkSpeed();
    if (rate > 0) {
      autoAttackInterval = 1 / rate;
      frameSubTimer = 0;
      curFingerFrame = rate;
      ShowFrame();
      // A stopped timer gets a tiny positive value, so the next unfrozen Update takes it through
      // zero and attacks. A timer already running keeps its phase.
      if (autoAttackTimer <= 0) autoAttackTimer = 1e-8f;
      speed = kSpeedPerRate / autoAttackInterval;
    }
  } else if (spineAnimName != "daiji") {
    // The tap pace: 3.6 attacks a second give an interval of about 0.278 s and a clip speed of
    // about 1.2.
    attackInterval = 1 / curFingerFrame;
    speed = kSpeedPerRate / attackInterval;
  }
  if (engine::SkeletonGraphic* sk = zhuJueSpine.get()) sk->timeScale = speed * fightTimeScale;
}

void FightMgr::StopFinger() {
  isFingerTap = false;
  attackTimer = 0;
}

void FightMgr::ShowAlwayPlayerInfo() {
  if (PlayerInfoBox* box = playerInfoBox.get()) box->ShowAlway();
}

void FightMgr::StopAutoAtk() {
  if (autoAttackInterval <= 0) return;
  autoAttackTimer = 0;
  restartAutoAtkTimer = restartAutoAtkInterval;
}

// Drops the queued tap along with the chain. With attackTimer at zero CheckAttackOrder does not
// run, so the current clip plays on and is not replaced by idle here.
void FightMgr::ResetClickFight() {
  isFingerTap = false;
  isReadyTapFight = false;
  attackTimer = 0;
}

// Taking off 0.5 makes a decay step a little longer than one attack: at 5 attacks a second it
// lasts 1 / 4.5, about 0.222 s, against 0.2 s. Steady tapping thus restarts it before it runs out.
// The rate must stay above 0.5, which the lower limit of 3.6 ensures.
void FightMgr::RefreshFrameCD() { frameSubCD = 1 / (curFingerFrame - 0.5f); }

void FightMgr::OnPointDown() {}

void FightMgr::OnPointUp() {
  if (!zhuJueSpine.get() || isPauseGame || !isAllowFinger) return;
  if (!yuqiData || !yuqiData->IsUnlock())
    if (PlayerInfoBox* box = playerInfoBox.get()) box->Show();
  // A tap during a running attack only sets a flag, so several taps within one attack queue a
  // single follow-up.
  if (isFingerTap) {
    isReadyTapFight = true;
  } else {
    // The flag goes first, since it sends RefreshAtkSpeed into its tap branch, and attackTimer is
    // read after the clip starts, since that call sets attackInterval. The 0.1 added last counts
    // from the next attack: this one runs at 3.6, the next at 3.7.
    isFingerTap = true;
    ResetZhuJueAnimState(EZhuJueState::Fight);
    attackTimer = attackInterval;
    frameSubTimer = frameSubCD;
    frameSubFresh_ = true;
    ChangCurFrame(0.1f);
  }
  if (autoAttackInterval > 0) {
    autoAttackTimer = 0;
    restartAutoAtkTimer = restartAutoAtkInterval;
  }
}

void FightMgr::ChangCurFrame(float offset) {
  // Kept on the tenths it is shown with, so the rate the hit clips test (7 and above) is
  // the rate the player reads, not a sum that drifted just below it.
  float next = std::round((curFingerFrame + offset) * 10) / 10;
  // Steps past a limit stick to it: 10.8 + 0.1 stays 10.8, and 3.6 - 0.1 stays 3.6.
  curFingerFrame = next < frameDownLimit ? frameDownLimit : next > frameUpLimit ? frameUpLimit : next;
  ShowFrame();
  RefreshFrameCD();
}

void FightMgr::CheckAttackOrder() {
  if (isPauseGame || !isAllowFinger) return;
  // Reached when attackTimer is spent. A queued tap carries the chain on; without one the chain
  // ends, the hero idles and a later tap starts a new chain.
  if (isReadyTapFight) {
    ResetZhuJueAnimState(EZhuJueState::Fight);
    isReadyTapFight = false;
    attackTimer = attackInterval;
    frameSubTimer = frameSubCD;
    frameSubFresh_ = true;
    ChangCurFrame(0.1f);
    return;
  }
  isFingerTap = false;
  isReadyTapFight = false;
  attackTimer = 0;
  ResetZhuJueAnimState(EZhuJueState::Idle);
}

void FightMgr::ExecuteAutoAtk() {
  if (zhuJueSpine.get() && !isPauseGame) ResetZhuJueAnimState(EZhuJueState::Fight);
}

void FightMgr::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  // Slow motion freezes the three attack countdowns outright, while the decay of the rate further
  // down still takes the full dt.
  const float dtp = fightTimeScale < 1 ? 0 : dt;
  if (attackTimer > 0) {
    attackTimer -= dtp;
    if (attackTimer <= 0) CheckAttackOrder();
  }
  if (autoAttackTimer > 0) {
    autoAttackTimer -= dtp;
    if (autoAttackTimer <= 0) {
      // The overshoot is carried over: with an interval of 0.2 s and the timer at -0.006 the next
      // wait is 0.194 s. This comes before ExecuteAutoAtk, because RefreshAtkSpeed would find a
      // spent timer, set it to 1e-8 and lose the overshoot.
      autoAttackTimer = autoAttackInterval - std::fabs(autoAttackTimer);
      // A frame longer than a whole period must not stop the automatic attack for good.
      if (autoAttackTimer <= 0) autoAttackTimer = 1e-8f;
      ExecuteAutoAtk();
    }
  }
  if (restartAutoAtkTimer > 0) {
    restartAutoAtkTimer -= dtp;
    // The hold after the last tap or switch is over. Clearing the tap flags lets RefreshAtkSpeed
    // return to the automatic rate, and the first automatic attack follows one full interval
    // later.
    if (restartAutoAtkTimer <= 0) {
      isFingerTap = false;
      isReadyTapFight = false;
      attackTimer = 0;
      autoAttackTimer = autoAttackInterval;
    }
  }
  // A decay step restarted by a tap attack this frame is counted from the next frame: taken
  // off at once, the quantised step could end before the attack that restarts it again, and
  // the rate would fall under continuous tapping.
  if (frameSubTimer > 0 && frameSubFresh_) {
    frameSubFresh_ = false;
  } else if (frameSubTimer > 0) {
    frameSubTimer -= dt;
    if (frameSubTimer <= 0) {
      ChangCurFrame(-0.1f);
      // At the lower limit the timer stays spent, so the decay rests until a tap attack or a hit
      // arms it again.
      if (curFingerFrame > frameDownLimit) frameSubTimer = frameSubCD;
    }
  }
}

// ---- hits

void FightMgr::HandleSpineEvent(engine::TrackEntry&, const engine::SkeletonEvent& e) {
  // Damage falls on the clip's fire event, not on the tap or the timer, so a clip without that
  // event deals none.
  if (e.name != "fire") return;
  if (frameSubTimer <= 0) frameSubTimer = frameSubCD;
  HurtEnemy();
}

// Needs equipData, which HurtEnemy checks first. The defence is a share of the hero's power: a
// defence of 0.4 cut by a ratio of 0.25 becomes 0.3, so power 100 deals 70, or 140 with a critical
// factor of 2. An enemy missing from the table, or a weapon type outside the three cases, meets no
// defence.
float FightMgr::ComputeHitDamage(bool& critical) {
  Equipment& equip = *equipData;
  const int equipId = equip.GetEquipWeaponEquipId();
  const EWeaponType w = HelperMgr::Get<WeaponHelper>().GetWeaponTypeWithEquipId(equipId);
  float d = 0;
  const int target = enemyCreator ? enemyCreator->EnemyId() : 0;
  LevelEnemyHelper& enemies = HelperMgr::Get<LevelEnemyHelper>();
  if (enemies.ContainEnemy(target)) {
    EShenQiEffectType effect = EShenQiEffectType::None;
    switch (w) {
      case EWeaponType::Jian: d = enemies.GetJianDefendValue(target), effect = EShenQiEffectType::EnemyJianDefendSubRatio; break;
      case EWeaponType::Qiang: d = enemies.GetQiangDefendValue(target), effect = EShenQiEffectType::EnemyQiangDefendSubRatio; break;
      case EWeaponType::Dao: d = enemies.GetDaoDefendValue(target), effect = EShenQiEffectType::EnemyDaoDefendSubRatio; break;
      default: break;
    }
    if (effect != EShenQiEffectType::None) {
      const float r = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiEffectValueRatio(effect);
      // A ratio above 1 would turn the defence negative and add damage, so it stops at 0.
      if (r > 0) d = std::max(0.0f, d * (1 - r));
    }
  }
  critical = equip.ComputeEquipWeaponIsCritical();
  float damage = (1 - d) * static_cast<float>(GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power)));
  if (critical) damage *= HelperMgr::Get<CanshuHelper>().GetCriticalHarmNum();
  return damage;
}

void FightMgr::HurtEnemy() {
  if (!equipData) return;
  bool critical = false;
  const float damage = ComputeHitDamage(critical);
  // Called after the damage is worked out, so whatever it changes cannot affect this hit.
  equipData->ComputeEquipWeaponIsPromoteCritical();
  if (enemyCreator) enemyCreator->Hurt(damage, critical);
}

// ---- catch reward, slow motion, pause

void FightMgr::OnCatchEnemy(EnemyAddin* enemy) {
  if (!enemy) return;
  CallLoggingFailure("FightMgr catch reward", [&] { ExcuteCatchReward(enemy); });
  // Counted even when the enemy's reward is below 1 and nothing is paid.
  Lv().AddCatchCnt(enemy->configId);
}

void FightMgr::ExcuteCatchReward(EnemyAddin* enemy) {
  const int64_t a = HelperMgr::Get<LevelEnemyHelper>().GetRewardCnt(enemy->configId);
  if (a < 1) return;
  PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(static_cast<long>(a)), true);
  std::string text = HelperMgr::GetLang1("catch_single_reward_pz");
  GlobalFunc::FillBuilder(text, 0, GlobalFunc::FormatNum(a));
  engine::Vec3 at = enemyAwardPos.get() ? enemyAwardPos->position() : transform()->position();
  GlobalFunc::Piaozi(text, at);
}

// The clip's time scale is written in RefreshAtkSpeed, so both the start and the end of slow
// motion must call it. A scale of 0.2 turns a clip speed of 1.2 into 0.24.
void FightMgr::SetFightTimeScale(float scale, float time) {
  fightTimeScale = scale;
  RefreshAtkSpeed();
  EventManager::Instance().EventTrigger(CV_EventType::FightTimeScaleStart,
                                        std::to_string(enemyCreator ? enemyCreator->GetCurIndex() : 0), "", "");
  After(time, [](FightMgr& f) {
    f.fightTimeScale = 1;
    f.RefreshAtkSpeed();
    EventManager::Instance().EventTrigger(CV_EventType::FightTimeScaleEnd,
                                          std::to_string(f.enemyCreator ? f.enemyCreator->GetCurIndex() : 0), "", "");
  });
}

// Stops the clip and the automatic attack but leaves the tap flags and attackTimer alone; the
// fight switches clear those with EndTapChain.
void FightMgr::PauseGame() {
  isPauseGame = true;
  if (autoAttackTimer > 0) autoAttackTimer = 0;
  ResetZhuJueAnimState(EZhuJueState::Idle);
}

// RefreshAtkSpeed also arms the automatic attack that PauseGame stopped, provided yuqiData is
// unlocked and no tap chain is running.
void FightMgr::RestartGame() {
  isPauseGame = false;
  RefreshAtkSpeed();
}

REGISTER_COMPONENT(FightMgr, engine::Component) {
  type.Field("playerInfoBox", &FightMgr::playerInfoBox);
  type.Field("zhujuePos", &FightMgr::zhujuePos);
  type.Field("enemyPos", &FightMgr::enemyPos);
  type.Field("enemyAwardPos", &FightMgr::enemyAwardPos);
  type.Field("floorPos", &FightMgr::floorPos);
  type.Field("po", &FightMgr::po);
  type.Field("moveablePlarform", &FightMgr::moveablePlarform);
  type.Field("bossPanel", &FightMgr::bossPanel);
  type.Field("bigBossPanel", &FightMgr::bigBossPanel);
  type.Method("OnPointDown", &FightMgr::OnPointDown);
  type.Method("OnPointUp", &FightMgr::OnPointUp);
}
