/*
 * Runs the life of a fight-view enemy: health, clip changes, hit display, death and time scale.
 * Init finds the skeleton and takes the health from the config id, then the entry clip leads into
 * the idle loop. Hurt is the central path: it lowers the health, shows the hit, and then either
 * picks a reaction clip or calls Dead and tells the EnemyCreator, which decides what follows.
 * Callbacks passed to Play drive the later clip changes, with curAnim and isContinueHurt as their
 * shared state. The subclasses supply the widgets that SetHpBar draws on.
 */
#include "battle/EnemyAddin.h"

#include <algorithm>
#include <charconv>

#include "battle/DamageNumberMgr.h"
#include "battle/EffectMgr.h"
#include "battle/EnemyCreator.h"
#include "battle/FightMgr.h"
#include "battle/HitEffectBox.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/WeaponHelper.h"
#include "core/CallbackGuard.h"
#include "core/CountTimeMgr.h"
#include "core/CountingTimeBox.h"
#include "core/CV_EventType.h"
#include "core/EntityPoolMgr.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/MusicAndSoundManager.h"
#include "core/SaturatingTruncate.h"
#include "data/Equipment.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
Equipment& Equip() { return PlayerData::GetDataForId<Equipment>(DataEnum::Equipment); }
LevelEnemyHelper& Enemies() { return HelperMgr::Get<LevelEnemyHelper>(); }

std::string Where(const engine::Component* c) { return c->gameObject() ? c->gameObject()->Path() : "?"; }
}  // namespace

// ---- EnemyAddin

void EnemyAddin::Awake() {
  if (engine::Transform* t = transform()) {
    // A position that is already set wins; the child of that name is only the fallback.
    if (!damagePos) damagePos = t->Find("damagePos");
    if (!effectPos) effectPos = t->Find("effectPos");
  }
}

void EnemyAddin::Start() {
  EventManager& bus = EventManager::Instance();
  bus.AddEventListener(CV_EventType::FightTimeScaleStart, this, &EnemyAddin::OnTimeScaleStart);
  bus.AddEventListener(CV_EventType::FightTimeScaleEnd, this, &EnemyAddin::OnTimeScaleEnd);
  listening_ = true;
}

void EnemyAddin::OnDestroy() {
  // The bus was given this unit's address, so a unit that has started must leave it before it
  // goes. One destroyed before Start has nothing to remove.
  if (!listening_) return;
  EventManager& bus = EventManager::Instance();
  bus.RemoveEventListener(CV_EventType::FightTimeScaleStart, this, &EnemyAddin::OnTimeScaleStart);
  bus.RemoveEventListener(CV_EventType::FightTimeScaleEnd, this, &EnemyAddin::OnTimeScaleEnd);
  listening_ = false;
}

bool EnemyAddin::Play(const std::string& name, bool loop, std::function<void(EnemyAddin&)> done) {
  if (!spine || !spine->animationState()) return false;
  engine::TrackEntryPtr entry;
  try {
    entry = spine->animationState()->SetAnimation(0, name, loop);
  } catch (const std::exception& e) {
    engine::Log::Warning("Enemy at " + Where(this) + " cannot play \"" + name + "\": " + e.what());
    return false;
  }
  // Set only once the clip has really started, because Hurt chooses its reaction from this name. A
  // failed call leaves the previous name in place.
  curAnim = name;
  if (done) {
    // The callback holds a Ref instead of the bare pointer, so a cycle that ends after the unit is
    // destroyed does nothing.
    engine::Ref<EnemyAddin> self(this);
    entry->Complete.Add([self, done](engine::TrackEntry&) {
      if (EnemyAddin* u = self.get()) done(*u);
    });
  }
  return true;
}

void EnemyAddin::Init(int id, const std::string& path) {
  createPath = path;
  configId = id;
  spine = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
  if (spine && spine->animationState()) {
    engine::AnimationStateData& mix = spine->animationState()->Data();
    // A mix of 0 makes these changes cut straight to the new clip, without blending the two poses.
    mix.SetMix("siwang", "chuchang", 0);
    mix.SetMix("shouji1", "shouji1", 0);
    mix.SetMix("shouji2", "shouji2", 0);
    mix.SetMix("shouji2", "shouji3-bujian", 0);
    mix.SetMix("shouji3-bujian", "daiji", 0);
    mix.SetMix("daiji", "shouji1", 0);
    mix.SetMix("daiji", "shouji2", 0);
  } else {
    engine::Log::Warning("Enemy at " + Where(this) + " has no skeleton");
  }
  hp = maxHp = Enemies().GetHp(configId);
  ResetAnim();
}

void EnemyAddin::ResetAnim() {
  // The health is checked again when the entry clip ends, since a unit killed during it must not
  // fall back to idling over its death clip.
  Play("chuchang", false, [](EnemyAddin& u) {
    if (u.hp > 0) u.Play("daiji", true);
  });
}

void EnemyAddin::ResetState() {
  hp = maxHp = Enemies().GetHp(configId);
  RefreshHp();
  // Notifications still queued from the old clip are dropped before the new one starts. Otherwise
  // a pending end of the death clip could park the unit that has just been revived.
  if (spine && spine->animationState()) spine->animationState()->ClearListenerNotifications();
  ResetAnim();
}

int64_t EnemyAddin::HitLoss(float damage) {
  float bonus = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)
                    .GetShenQiEffectValueRatio(EShenQiEffectType::YuQiDamagePromote);
  // With a damage of 150 and a bonus of 0.25 the product is 187.5, so the loss is 187.
  return SaturatingTruncate<int64_t>(damage * (1 + bonus));
}

void EnemyAddin::ShowHit(int64_t n, bool isCritical, bool redFlash) {
  if (!GlobalFunc::IsNoOpenPanel()) return;
  // Number, effect and sound are guarded one by one, so a failure in the first still leaves the
  // other two to run.
  CallLoggingFailure("Enemy hit number", [&] {
    engine::Vec3 at = damagePos ? damagePos->position() : transform()->position();
    if (isCritical) {
      if (DamageNumberMgr* numbers = DamageNumberMgr::Instance.get()) numbers->CreateCritical(n, at.x, at.y);
    } else {
      WXDigitsCanvasBatch::EmitWorld(-n, at, engine::Camera::main(),
                                     WXDigitsCanvasBatch::kWhite, 60, 1.2f,
                                     static_cast<float>(engine::Random::Range(120, 200)),
                                     static_cast<float>(engine::Random::Range(500, 600)),
                                     static_cast<float>(engine::Random::Range(1200, 1500)), 0.0f);
    }
  });
  CallLoggingFailure("Enemy hit effect", [&] { PlayHitEffect(redFlash); });
  CallLoggingFailure("Enemy hit sound", [&] { PlayHitSound(); });
}

void EnemyAddin::Hurt(float damage, bool isCritical) {
  // A dead unit ignores further hits, which keeps its death from being counted and reported twice.
  if (hp <= 0) return;
  // A loss below zero (a defence above 1) would heal without bound; it counts as none.
  const int64_t n = std::max<int64_t>(0, HitLoss(damage));
  hp -= n;
  CallLoggingFailure("Enemy health display", [&] { RefreshHp(); });
  ShowHit(n, isCritical);
  if (hp <= 0) {
    Dead();
    FightMgr* fight = FightMgr::Instance.get();
    EnemyCreator* creator = fight ? fight->GetEnemyCreator() : nullptr;
    if (!creator) return;
    // The table is asked whether it has the id before the type is read. An id it lacks counts as
    // an ordinary enemy.
    if (Enemies().ContainEnemy(configId) && Enemies().GetEnemyType(configId) == EEnemyType::Boss)
      creator->OnBossDead(this);
    else
      creator->OnSingleDead(this);
    return;
  }
  // Tells a running shouji2 loop that another hit has landed. It has to be set before the early
  // returns below, as those are the paths taken while the loop plays.
  isContinueHurt = true;
  // The recovery clip is left to finish; hits during it cost health but start no new reaction.
  if (curAnim == "shouji3-bujian") return;
  FightMgr* fight = FightMgr::Instance.get();
  const float rate = fight ? fight->curFingerFrame : 0;
  // Below a rate of 7, or without a fight, each hit restarts one short clip that returns to idle.
  // From 7 up, one looping clip covers the whole run of hits.
  if (rate < 7) {
    Play("shouji1", false, [](EnemyAddin& u) {
      if (u.hp > 0) u.Play("daiji", true);
    });
    return;
  }
  if (curAnim == "shouji2") return;
  isContinueHurt = false;
  // Runs at the end of every loop cycle. If a hit arrived during the cycle, the flag is cleared
  // and the loop goes on; if none did, the recovery clip plays and then idle. For example, with a
  // second hit in cycle one and none in cycle two, the loop ends after cycle two.
  Play("shouji2", true, [](EnemyAddin& u) {
    // Another clip or death may have taken over since the loop began, and its end must not then
    // start the recovery clip.
    if (u.hp <= 0 || u.curAnim != "shouji2") return;
    if (u.isContinueHurt) {
      u.isContinueHurt = false;
      return;
    }
    u.Play("shouji3-bujian", false, [](EnemyAddin& v) {
      if (v.hp > 0) v.Play("daiji", true);
    });
  });
}

void EnemyAddin::PlayHitEffect(bool IsShanHong) {
  if (!GlobalFunc::IsNoOpenPanel()) return;
  const std::string effectName = Equip().GetHitEffectName();
  engine::Transform* at = effectPos ? effectPos : transform();
  engine::GameObject* fx = nullptr;
  // A pooled effect is preferred; a new instance is made only when the pool gives none.
  if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get()) fx = pools->Get(effectName, at);
  if (!fx)
    if (EffectMgr* effects = EffectMgr::Instance.get()) fx = effects->AddEffect(effectName, at);
  if (fx) {
    if (auto* box = fx->GetComponent<HitEffectBox>()) box->Init(hitEffectNames[hitEffectIndex], effectName);
    // The index steps 0, 1, 2 and back to 0, and only when an effect was obtained, so successive
    // effects take the three names in turn.
    hitEffectIndex = (hitEffectIndex + 1) % static_cast<int>(hitEffectNames.size());
  }
  if (!IsShanHong || !spine || !spine->skeleton()) return;
  spine->skeleton()->SetColor(hurtRed);
  // The timer can fire after the skeleton is gone, so it holds a Ref and checks it before
  // restoring white.
  engine::Ref<engine::SkeletonGraphic> sk(spine);
  if (CountTimeMgr* timers = CountTimeMgr::Instance.get())
    timers->AddTimer(0.05f, [sk] {
      if (engine::SkeletonGraphic* s = sk.get(); s && s->skeleton()) s->skeleton()->SetColor(engine::Color::White());
    });
}

void EnemyAddin::PlayHitSound() {
  if (!GlobalFunc::IsNoOpenPanel()) return;
  const std::string sound = HelperMgr::Get<WeaponHelper>().GetHitSoundWithEquipId(Equip().GetEquipWeaponEquipId());
  if (sound.empty()) return;
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) audio->PlaySound(sound, 1);
}

void EnemyAddin::Dead() {
  hp = 0;
  // The closure carries its own object reference and pool name, so it reads nothing from the unit
  // when the clip ends. The pool name is the path EnemyCreator asks for, which lets a later enemy
  // of that path reuse this object.
  engine::Ref<engine::GameObject> self(gameObject());
  const std::string pool = createPath;
  auto park = [self, pool] {
    if (!self) return;
    if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get()) pools->Push(pool, self.get());
    else self->SetActive(false);
  };
  // Without a death clip the unit parks at once, so the fight goes on.
  if (!Play("siwang", false, [park](EnemyAddin&) { park(); })) park();
  // The mission count and the event go out at once, without waiting for the death clip to end.
  PlayerData::GetDataForId<Mission>(DataEnum::Mission).AddDefeatValue(configId);
  EventManager::Instance().EventTrigger(CV_EventType::EnemyDead, std::to_string(configId), "", "");
}

void EnemyAddin::SetReady() {
  if (FightMgr* fight = FightMgr::Instance.get())
    if (EnemyCreator* creator = fight->GetEnemyCreator()) creator->SetReady(this);
}

void EnemyAddin::OnTimeScale(const std::string& a) {
  int i = 0;
  auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), i);
  // The whole text must be a number equal to this unit's index: for index 3, "3" is accepted,
  // while "3a" and an empty text are ignored.
  if (ec != std::errc() || p != a.data() + a.size() || i != index) return;
  FightMgr* fight = FightMgr::Instance.get();
  if (spine) spine->timeScale = fight ? fight->fightTimeScale : 1;
}

// Start and end share one handler because the event only names the unit; the scale itself is read
// from FightMgr.
void EnemyAddin::OnTimeScaleStart(const std::string& a, const std::string&, const std::string&) { OnTimeScale(a); }
void EnemyAddin::OnTimeScaleEnd(const std::string& a, const std::string&, const std::string&) { OnTimeScale(a); }

void EnemyAddin::SetHpBar(engine::RectTransform* bar, engine::Text* text) {
  // The division is done in double and a maximum of 0 gives an empty bar. With 30 of 120 health
  // and a full width of 200, the ratio is 0.25 and the bar is 50 wide.
  const float ratio = maxHp != 0 ? static_cast<float>(static_cast<double>(hp) / static_cast<double>(maxHp)) : 0;
  if (bar) {
    const float width = hpWidthMax * ratio;
    bar->SetSizeWithCurrentAnchors(0, width > 0 ? width : 0);
    hpSize = {width, hpSize.y};
    // The bar's parent is hidden as soon as no health is left and shown again on the first refresh
    // with health.
    if (engine::Transform* parent = bar->parent()) parent->gameObject()->SetActive(hp > 0);
  }
  if (text) text->SetText(CountingTimeBox::OneDecimal(ratio * 100) + "%");
}

// ---- XiaoGuaiAddin

void XiaoGuaiAddin::Awake() {
  EnemyAddin::Awake();
  if (hpRect) {
    // The full width is measured here and not in Init, which also runs for units taken back from
    // the pool, whose bar may already have shrunk.
    hpWidthMax = hpRect->size().x;
    hpSize = hpRect->size();
  }
}

void XiaoGuaiAddin::Init(int id, const std::string& path) {
  // The base goes first: the name, bar and portrait below depend on the id and health it sets.
  EnemyAddin::Init(id, path);
  if (txtName) txtName->SetText(Enemies().GetName(configId));
  RefreshHp();
  if (HUD) {
    if (engine::RectTransform* r = HUD->rectTransform()) r->anchoredPosition = {35, 415};
    // Dead hides this display, so a reused unit has to switch it on again.
    HUD->SetActive(true);
  }
  if (imgHead) {
    const std::string head = Enemies().GetHeadPath(configId);
    // The portrait stays clear until its picture has arrived: an empty image draws white.
    if (!head.empty()) {
      engine::Ref<engine::Image> img(imgHead);
      GlobalFunc::LoadTextureToImage(head, imgHead, [img] {
        if (engine::Image* i = img.get()) i->color.a = 1;
      }, true);
    }
  }
}

void XiaoGuaiAddin::ResetState() {
  EnemyAddin::ResetState();
  if (HUD) HUD->SetActive(true);
}

void XiaoGuaiAddin::RefreshHp() { SetHpBar(hpRect, txtHp); }

void XiaoGuaiAddin::Dead() {
  EnemyAddin::Dead();
  if (HUD) HUD->SetActive(false);
  if (configId == 10010) PlayerData::FinishiXianzhi(XianZhiEnum::DefeatYeZhu, 1);
}

// ---- BossAddin

void BossAddin::SetUI(engine::RectTransform* rect, engine::Text* txt, engine::Text* name) {
  // Init must already have run, since the name is looked up by the config id. The widgets are held
  // as Refs because they can go before the boss does.
  hpRect = engine::Ref<engine::RectTransform>(rect);
  txtHp = engine::Ref<engine::Text>(txt);
  txtName = engine::Ref<engine::Text>(name);
  if (name) name->SetText(Enemies().GetName(configId));
  ResetHpRect();
}

void BossAddin::ResetHpRect() {
  if (engine::RectTransform* r = hpRect.get()) {
    // Whatever width the bar has now becomes full health, so it must be at full width when this is
    // called.
    hpWidthMax = r->size().x;
    hpSize = r->size();
  }
  RefreshHp();
}

void BossAddin::RefreshHp() { SetHpBar(hpRect.get(), txtHp.get()); }

REGISTER_COMPONENT(EnemyAddin, engine::Component) {
  type.Field("configId", &EnemyAddin::configId);
  type.Field("index", &EnemyAddin::index);
}

REGISTER_COMPONENT(XiaoGuaiAddin, EnemyAddin) {
  type.Field("hpRect", &XiaoGuaiAddin::hpRect);
  type.Field("txtHp", &XiaoGuaiAddin::txtHp);
  type.Field("txtName", &XiaoGuaiAddin::txtName);
  type.Field("HUD", &XiaoGuaiAddin::HUD);
  type.Field("imgHead", &XiaoGuaiAddin::imgHead);
}

// Nothing to register here: the boss receives its widgets through SetUI.
REGISTER_COMPONENT(BossAddin, EnemyAddin) {}
