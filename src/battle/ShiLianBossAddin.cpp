/*
 * Runs a trial boss that collects damage as a score instead of losing life, speaks at intervals
 * and ends the trial with a finishing move. Hits pass through AddHurt into totalHurt, and a few of
 * them also trigger a dodge clip. ExecuteDaZhao stores the callback that ends the trial; the
 * "fire" event of the boss's clip starts a separate effect, whose "jiesuan" event calls it. Where
 * a needed piece is missing, the chain is shortened so the callback still comes. The spear boss
 * replaces single dodges with runs of three.
 */
#include "battle/ShiLianBossAddin.h"

#include <limits>
#include <memory>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle/FightBGMgr.h"
#include "battle/FightMgr.h"
#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/ShiLianAllPassAddHelper.h"
#include "config/ShiLianBossHelper.h"
#include "config/ShiLianDialogHelper.h"
#include "core/CallbackGuard.h"
#include "core/CountTimeMgr.h"
#include "core/MusicAndSoundManager.h"
#include "core/PlatformMgr.h"
#include "core/SaturatingTruncate.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/Ease.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace {
constexpr int64_t kTrialHp = 9999;  // nothing lowers it: a trial boss never falls
constexpr int kDodgeFrom = 97;      // a draw in [0, 101) of at least this dodges
constexpr int kWeakBoss = 10010;    // the one boss that stands idle again after its move

ShiLianBossHelper& Bosses() { return HelperMgr::Get<ShiLianBossHelper>(); }
CanshuHelper& Params() { return HelperMgr::Get<CanshuHelper>(); }

std::string Where(const engine::Component* c) { return c->gameObject() ? c->gameObject()->Path() : "?"; }

// The first skeleton of `obj` and below, awake or not.
engine::SkeletonGraphic* SkeletonOf(engine::GameObject* obj) {
  return obj ? obj->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;
}
}  // namespace

// ---- set-up

void ShiLianBossAddin::Init(int id, const std::string& path) {
  createPath = path;
  // Must be set before ResetAnim below, which looks up the entrance sound by this id.
  configId = id;
  showDialogCD = static_cast<float>(Params().GetShiLianChallengeDialogShowInterval());
  showDialogDuration = static_cast<float>(Params().GetShiLianChallengeDialogShowDuration());
  // Starts at the full interval, so the first line is spoken one interval after set-up and not at
  // once.
  dialogTimer = showDialogCD;
  spine = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
  if (spine && spine->animationState())
    SetAnimMix();
  else
    engine::Log::Warning("Trial boss at " + Where(this) + " has no skeleton");
  hp = maxHp = kTrialHp;
  ResetAnim();
}

void ShiLianBossAddin::ResetAnim() {
  PlayChuChangSound();
  EnemyAddin::ResetAnim();
}

void ShiLianBossAddin::SetAnimMix() {
  if (!spine || !spine->animationState()) return;
  engine::AnimationStateData& mix = spine->animationState()->Data();
  // Pairs not listed below switch without a blend. A mix holds for one direction only, which is
  // why shouji1 and daiji appear twice.
  mix.defaultMix = 0;
  mix.SetMix("shouji1", "daiji", 0.1f);
  mix.SetMix("daiji", "shouji1", 0.1f);
  mix.SetMix("shouji1", "zhongjie", 0.1f);
  mix.SetMix("zhongjie", "daiji", 0.1f);
}

void ShiLianBossAddin::SetSpeed(float speed) {
  if (spine) spine->timeScale = speed;
}

// ---- score of the hits

int64_t ShiLianBossAddin::GetRealDamage(float damage) const {
  const int cnt = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt();
  // Without a passed level the table is not asked and this bonus is 0.
  const float a = cnt > 0 ? HelperMgr::Get<ShiLianAllPassAddHelper>().GetHurtAddRatio(cnt, configId) : 0.0f;
  const ZhenWuDian& hall = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
  const float b = hall.GetShenQiEffectValueRatio(EShenQiEffectType::ZJShiLianHurtAddRatio);
  const float c = hall.GetShenQiEffectValueRatio(EShenQiEffectType::YuQiDamagePromote);
  // The three bonuses are summed before they multiply the damage; they do not compound. With a =
  // 0.5, b = 0.25 and c = 0.25, a hit of 100 scores 200.
  return SaturatingTruncate<int64_t>((a + 1 + (b + c)) * damage);
}

void ShiLianBossAddin::AddHurt(float damage, bool isCritical) {
  const int64_t n = GetRealDamage(damage);
  totalHurt = SaturatingAdd(totalHurt, n);
  ShowHit(n, isCritical, false);
}

void ShiLianBossAddin::Hurt(float damage, bool isCritical) {
  // The score is added before the dodge is drawn, so a dodge is only for show and costs the player
  // nothing.
  AddHurt(damage, isCritical);
  // The draws 97 to 100 dodge, 4 of 101, or about 4 %. A dodge already playing is left to finish
  // instead of being restarted by the next hit.
  if (engine::Random::Range(0, 101) < kDodgeFrom || curAnim == "shouji1") return;
  PlayShanBiSound();
  Play("shouji1", false, [](EnemyAddin& u) { static_cast<ShiLianBossAddin&>(u).Play("daiji", true); });
}

// ---- speech bubble

void ShiLianBossAddin::Update() {
  // A timer at or below zero means silence, not a line that is due. StopDialog and ExecuteDaZhao
  // rely on this to end the regular lines by setting it to 0.
  if (dialogTimer <= 0) return;
  dialogTimer -= engine::Time::deltaTime();
  if (dialogTimer > 0) return;
  ShowFightDialog();
  dialogTimer = showDialogCD;
}

void ShiLianBossAddin::ShowDialog(int group, float seconds) {
  const std::string text = HelperMgr::Get<ShiLianDialogHelper>().GetDialog(group);
  engine::GameObject* bubble = dialog.get();
  if (!bubble) {
    engine::Log::Debug("Trial boss at " + Where(this) + " has no speech bubble");
    return;
  }
  BattleHooks::SpeechShow(bubble, text, seconds);
}

void ShiLianBossAddin::ShowFightDialog() { ShowDialog(Bosses().GetFightDialog(configId), showDialogDuration); }

void ShiLianBossAddin::ShowDaZhaoDialog() {
  ShowDialog(Bosses().GetDaZhaoDialog(configId), static_cast<float>(Params().GetShiLianChallengeDaZhaoDialogShowDuration()));
}

void ShiLianBossAddin::ShowWindowDialog() {
  ShowDialog(Bosses().GetWindowDialog(configId), static_cast<float>(Params().GetShiLianWindowDialogShowDuration()));
}

void ShiLianBossAddin::StopDialog() {
  // Hiding the bubble alone would not be enough, as Update would open it again at the next
  // interval.
  dialogTimer = 0;
  if (engine::GameObject* bubble = dialog.get()) BattleHooks::SpeechHide(bubble);
}

// ---- sounds

void ShiLianBossAddin::PlaySound(const std::string& name) {
  if (name.empty()) return;
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) audio->PlaySound(name, 1);
}

void ShiLianBossAddin::PlayChuChangSound() { PlaySound(Bosses().GetChuChangSound(configId)); }
void ShiLianBossAddin::PlayShanBiSound() { PlaySound(Bosses().GetShanBiSound(configId)); }
void ShiLianBossAddin::PlayZhongJieSound() { PlaySound(Bosses().GetDaZhaoSound(configId)); }

// ---- finishing move

void ShiLianBossAddin::ExecuteDaZhao(std::function<void()> finish, engine::Transform* at) {
  // The regular lines stop first, so none of them can replace the finishing line while the move
  // plays.
  dialogTimer = 0;
  // The line is an extra: the call is wrapped so that a failure in it does not keep the move, and
  // with it the end of the trial, from happening.
  CallLoggingFailure("Trial boss finishing line", [&] { ShowDaZhaoDialog(); });
  PlayZhongJieSound();
  fontPos = engine::Ref<engine::Transform>(at);
  // Stored before the skeleton is checked, because the fallbacks below go straight to
  // OnDaZhaoFire, which needs it.
  daZhaoFinish_ = std::move(finish);
  if (!spine || !spine->animationState()) {
    // Without its clip the move still lands, or the trial would never end.
    engine::Log::Warning("Trial boss at " + Where(this) + " has no skeleton for its finishing move");
    OnDaZhaoFire();
    return;
  }
  // With the track emptied there is no earlier clip to blend from, so the move starts cleanly, and
  // a dodge that was playing does not reach its completion handler.
  spine->animationState()->ClearTrack(0);
  engine::TrackEntryPtr entry;
  try {
    entry = spine->animationState()->SetAnimation(0, "zhongjie", false);
  } catch (const std::exception& e) {
    engine::Log::Warning("Trial boss at " + Where(this) + " cannot play \"zhongjie\": " + e.what());
    // A clip that cannot be set would never send its "fire" event, so the hit is triggered
    // directly.
    OnDaZhaoFire();
    return;
  }
  curAnim = "zhongjie";
  engine::Ref<ShiLianBossAddin> self(this);
  entry->Event.Add([self](engine::TrackEntry&, const engine::SkeletonEvent& e) {
    if (ShiLianBossAddin* u = self.get(); u && e.name == "fire") u->OnDaZhaoFire();
  });
  entry->Complete.Add([self](engine::TrackEntry&) {
    ShiLianBossAddin* u = self.get();
    // The others hold the last pose of their move.
    if (u && u->configId == kWeakBoss) u->Play("daiji", true);
  });
}

void ShiLianBossAddin::EndTrial() {
  // The callback is taken out before it is called. A second call, even one made from inside the
  // callback, finds nothing and does nothing.
  if (auto done = std::exchange(daZhaoFinish_, nullptr)) done();
}

void ShiLianBossAddin::OnDaZhaoFire() {
  engine::GameObject* fx = dazhao.get();
  FightMgr* fight = FightMgr::Instance.get();
  engine::Transform* hero = fight ? fight->GetZhujuePos() : nullptr;
  if (!fx || !hero) {
    engine::Log::Warning("Trial boss at " + Where(this) + ": no finishing-move effect or hero position; the trial ends");
    EndTrial();
    return;
  }
  fx->SetActive(true);
  // With false the effect keeps its local values under the new parent instead of its place in the
  // world; zeroing the position then puts it exactly on the hero.
  fx->transform()->SetParent(hero, false);
  fx->transform()->SetLocalPosition({0, 0, 0});
  engine::SkeletonGraphic* sk = SkeletonOf(fx);
  if (!sk || !sk->animationState()) {
    engine::Log::Warning("Trial boss at " + Where(this) + ": its finishing-move effect has no skeleton; the trial ends");
    EndTrial();
    return;
  }
  engine::TrackEntryPtr entry;
  try {
    entry = sk->animationState()->SetAnimation(0, "animation", false);
  } catch (const std::exception& e) {
    engine::Log::Warning("Trial boss at " + Where(this) + ": finishing-move effect: " + e.what() + "; the trial ends");
    EndTrial();
    return;
  }
  engine::Ref<ShiLianBossAddin> self(this);
  // The effect outlives the boss under the hero's anchor; its events act only while the boss
  // is there, except the end of the trial, which must come in any case.
  auto finish = std::make_shared<std::function<void()>>(std::exchange(daZhaoFinish_, nullptr));
  entry->Event.Add([self, finish](engine::TrackEntry&, const engine::SkeletonEvent& e) {
    if (e.name == "fire") {
      PlatformMgr::Instance().Shake();
      if (FightMgr* f = FightMgr::Instance.get())
        if (FightBGMgr* bg = f->GetFightBG()) bg->ShakeBG();
    } else if (e.name == "jiesuan") {
      if (auto done = std::exchange(*finish, nullptr)) done();
    }
  });
}

// ---- caption

void ShiLianBossAddin::ShowJianLai() {
  engine::Transform* caption = transform()->Find("DaZhaoFontShow");
  if (!caption) return;
  // The place comes from the last ExecuteDaZhao, so that has to run first; without it the caption
  // appears where it already is.
  if (engine::Transform* at = fontPos.get()) caption->SetPosition(at->position());
  caption->gameObject()->SetActive(true);
  // The caption starts at double size and shrinks to normal in 0.8 s. InCubic begins slowly and
  // ends fast, so it seems to slam into place.
  caption->SetLocalScale({2, 2, 2});
  engine::tween::Scale(caption, 1.0f, 0.8f).SetEase(engine::Ease::InCubic);
  auto* group = caption->gameObject()->GetComponent<engine::CanvasGroup>();
  if (!group) return;
  // The caption may be destroyed while the timer runs, so the callback checks this reference
  // before it fades anything.
  engine::Ref<engine::CanvasGroup> g(group);
  if (CountTimeMgr* timers = CountTimeMgr::Instance.get())
    timers->AddTimer(1, [g] {
      if (engine::CanvasGroup* c = g.get()) engine::tween::Fade(c, 0, 0.5f);
    });
}

// ---- the spear boss

void ShiLian_QiangShenBossAddin::Init(int id, const std::string& path) {
  ShiLianBossAddin::Init(id, path);
  // Fixed from the rate of this moment: the dodges keep pace with a fast hero.
  const float r = PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).GetNormalAtkSpeed();
  // A rate of 14 gives a scale of 2. At 7 or below, animScale is left as it is.
  if (r > 7) animScale = r / 7;
}

void ShiLian_QiangShenBossAddin::SetAnimMix() {
  if (!spine || !spine->animationState()) return;
  engine::AnimationStateData& mix = spine->animationState()->Data();
  mix.defaultMix = 0;
  // The one pair that blends; the dodges of this boss start and end with a hard switch.
  mix.SetMix("chuchang", "daiji", 0.1f);
}

void ShiLian_QiangShenBossAddin::Hurt(float damage, bool isCritical) {
  AddHurt(damage, isCritical);
  // A run begins only on a lucky draw, but once begun, each further hit plays a dodge without
  // drawing until three have been played.
  if (!isStartShouji) {
    if (engine::Random::Range(0, 101) < kDodgeFrom) return;
    shouJiAnimCnt = 0;
    isStartShouji = true;
  }
  ExecuteShouJi();
}

void ShiLian_QiangShenBossAddin::ExecuteShouJi() {
  FightMgr* fight = FightMgr::Instance.get();
  const int clip = fight ? fight->CurAnimIndex() : 1;
  // Before the hero's first attack there is no clip number; the first dodge stands in.
  animIndex = clip >= 1 && clip <= 3 ? clip : 1;
  // The scale for dodging is set before the clip starts, and the completion handler sets the
  // normal one again before going idle.
  SetShouJiScale();
  PlayShanBiSound();
  Play("shouji" + std::to_string(animIndex), false, [](EnemyAddin& u) {
    auto& boss = static_cast<ShiLian_QiangShenBossAddin&>(u);
    boss.SetNormalScale();
    boss.Play("daiji", true);
  });
  // The counter is raised first: after the first and second dodge it is 1 and 2 and the run goes
  // on, at 3 the run closes and the next hit has to draw again.
  if (++shouJiAnimCnt >= 3) {
    isStartShouji = false;
    shouJiAnimCnt = 0;
  }
}

void ShiLian_QiangShenBossAddin::ExecuteDaZhao(std::function<void()> finish, engine::Transform* at) {
  // The move can cut off a dodge whose completion handler would have restored the normal scale, so
  // that is done here before the clip starts.
  SetNormalScale();
  ShiLianBossAddin::ExecuteDaZhao(std::move(finish), at);
}

// Only the effect and the speech bubble are registered as fields; the id, path, timers and hit
// points are filled in by Init.
REGISTER_COMPONENT(ShiLianBossAddin, EnemyAddin) {
  type.Field("dazhao", &ShiLianBossAddin::dazhao);
  type.Field("dialog", &ShiLianBossAddin::dialog);
}

REGISTER_COMPONENT(ShiLian_QiangShenBossAddin, ShiLianBossAddin) {}

REGISTER_COMPONENT(DaZhaoFontShow, engine::Component) {}
