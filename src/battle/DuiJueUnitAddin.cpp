/*
 * Runs one fighter of a duel, either the player, whose figures come from the player's data, or an
 * opponent, whose figures are set from outside. A weapon id loads a skeleton, and once that is
 * ready the owner's panel is told. During the fight a timer starts attack clips, the clip's "fire"
 * event triggers the hit, and the target shows the number, effect and sound. Damage is summed on
 * the attacker. Init should come before SetEquipId, because the loaded skeleton is placed and
 * paced according to isMe.
 */
#include "battle/DuiJueUnitAddin.h"

#include <cmath>
#include <limits>

#include "battle/BattleHooks.h"
#include "battle/DamageNumberMgr.h"
#include "battle/EffectMgr.h"
#include "battle/HitEffectBox.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "battle/WeaponSkeleton.h"
#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/WeaponHelper.h"
#include "core/CallbackGuard.h"
#include "core/EntityPoolMgr.h"
#include "core/GlobalFunc.h"
#include "core/MusicAndSoundManager.h"
#include "core/SaturatingTruncate.h"
#include "data/Equipment.h"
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
#include "engine/ui/Camera.h"

namespace {
constexpr float kSpeedPerRate = 0.33f;  // the attack clips last about a third of a second

std::string Where(const engine::Component* c) { return c->gameObject() ? c->gameObject()->Path() : "?"; }
}  // namespace

void DuiJueUnitAddin::Awake() {
  if (engine::Transform* t = transform()) {
    // References that are already set win; the child names are only a fallback.
    if (!damagePos) damagePos = t->Find("damagePos");
    if (!effectPos) effectPos = t->Find("effectPos");
  }
}

// The listener sits in the skeleton's animation state, not in this component, so it has to be
// taken out explicitly.
void DuiJueUnitAddin::OnDestroy() { DropSkeletonListener(); }

void DuiJueUnitAddin::DropSkeletonListener() {
  if (engine::SkeletonGraphic* sk = zhuJueSpine.get(); sk && spineListener_ && sk->animationState())
    sk->animationState()->Event.Remove(spineListener_);
  // 0 stands for no listener, which makes a second call harmless.
  spineListener_ = 0;
}

// ---- set-up

void DuiJueUnitAddin::Init(bool me) {
  totalDamage = 0;
  // ComputeCriticalRatio returns early without equipData, so this must be set before it is called.
  equipData = &PlayerData::GetDataForId<Equipment>(DataEnum::Equipment);
  isMe = me;
  ComputeCriticalRatio();
  ComputePower();
}

void DuiJueUnitAddin::ComputeCriticalRatio() {
  // An opponent keeps the values given through SetCritical.
  if (!isMe || !equipData) return;
  criticalRatio = showCriticalRario = equipData->GetEquipWeaponCritical();
}

void DuiJueUnitAddin::ComputePower() {
  if (!isMe) return;
  const float bonus = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)
                          .GetShenQiEffectValueRatio(EShenQiEffectType::YuQiDamagePromote);
  // With an attribute of 1000 and a bonus of 0.2 the power is 1200.
  power = static_cast<float>(GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power))) * (1 + bonus);
}

void DuiJueUnitAddin::SetCritical(float ratio, float shown) {
  // Only criticalRatio enters the hit roll; the shown value is stored separately and does not
  // affect damage.
  criticalRatio = ratio;
  showCriticalRario = shown;
}

void DuiJueUnitAddin::SetAtkSpeed(float rate, float shown) {
  // This only stores the rate. The attack interval and clip speed follow at the next
  // ResetTimeScale.
  frame = rate;
  showFrame = shown;
}

void DuiJueUnitAddin::SetPower(int p) { power = static_cast<float>(p); }

void DuiJueUnitAddin::SetOwner(engine::GameObject* o) { owner = engine::Ref<engine::GameObject>(o); }

void DuiJueUnitAddin::SetTarget(DuiJueUnitAddin* tar) {
  // Null is ignored rather than clearing the target; StopFight is what clears it.
  if (tar) curTarget = engine::Ref<DuiJueUnitAddin>(tar);
}

void DuiJueUnitAddin::SetEquipId(int id) {
  equipId = id;
  // The load may finish after this fighter is destroyed, so the callback holds a checked reference
  // instead of this.
  engine::Ref<DuiJueUnitAddin> self(this);
  ResetZhuJueSpine(id, [self] {
    DuiJueUnitAddin* u = self.get();
    if (!u) return;
    // Idle sets the skeleton's speed to 1, so it must come before ComputeAtkSpeed, which sets the
    // attack pace.
    u->ResetZhuJueAnimState(EZhuJueState::Idle);
    u->ComputeAtkSpeed();
    if (engine::GameObject* panel = u->owner.get())
      BattleHooks::DuelOwnerOnReady(panel);
    else
      engine::Log::Debug("Duel fighter at " + Where(u) + " is ready but has no panel to tell");
  });
}

void DuiJueUnitAddin::ResetZhuJueSpine(int id, std::function<void()> finish) {
  // Each call takes a new number, and only the latest load may take effect. If two weapons are
  // requested as 1 and 2, the callback of 1 finds 2 stored and destroys its own object, whichever
  // load finishes first.
  const uint64_t request = ++spineRequest_;
  const std::string path = HelperMgr::Get<WeaponHelper>().GetSpinePath(id);
  const std::string skin = HelperMgr::Get<WeaponHelper>().GetSpineSkinName(id);
  engine::Ref<DuiJueUnitAddin> self(this);
  GlobalFunc::LoadTemplate(path, gameObject(), [self, request, path, skin, finish](engine::GameObject* obj) {
    DuiJueUnitAddin* u = self.get();
    // A newer weapon asked for meanwhile: two skeletons would both attack.
    if (!u || request != u->spineRequest_) {
      engine::GameObject::Destroy(obj);
      return;
    }
    obj->transform()->SetLocalPosition(u->isMe ? engine::Vec3{-50, 0, 0} : engine::Vec3{0, 0, 0});
    obj->transform()->SetLocalScale({1, 1, 1});
    auto* sk = obj->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (!sk || !sk->animationState()) {
      engine::Log::Error("Duel fighter at " + Where(u) + ": the weapon template \"" + path + "\" has no skeleton");
      engine::GameObject::Destroy(obj);
      return;
    }
    // The old skeleton goes only after the new one has proved usable, so a failed load leaves the
    // previous weapon in place. The listener is dropped while zhuJueSpine still points to the old
    // skeleton, because that is where it is removed from.
    if (engine::SkeletonGraphic* old = u->zhuJueSpine.get()) {
      u->DropSkeletonListener();
      engine::GameObject::Destroy(old->gameObject());
    }
    u->zhuJueSpine = engine::Ref<engine::SkeletonGraphic>(sk);
    u->spineListener_ = sk->animationState()->Event.Add([self](engine::TrackEntry& t, const engine::SkeletonEvent& e) {
      if (DuiJueUnitAddin* me = self.get()) me->HandleSpineEvent(t, e);
    });
    DressWeaponSkeleton(*sk, skin, path, "Duel fighter at " + Where(u) + ":");
    obj->transform()->SetAsFirstSibling();
    // Reached only when the skeleton is in place; a stale or failed load does not report the
    // fighter as ready.
    if (finish) finish();
  });
}

// ---- rhythm

void DuiJueUnitAddin::SetSkeletonSpeed(float speed) {
  if (engine::SkeletonGraphic* sk = zhuJueSpine.get()) sk->timeScale = speed;
}

void DuiJueUnitAddin::ComputeAtkSpeed() {
  // An opponent keeps the rate from SetAtkSpeed, and for both kinds the fight scale goes back to
  // 1.
  if (isMe) frame = showFrame = PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).GetNormalAtkSpeed();
  ResetTimeScale(1);
}

void DuiJueUnitAddin::ResetTimeScale(float fightScale) {
  fightTimeScale = fightScale;
  // A fighter without a rate never attacks (an interval of 0 stops its timer), rather than
  // attacking without pause.
  autoAttackInterval = frame > 0 ? 1 / frame : 0;
  // A rate of 2.5 attacks per second gives an interval of 0.4 s and a clip speed of 0.33 / 0.4 =
  // 0.825, or 1.65 at fight scale 2. Faster attacks thus get shorter clips that fit the interval.
  if (autoAttackInterval > 0) SetSkeletonSpeed(kSpeedPerRate / autoAttackInterval * fightScale);
}

// A timer of 0 means stopped, so a tiny positive value is used to bring the first attack almost at
// once.
void DuiJueUnitAddin::StartFight() { autoAttackTimer = 0.01f; }

void DuiJueUnitAddin::StopFight() {
  autoAttackTimer = 0;
  // With no target, a "fire" event still coming from a running clip does no damage.
  curTarget = {};
  ResetZhuJueAnimState(EZhuJueState::Idle);
}

void DuiJueUnitAddin::Update() {
  if (autoAttackTimer <= 0) return;
  // Real time is scaled by the duel's own factor, so the engine's time scale does not change the
  // attack rhythm.
  autoAttackTimer -= engine::Time::unscaledDeltaTime() * fightTimeScale;
  if (autoAttackTimer > 0) return;
  ResetZhuJueAnimState(EZhuJueState::Fight);
  // The timer restarts from the full interval without carrying over the overshoot, so a long frame
  // yields one attack, not several. An interval of 0 leaves it stopped.
  autoAttackTimer = autoAttackInterval;
}

void DuiJueUnitAddin::ResetZhuJueAnimState(EZhuJueState state) {
  engine::SkeletonGraphic* sk = zhuJueSpine.get();
  if (state == EZhuJueState::Idle) {
    spineAnimName = "daiji";
    if (!sk || !sk->animationState()) return;
    CallLoggingFailure("Duel fighter idle clip", [&] { sk->animationState()->SetAnimation(0, "daiji", true); });
    // This also discards the attack pace, which returns with the next ResetTimeScale.
    sk->timeScale = 1;
    return;
  }
  if (!sk || !sk->animationState()) return;
  // The clips take turns: with a start of 1 and a maximum of 3, index 3 would become 4 and goes
  // back to 1.
  curAnimIndex = curAnimIndex + 1 > maxAnimIndex ? startAnimIndex : curAnimIndex + 1;
  spineAnimName = "skill";
  CallLoggingFailure("Duel fighter attack clip", [&] {
    sk->animationState()->SetAnimation(0, "skill" + std::to_string(curAnimIndex), false);
  });
  CallLoggingFailure("Duel fighter weapon sound", [&] { PlayWeaponSound(); });
}

void DuiJueUnitAddin::PlayWeaponSound() {
  if (!equipData) return;
  const int t = static_cast<int>(equipData->GetEquipWeaponType());
  const float pitch = engine::Random::Range(0.75f, 1.2f);
  // Weapon types 1 to 3 map to soundName entries 0 to 2, so the range check guards the index
  // below. The swing is also silent while a panel is open.
  if (t < 1 || t > 3 || !GlobalFunc::IsNoOpenPanel()) return;
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) audio->PlaySound(soundName[t - 1], pitch);
}

// ---- hits

void DuiJueUnitAddin::HandleSpineEvent(engine::TrackEntry&, const engine::SkeletonEvent& e) {
  // The hit falls on the clip's own event, so damage matches the visible strike at any clip speed.
  if (e.name == "fire") Attack();
}

void DuiJueUnitAddin::Attack() {
  if (curTarget.get()) ComputeHarm();
}

int32_t DuiJueUnitAddin::HitDamage(float p) { return SaturatingTruncate<int32_t>(p); }

float DuiJueUnitAddin::ComputeHarm() {
  float p = power;
  const float r = engine::Random::Range(0.0f, 1.01f);
  // The roll runs up to 1.01, so a ratio of 0.25 turns critical in about 24.8% of hits. With power
  // 1000 and a critical factor of 1.5, such a hit deals 1500.
  const bool critical = r <= criticalRatio;
  if (critical) p *= HelperMgr::Get<CanshuHelper>().GetCriticalHarmNum();
  const int32_t damage = HitDamage(p);
  totalDamage = SaturatingAdd<int64_t>(totalDamage, damage);
  if (DuiJueUnitAddin* target = curTarget.get()) target->Hurt(damage, critical);
  // The caller gets the damage before truncation, while the total and the target use the whole
  // number.
  return p;
}

void DuiJueUnitAddin::Hurt(int damage, bool isCritical) {
  // Nothing is subtracted here, as the fighter has no health to lose. Number, effect and sound are
  // wrapped separately so that a failure in one does not cancel the others.
  CallLoggingFailure("Duel hit number", [&] {
    const engine::Vec3 at = damagePos ? damagePos->position() : transform()->position();
    if (isCritical) {
      if (DamageNumberMgr* numbers = DamageNumberMgr::Instance.get()) numbers->CreateCritical(damage, at.x, at.y);
      // This leaves only the lambda; the effect and sound below still follow.
      return;
    }
    // The player's numbers fly to the left, away from the opponent.
    const float vx = static_cast<float>(isMe ? engine::Random::Range(-120, -200) : engine::Random::Range(120, 200));
    const float vy = static_cast<float>(engine::Random::Range(500, 600));
    const float gravity = static_cast<float>(engine::Random::Range(1200, 1500));
    // The damage is widened to 64 bits before it is negated, so the sign change cannot overflow.
    WXDigitsCanvasBatch::EmitWorld(-static_cast<int64_t>(damage), at, engine::Camera::main(), WXDigitsCanvasBatch::kWhite,
                                   60, 1.2f, vx, vy, gravity, 0.0f);
  });
  CallLoggingFailure("Duel hit effect", [&] { PlayHitEffect(); });
  CallLoggingFailure("Duel hit sound", [&] { PlayHitSound(); });
}

void DuiJueUnitAddin::PlayHitEffect() {
  // The name describes the blow received: a struck opponent shows the effect of the player's
  // equipment, a struck player the common one. It is also the pool key, so a parked effect is
  // tried before a new one is made.
  const std::string name = isMe ? std::string("HitEffect")
                                : PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).GetHitEffectName();
  engine::Transform* at = effectPos ? effectPos : transform();
  engine::GameObject* fx = nullptr;
  if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get()) fx = pools->Get(name, at);
  if (!fx)
    if (EffectMgr* effects = EffectMgr::Instance.get()) fx = effects->AddEffect(name, at);
  if (!fx) return;
  if (auto* box = fx->GetComponent<HitEffectBox>()) box->Init(hitEffectNames[hitEffectIndex], name);
  // The variants rotate, and the index moves on only when an effect object was obtained.
  hitEffectIndex = (hitEffectIndex + 1) % static_cast<int>(hitEffectNames.size());
}

void DuiJueUnitAddin::PlayHitSound() {
  const std::string sound = HelperMgr::Get<WeaponHelper>().GetHitSoundWithEquipId(equipId);
  if (sound.empty()) return;
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) audio->PlaySound(sound, 1);
}

// ---- skip and display

int64_t DuiJueUnitAddin::JumpDamage(float rate, float p, float ratio, float releaseTime) {
  // Estimates the damage of a skipped stretch without rolling. Rate 2 over 10 s is n = 20 hits;
  // with power 100 and ratio 0.25 the plain part is 2000, and 5 expected criticals add 100 each,
  // giving 2500. The critical count is rounded up before it is multiplied, the plain part after.
  const float n = rate * releaseTime;
  const int64_t plain = SaturatingTruncate<int64_t>(std::ceil(n * p));
  const int64_t extra = SaturatingTruncate<int64_t>(p * std::ceil(n * ratio));
  return SaturatingAdd(plain, extra);
}

void DuiJueUnitAddin::ExecuteJumpFightDamage(float releaseTime) {
  const int64_t add = JumpDamage(frame, power, criticalRatio, releaseTime);
  // Only the total grows; the target's Hurt is not called, so skipped hits show no numbers and
  // play no sounds.
  totalDamage = SaturatingAdd(totalDamage, add);
}

void DuiJueUnitAddin::RefreshUI() {
  if (engine::GameObject* panel = owner.get()) BattleHooks::DuelOwnerRefreshUI(panel);
}

REGISTER_COMPONENT(DuiJueUnitAddin, engine::Component) {
  type.Field("damagePos", &DuiJueUnitAddin::damagePos);
  type.Field("effectPos", &DuiJueUnitAddin::effectPos);
}
