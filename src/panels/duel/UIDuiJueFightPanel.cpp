/*
 * Runs one duel on screen, from a timed search for a made-up opponent through the fight to the
 * result panel. Update ends the search, and one chain of calls from ShowMatchInfo to ShowSpine
 * creates the opponent, spends the duel and sets up both fighters. They report back through
 * OnReady, after which DoMatchEndTween leads to StartFight. Time running out, a skip and a
 * surrender all end in RealStopFight. The state flags keep a stage from running twice, and delayed
 * callbacks hold a Ref to the panel because it may be gone by then.
 */
#include "panels/duel/UIDuiJueFightPanel.h"

#include <cmath>

#include "battle/DuiJueUnitAddin.h"
#include "battle/EnemyAddin.h"
#include "battle/EnemyCreator.h"
#include "battle/FightMgr.h"
#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "config/WeaponHelper.h"
#include "config/WuXueHelper.h"
#include "core/CountTimeMgr.h"
#include "core/GlobalFunc.h"
#include "core/MusicAndSoundManager.h"
#include "core/UIOpenPanelMgr.h"
#include "data/DuiJue.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "panels/duel/DuelRules.h"
#include "panels/duel/UIDuiJueFightResultPanel.h"
#include "ui/DelayDelete.h"

// Members are registered under string names, so renaming one in C++ does not change the name it is
// bound by.
REGISTER_COMPONENT(UIDuiJueFightPanel, engine::Component) {
  type.Field("Match", &UIDuiJueFightPanel::Match);
  type.Field("Fight", &UIDuiJueFightPanel::Fight);
  type.Field("Me", &UIDuiJueFightPanel::Me);
  type.Field("Enemy", &UIDuiJueFightPanel::Enemy);
  type.Field("DamageBar", &UIDuiJueFightPanel::DamageBar);
  type.Field("Light", &UIDuiJueFightPanel::Light);
  type.Field("txtMyDamage", &UIDuiJueFightPanel::txtMyDamage);
  type.Field("txtEnemyDamage", &UIDuiJueFightPanel::txtEnemyDamage);
  type.Field("maxBoxWidth", &UIDuiJueFightPanel::maxBoxWidth);
  type.Method("OnCancelMatchClick", &UIDuiJueFightPanel::OnCancelMatchClick);
  type.Method("OnJumpFightClick", &UIDuiJueFightPanel::OnJumpFightClick);
  type.Method("FightFail", &UIDuiJueFightPanel::FightFail);
}

namespace {
// While the automatic attack is locked the hero's normal rate is 0 and the fighter would never
// swing; it fights at the slowest rate an opponent can have instead.
constexpr float kHeroRateFloor = 3.6f;

template <typename T>
T& Module(DataEnum id) {
  return PlayerData::GetDataForId<T>(id);
}
const CanshuHelper& Params() { return HelperMgr::Get<CanshuHelper>(); }

// Fetches the language text of `key` and fills its slot 0 with `value`.
std::string Filled(const std::string& key, const std::string& value) {
  std::string text = HelperMgr::GetLang1(key);
  GlobalFunc::FillBuilder(text, 0, value);
  return text;
}

// True from the defeat that reaches the configured streak: with a limit of 3, the third in a row
// is enough. The opponent's power, critical chance and attack speed each ask it and then apply an
// offset of their own.
bool Consolation() {
  return Module<DuiJue>(DataEnum::DuiJue).GetContinueFailCnt() >= Params().GetDuiJueFailCntToBaoDi();
}

// The timer is not tied to the panel's life, so `fn` has to hold a Ref and test it, as the callers
// here do. Without a timer manager `fn` is dropped and only the log tells.
void AfterUnscaled(float seconds, std::function<void()> fn) {
  if (CountTimeMgr* timers = CountTimeMgr::Instance.get()) timers->AddTimer(seconds, std::move(fn));
  else engine::Log::Error("UIDuiJueFightPanel: no CountTimeMgr for a timer of " + std::to_string(seconds) + " s");
}

void Sound(const std::string& name) {
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) audio->PlaySound(name, 1);
}
void Music(const std::string& name) {
  if (MusicAndSoundManager* audio = MusicAndSoundManager::Instance()) audio->PlayMusic(name);
}

std::string HeroArtName() {
  return HelperMgr::Get<WuXueHelper>().GetColorName(Module<WuXue>(DataEnum::WuXue).GetSafeQiYongWeaponWuXue(), true);
}
}  // namespace

// Looks up a text by its path below `root`. A missing root, child or component is logged and gives
// null, so callers test the result before writing.
engine::Text* UIDuiJueFightPanel::TextAt(engine::GameObject* root, const std::string& path) const {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (!text) engine::Log::Error("UIDuiJueFightPanel: no text at " + (root ? root->name() : std::string("?")) + "/" + path);
  return text;
}

// Switches the object at `path` below `root`; a path that leads nowhere is logged and changes
// nothing.
void UIDuiJueFightPanel::SetActive(engine::GameObject* root, const std::string& path, bool on) const {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  if (t) t->gameObject()->SetActive(on);
  else engine::Log::Error("UIDuiJueFightPanel: nothing at " + (root ? root->name() : std::string("?")) + "/" + path);
}

void UIDuiJueFightPanel::Start() { Init(); }

// ---- search

void UIDuiJueFightPanel::Init() {
  engine::GameObject* match = Match.get();
  engine::GameObject* fight = Fight.get();
  // The skip button is remembered and hidden here; the timer set in StartFight brings it out.
  if (engine::Transform* skip = fight ? fight->transform()->Find("btnJumpFight") : nullptr) {
    JumpFightBtn = engine::Ref<engine::GameObject>(skip->gameObject());
    skip->gameObject()->SetActive(false);
  }
  if (match) match->SetActive(true);
  if (fight) fight->SetActive(false);
  // The match page opens on its searching view; GenerateOpponent later swaps Finding for Info.
  SetActive(match, "FightFlag", false);
  SetActive(match, "Enemy/Info", false);
  SetActive(match, "Enemy/Finding", true);
  findingTargetTimer = 0;
  FormatFindingTime();

  // The hero's own lines do not depend on the opponent, so they are filled before the search
  // begins.
  const int weapon = Module<Equipment>(DataEnum::Equipment).GetEquipWeaponEquipId();
  const std::string art = HeroArtName();
  if (engine::Text* t = TextAt(match, "Me/txtMyWuXue")) t->SetText(Filled("duijue_wuxue_desc", art));
  if (engine::Text* t = TextAt(match, "Me/txtMyWeapon"))
    t->SetText(Filled("duijue_weapon_desc", HelperMgr::Get<EquipmentHelper>().GetColorName(weapon, true)));
  if (engine::Text* t = TextAt(match, "Me/txtWinRatio"))
    t->SetText(Filled("duijue_win_ratio_desc", Module<DuiJue>(DataEnum::DuiJue).GetWinRatioShowNumber()));
  if (engine::Text* t = TextAt(fight, "Me/txtMyWuXue")) t->SetText(art);

  // The search lasts a whole 1, 2 or 3 seconds.
  findingCD = static_cast<float>(duel_rules::RangeIncl(1, 3));
  findingTargetTimer = 0;
  // Update counts the search and the cancel button acts only while this is set.
  searching_ = true;
}

// Rounds the elapsed time up, so 0 reads 0, 0.02 already reads 1 and 1.4 reads 2.
void UIDuiJueFightPanel::FormatFindingTime() {
  if (engine::Text* t = TextAt(Match.get(), "Enemy/Finding/txtFindingTime"))
    t->SetText(Filled("sec_desc", std::to_string(static_cast<int>(std::ceil(findingTargetTimer)))));
}

void UIDuiJueFightPanel::OnCancelMatchClick() {
  // Only the search can be cancelled, and the search stops at once: a search that ran out
  // while the panel fades would spend a duel the player turned down.
  if (!searching_) return;
  searching_ = false;
  // A DelayDelete component takes over the removal when the panel has one; otherwise the object is
  // destroyed directly.
  if (auto* closing = gameObject()->GetComponent<DelayDelete>()) closing->StartDelete();
  else engine::GameObject::Destroy(gameObject());
}

// Rolls a quality downward when the opponent has less power than the hero and upward otherwise. It
// reads enemyPower and heroPower_, so ComputeEmemyPower has to run first.
int UIDuiJueFightPanel::QualityRoll(int heroQuality) const {
  return duel_rules::RollQuality(heroQuality, static_cast<int64_t>(enemyPower) < heroPower_);
}

void UIDuiJueFightPanel::ComputeEmemyPower() {
  // Kept in a member so that the quality rolls compare against the same hero power the opponent
  // was derived from, even if the attribute changes in between.
  heroPower_ = GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power));
  const float k = Module<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiEffectValueRatio(EShenQiEffectType::YuQiDamagePromote);
  enemyPower = duel_rules::EnemyPower(heroPower_, k, Params().GetDuiJueRandHarmDownLimit(), Params().GetDuiJueRandHarmUpLimit(),
                                      Consolation(), Params().GetDuiJueBaoDiOffsetHarm());
}

// Rolls the chance the enemy fights with and the one shown for it. The artifact bonus goes into
// the shown value only; the used one is clamped to 0..1 without it.
void UIDuiJueFightPanel::ComputeEnemyCriticalRatio() {
  const Equipment& equip = Module<Equipment>(DataEnum::Equipment);
  const duel_rules::Shown v = duel_rules::EnemyCritical(
      equip.GetEquipWeaponCritical(), equip.GetEquipWeaponCriticalLv(), Params().GetDuiJueRandCriticalDownLimit(),
      Params().GetDuiJueRandCriticalUpLimit(), Consolation(), Params().GetDuiJueBaoDiOffsetCritical(),
      Module<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiAttributeAdd(EAttribute::CriticalRatio));
  enemyCriticalRatio = v.used;
  enemyShowCriticalRario = v.shown;
}

// Works like the critical roll, with the rate held between 3.6 and 13.44. A hero whose normal rate
// is 0 therefore still meets an opponent that swings at 3.6.
void UIDuiJueFightPanel::ComputeEnemyAtkSpeed() {
  const YuQi& qi = Module<YuQi>(DataEnum::YuQi);
  const duel_rules::Shown v = duel_rules::EnemyAtkSpeed(
      qi.GetNormalAtkSpeed(), qi.GetLevel(), Params().GetDuiJueRandAtkSpeedDownLimit(), Params().GetDuiJueRandAtkSpeedUpLimit(),
      Consolation(), Params().GetDuiJueBaoDiOffsetAtkSpeed(),
      Module<ZhenWuDian>(DataEnum::ZhenWuDian).GetShenQiEffectValueInt(EShenQiEffectType::YuQiAtkSpeedAdd));
  enemyFrame = v.used;
  enemyShowFrame = v.shown;
}

// Called when the search time is up. The cancel button goes first, because the same chain of calls
// spends the duel in ShowSpine.
void UIDuiJueFightPanel::ShowMatchInfo() {
  engine::GameObject* match = Match.get();
  SetActive(match, "btnCancel", false);
  SetActive(match, "Enemy/Finding", false);
  GenerateOpponent();
}

void UIDuiJueFightPanel::GenerateOpponent() {
  engine::GameObject* match = Match.get();
  // Power comes before the two quality rolls, which depend on whether it is below the hero's.
  ComputeEmemyPower();

  const auto& arts = HelperMgr::Get<WuXueHelper>();
  const int heroArt = Module<WuXue>(DataEnum::WuXue).GetSafeQiYongWeaponWuXue();
  // The art's quality is rolled from the hero's art: against quality 4 a weaker opponent draws
  // from quality 3 or 4.
  const int art = arts.RandWuXueWithQuality(static_cast<EQuality>(QualityRoll(static_cast<int>(arts.GetQuality(heroArt)))));
  enemyWuXueName = arts.GetColorName(art, true);
  if (engine::Text* t = TextAt(match, "Enemy/Info/txtEnemyWuXue")) t->SetText(Filled("duijue_wuxue_desc", enemyWuXueName));

  const auto& equips = HelperMgr::Get<EquipmentHelper>();
  const int heroWeapon = Module<Equipment>(DataEnum::Equipment).GetEquipWeaponEquipId();
  // The art's kind numbers are the weapon kinds' (sword 1, spear 2, blade 3): the weapon suits it.
  const auto kind = static_cast<EWeaponType>(static_cast<int>(arts.GetWuXueType(art)));
  // The weapon gets a roll of its own, based on the hero's weapon, so art and weapon can differ in
  // quality. The id is kept for ShowSpine, which arms the fighter with the same weapon the match
  // page names.
  enemyEquipId = HelperMgr::Get<WeaponHelper>().RandEquipIdWithWeaponType(
      kind, static_cast<EQuality>(QualityRoll(static_cast<int>(equips.GetQuality(heroWeapon)))));
  if (engine::Text* t = TextAt(match, "Enemy/Info/txtEnemyWeapon"))
    t->SetText(Filled("duijue_weapon_desc", equips.GetColorName(enemyEquipId, true)));

  // A hero ratio of 0.55 with a draw of -5 gives 50, shown as "50.0". The number is kept because
  // the result panel receives it too.
  enemyWinRatio = duel_rules::EnemyWinRatio(Module<DuiJue>(DataEnum::DuiJue).GetWinRatio(),
                                            Params().GetDuiJueRandWinRatioDownLimit(), Params().GetDuiJueRandWinRatioUpLimit());
  if (engine::Text* t = TextAt(match, "Enemy/Info/txtEnemyWinRatio"))
    t->SetText(Filled("duijue_win_ratio_desc", duel_rules::OneDecimal(enemyWinRatio)));

  SetActive(match, "Enemy/Finding", false);
  SetActive(match, "Enemy/Info", true);
  // The length of the fight in seconds; StartFight copies it into countTimer.
  countCD = static_cast<float>(Params().GetValueParse("duijue_time_everytime"));
  HandOverToFight();
}

// Plays the match page's entrance and sets up the fight page and the fighters in the same call, so
// the fighters can get ready while the entrance runs.
void UIDuiJueFightPanel::HandOverToFight() {
  engine::GameObject* match = Match.get();
  FillFightTime();
  if (match) {
    // Both sides slide in by 300 units from their own places.
    for (const char* side : {"Me", "Enemy"}) {
      engine::Transform* t = match->transform()->Find(side);
      if (!t) continue;
      const float x = t->localPosition().x;
      // The first letter tells the sides apart: "Me" starts at x - 300, "Enemy" at x + 300, and
      // each ends at the x read above.
      engine::tween::LocalMoveX(t, x, 1.0f).From(side[0] == 'M' ? x - 300 : x + 300).SetEase(engine::Ease::OutCubic);
    }
    if (engine::Transform* flag = match->transform()->Find("FightFlag")) {
      flag->gameObject()->SetActive(true);
      // Read before it is overwritten: the flag starts at scale 2 and settles at this one.
      const engine::Vec3 own = flag->localScale();
      flag->SetLocalScale({2, 2, 2});
      engine::tween::Scale(flag, own, 0.3f);
    }
  }
  // The match page stays for at least 2 s. If both fighters are ready by then it leaves at once;
  // otherwise the loading sign appears and a checkStartTimer above 0 sets Update polling.
  engine::Ref<UIDuiJueFightPanel> self(this);
  AfterUnscaled(2, [self] {
    UIDuiJueFightPanel* p = self.get();
    if (!p) return;
    if (p->IsReady()) {
      p->DoMatchEndTween();
      return;
    }
    p->SetActive(p->Match.get(), "Loading", true);
    p->checkStartTimer = p->checkStartCD;
  });

  if (engine::GameObject* fight = Fight.get()) {
    fight->SetActive(true);
    if (engine::Text* t = TextAt(fight, "Enemy/txtEnemyWuXue")) t->SetText(enemyWuXueName);
  }
  // Half the width is an even duel. The height is taken from the bar once, since RedrawBar
  // replaces only the width and reuses boxSize.y.
  if (engine::RectTransform* bar = DamageBar.get()) boxSize = {maxBoxWidth * 0.5f, bar->sizeDelta.y};
  RedrawBar(0, 0);

  ShowSpine();
  Music(GlobalFunc::Instance().BOSS_FIGHT_BGM);
}

void UIDuiJueFightPanel::FillFightTime() {
  if (!txtFightTime)
    if (engine::GameObject* fight = Fight.get())
      if (engine::Transform* t = fight->transform()->Find("txtFightTime"))
        txtFightTime = engine::Ref<engine::Text>(t->gameObject()->GetComponent<engine::Text>());
  // The last frame's step may pass 0; the countdown stops at 0.0.
  const float left = countTimer > 0 ? countTimer : 0.0f;
  if (engine::Text* t = txtFightTime.get()) t->SetText(Filled("dao_ji_shi_desc", duel_rules::OneDecimal(left)));
}

// Puts both fighters on the battlefield. It needs GenerateOpponent's power and weapon, and it
// returns before ExecuteDuiJue if the battle or a fighter is missing, so no duel is spent in that
// case.
void UIDuiJueFightPanel::ShowSpine() {
  FightMgr* fightMgr = FightMgr::Instance.get();
  DuiJueUnitAddin* me = Me.get();
  DuiJueUnitAddin* enemy = Enemy.get();
  if (!fightMgr || !me || !enemy) {
    engine::Log::Error("UIDuiJueFightPanel: no battle or no duel fighters to set up");
    return;
  }
  // Enemies of the ordinary battle are cleared before the duel starts.
  if (EnemyCreator* creator = fightMgr->GetEnemyCreator()) creator->ClearAllEnemy();
  // The entry page opens this panel only while a duel is left; the answer is not consulted.
  Module<DuiJue>(DataEnum::DuiJue).ExecuteDuiJue();
  unitsSetUp_ = true;
  fightMgr->StartDuiJueFight();

  // The battle's hooks reach this panel through the owner object. It is set before Init so that a
  // report raised during Init already has its owner.
  me->owner = engine::Ref<engine::GameObject>(gameObject());
  me->Init(true);
  me->SetEquipId(Module<Equipment>(DataEnum::Equipment).GetEquipWeaponEquipId());
  if (engine::Transform* at = fightMgr->GetZhujuePos()) {
    // From here the fighter is no longer a child of the panel and does not go away with it; the
    // result's close callback or OnDestroy has to destroy it.
    me->transform()->SetParent(at, false);
    me->transform()->SetLocalPosition({0, 0, 0});
  }

  enemy->owner = engine::Ref<engine::GameObject>(gameObject());
  enemy->Init(false);
  // Critical chance and speed are rolled only now, while power and weapon are the ones
  // GenerateOpponent fixed for the match page.
  ComputeEnemyCriticalRatio();
  enemy->SetCritical(enemyCriticalRatio, enemyShowCriticalRario);
  ComputeEnemyAtkSpeed();
  enemy->SetAtkSpeed(enemyFrame, enemyShowFrame);
  enemy->SetPower(enemyPower);
  enemy->SetEquipId(enemyEquipId);
  if (engine::Transform* at = fightMgr->GetEnemyPos()) {
    enemy->transform()->SetParent(at, false);
    enemy->transform()->SetLocalPosition({0, 0, 0});
  }
}

// ---- readiness and start

void UIDuiJueFightPanel::OnReady() {
  // Tested on each report, whichever fighter it comes from. The current time scale is applied
  // again after the rate has changed.
  if (DuiJueUnitAddin* me = Me.get(); me && me->frame <= 0) {
    me->SetAtkSpeed(kHeroRateFloor, kHeroRateFloor);
    me->ResetTimeScale(fightTimeScale);
  }
  ++readyUnitCnt;
  // ShowInfo reads values of both fighters, so it waits for the second report. The fight is not
  // started here: the 2 s timer or the polling in Update does that.
  if (readyUnitCnt > 1) ShowInfo();
}

void UIDuiJueFightPanel::ShowInfo() {
  engine::GameObject* fight = Fight.get();
  DuiJueUnitAddin* me = Me.get();
  DuiJueUnitAddin* enemy = Enemy.get();
  const std::string perSecond = HelperMgr::GetLang1("cnt_each_s");
  const std::string critical = HelperMgr::GetLang1("critical");
  if (engine::Text* t = TextAt(fight, "Me/txtMyWuXue")) t->SetText(HeroArtName());
  if (me) {
    if (engine::Text* t = TextAt(fight, "Me/txtFrame")) t->SetText(duel_rules::OneDecimal(me->showFrame) + perSecond);
  }
  if (engine::Text* t = TextAt(fight, "Me/txtCritical"))
    t->SetText(critical + Module<Equipment>(DataEnum::Equipment).GetEquipWeaponCriticalShowNumber() + "%");
  if (engine::Text* t = TextAt(fight, "Enemy/txtEnemyWuXue")) t->SetText(enemyWuXueName);
  if (enemy) {
    if (engine::Text* t = TextAt(fight, "Enemy/txtFrame")) t->SetText(duel_rules::OneDecimal(enemy->showFrame) + perSecond);
    // The enemy's chance is a fraction, so 0.125 is shown as "12.5%"; the hero's comes as finished
    // text.
    if (engine::Text* t = TextAt(fight, "Enemy/txtCritical"))
      t->SetText(critical + duel_rules::OneDecimal(enemy->showCriticalRario * 100) + "%");
  }
}

void UIDuiJueFightPanel::DoMatchEndTween() {
  SetActive(Match.get(), "Loading", false);
  // Both the 2 s timer and the polling in Update can lead here; leavingMatch_ lets the first call
  // through and turns later ones away.
  if (isStart || leavingMatch_ || stopping_) return;
  leavingMatch_ = true;
  engine::GameObject* match = Match.get();
  // Without a match page there is no animation to wait for.
  if (!match) {
    StartFight();
    return;
  }
  if (auto* group = match->GetComponent<engine::CanvasGroup>()) engine::tween::Fade(group, 0, 0.5f);
  engine::Ref<UIDuiJueFightPanel> self(this);
  // Fade and growth both take 0.5 s, and the end of the growth hides the page and starts the
  // fight.
  engine::tween::Scale(match->transform(), 5.0f, 0.5f).OnComplete([self] {
    UIDuiJueFightPanel* p = self.get();
    if (!p) return;
    if (engine::GameObject* m = p->Match.get()) m->SetActive(false);
    p->StartFight();
  });
}

void UIDuiJueFightPanel::StartFight() {
  DuiJueUnitAddin* me = Me.get();
  DuiJueUnitAddin* enemy = Enemy.get();
  // stopping_ turns away a start that arrives after the duel has already been ended, for instance
  // at the end of the page's animation.
  if (stopping_ || isStart || !me || !enemy) return;
  isStart = true;
  // Both targets are set before either fighter starts, so the first one to act already has an
  // opponent.
  me->SetTarget(enemy);
  enemy->SetTarget(me);
  me->StartFight();
  enemy->StartFight();
  // Together with isStart, a countTimer above 0 sets the countdown in Update going.
  countTimer = countCD;
  refreshTimer = refreshCD;
  // Players with no passed level get no skip button. For the others a 20 s fight offers it from
  // about 17 s left until 3 s left.
  if (Module<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() <= 0) return;
  engine::Ref<UIDuiJueFightPanel> self(this);
  AfterUnscaled(3, [self] {
    UIDuiJueFightPanel* p = self.get();
    // Only into a running fight with more than its last 3 s left.
    if (!p || !p->isStart || p->countTimer <= 3) return;
    if (engine::GameObject* skip = p->JumpFightBtn.get()) skip->SetActive(true);
  });
}

// ---- every frame

void UIDuiJueFightPanel::Update() {
  // The timers in this method run on scaled frame time, so a time scale of 0 holds them, while the
  // AfterUnscaled callbacks go on.
  const float dt = engine::Time::deltaTime();
  if (searching_ && findingTargetTimer < findingCD) {
    findingTargetTimer += dt;
    if (findingTargetTimer >= findingCD) {
      // Cut back to the drawn length so the last reading is right: 2.01 would round up to 3 after
      // a search of 2 s.
      findingTargetTimer = findingCD;
      // Cleared before the opponent is made, so the search cannot finish twice or be cancelled
      // once the duel is spent.
      searching_ = false;
      FormatFindingTime();
      ShowMatchInfo();
    } else {
      FormatFindingTime();
    }
  }
  if (isStart && countTimer > 0) {
    countTimer -= dt;
    FillFightTime();
    // The skip button goes away for the last 3 s, the same limit its timer checks before showing
    // it.
    if (countTimer <= 3)
      if (engine::GameObject* skip = JumpFightBtn.get(); skip && skip->activeSelf()) skip->SetActive(false);
    // StopFight clears isStart, so the countdown block does not run again.
    if (countTimer <= 0) StopFight(false);
  }
  if (refreshTimer > 0) {
    refreshTimer -= dt;
    if (refreshTimer <= 0) {
      RefreshUI();
      // Re-armed only during the fight. In the slow motion after time runs out, a refresh still
      // pending happens once and is the last.
      refreshTimer = isStart ? refreshCD : 0;
    }
  }
  if (checkStartTimer > 0) {
    checkStartTimer -= dt;
    if (checkStartTimer <= 0) {
      // Fewer than two reports means another wait of checkStartCD seconds before looking again.
      if (readyUnitCnt < 2) {
        checkStartTimer = checkStartCD;
      } else {
        checkStartTimer = 0;
        DoMatchEndTween();
      }
    }
  }
}

// ---- bar

void UIDuiJueFightPanel::RefreshUI() {
  // Called by the timer in Update, by the battle's refresh hook and once at the end. A missing
  // fighter counts as 0 damage.
  const DuiJueUnitAddin* me = Me.get();
  const DuiJueUnitAddin* enemy = Enemy.get();
  RedrawBar(me ? me->totalDamage : 0, enemy ? enemy->totalDamage : 0);
}

void UIDuiJueFightPanel::RedrawBar(int64_t me, int64_t enemy) {
  if (engine::RectTransform* bar = DamageBar.get()) {
    // With a maxBoxWidth of 600, 150 against 100 damage gives 0.75 x 600 = 450.
    const float width = duel_rules::BarShare(me, enemy) * maxBoxWidth;
    boxSize = {width, boxSize.y};
    bar->sizeDelta = boxSize;
    if (engine::RectTransform* light = Light.get()) {
      // The light's previous move is ended first, otherwise two tweens would pull it to different
      // places when refreshes come within 0.1 s.
      if (lightTween_.IsActive()) lightTween_.Kill(false);
      lightTween_ = engine::tween::AnchorPosX(light, bar->anchoredPosition.x + width, 0.1f).SetEase(engine::Ease::InOutSine);
    }
  }
  if (engine::Text* t = txtMyDamage.get()) t->SetText(std::to_string(me));
  if (engine::Text* t = txtEnemyDamage.get()) t->SetText(std::to_string(enemy));
}

// ---- the end

void UIDuiJueFightPanel::OnJumpFightClick() {
  // A skip acts only on a running fight: after a surrender or the end of time it would end
  // the duel a second time.
  if (!isStart || stopping_) return;
  isStart = false;
  stopping_ = true;
  DuiJueUnitAddin* me = Me.get();
  DuiJueUnitAddin* enemy = Enemy.get();
  // Both fighters are stopped before either is handed the remaining seconds. RealStopFight has to
  // come last: it sets countTimer to 0 and reads the damage totals for the result.
  for (DuiJueUnitAddin* u : {me, enemy})
    if (u) u->StopFight();
  for (DuiJueUnitAddin* u : {me, enemy})
    if (u) u->ExecuteJumpFightDamage(countTimer);
  RealStopFight(false);
}

void UIDuiJueFightPanel::FightFail() {
  // Checked here and again when the player confirms, because the fight can end while the question
  // is open.
  if (!IsSurrenderOpen()) return;
  engine::Ref<UIDuiJueFightPanel> self(this);
  GlobalFunc::ShowDialogPanel(HelperMgr::GetLang2("touxiang"), HelperMgr::GetLang2("cetuijiangzhijieshibai"), [self] {
    if (UIDuiJueFightPanel* p = self.get(); p && p->IsSurrenderOpen()) p->StopFight(true);
  });
}

// Ends a running duel. A surrender goes straight to RealStopFight as a defeat; running out of time
// first plays 2 s of slow motion.
void UIDuiJueFightPanel::StopFight(bool isForceFail) {
  if (stopping_) return;
  isStart = false;
  // Set before the delay, so that a skip, a second stop or a late StartFight does nothing during
  // the slow motion.
  stopping_ = true;
  if (isForceFail) {
    RealStopFight(true);
    return;
  }
  // Only the two fighters are slowed, to 8 percent. The totals are read after the delay, so a hit
  // landing during it still counts.
  fightTimeScale = 0.08f;
  for (DuiJueUnitAddin* u : {Me.get(), Enemy.get()})
    if (u) u->ResetTimeScale(fightTimeScale);
  engine::Ref<UIDuiJueFightPanel> self(this);
  AfterUnscaled(2, [self] {
    UIDuiJueFightPanel* p = self.get();
    if (!p) return;
    p->fightTimeScale = 1;
    for (DuiJueUnitAddin* u : {p->Me.get(), p->Enemy.get()})
      if (u) u->ResetTimeScale(1);
    p->RealStopFight(false);
  });
}

void UIDuiJueFightPanel::RealStopFight(bool isForceFail) {
  // The duel is recorded and the result opened once, whichever way the end is reached.
  if (ended_) return;
  ended_ = true;
  stopping_ = true;
  isStart = false;
  refreshTimer = 0;
  // Brings the bar and numbers up to date a last time, since refreshTimer has just been switched
  // off.
  RefreshUI();
  countTimer = 0;
  DuiJueUnitAddin* me = Me.get();
  DuiJueUnitAddin* enemy = Enemy.get();
  for (DuiJueUnitAddin* u : {me, enemy})
    if (u) u->StopFight();
  const int64_t myDamage = me ? me->totalDamage : 0;
  const int64_t enemyDamage = enemy ? enemy->totalDamage : 0;
  // A draw is a defeat.
  const bool isWin = !isForceFail && enemyDamage < myDamage;
  Sound(isWin ? GlobalFunc::Instance().FIGHT_WIN_SOUND : GlobalFunc::Instance().FIGHT_FAIL_SOUND);
  Music(GlobalFunc::Instance().NORMAL_BGM);
  // Recorded before the result panel is opened, so the outcome stands even if that panel does not
  // appear.
  Module<DuiJue>(DataEnum::DuiJue).FinishOnceDuiJue(isWin);

  // Copied to a local so that the [=] callback below holds the number instead of this panel's
  // pointer; the objects are held as Refs for the same reason.
  const float ratio = enemyWinRatio;
  engine::Ref<engine::GameObject> panel(gameObject());
  engine::Ref<engine::GameObject> meObj(me ? me->gameObject() : nullptr);
  engine::Ref<engine::GameObject> enemyObj(enemy ? enemy->gameObject() : nullptr);
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) {
    // Without the backdrop: a blurred open would replace this panel before the result closes.
    panels->NoBlurOpenPanelCall(kResultPanel, [=](engine::GameObject* opened) {
      auto* result = opened ? opened->GetComponent<UIDuiJueFightResultPanel>() : nullptr;
      if (!result) return;
      result->Init(isWin, myDamage, enemyDamage, ratio);
      // This panel and the fighters stay until the result is closed. The fighters are destroyed
      // separately because ShowSpine moved them out of the panel.
      result->SetCloseCall([meObj, enemyObj, panel] {
        engine::GameObject::Destroy(meObj);
        engine::GameObject::Destroy(enemyObj);
        engine::GameObject::Destroy(panel);
      });
    });
  } else {
    engine::Log::Error("UIDuiJueFightPanel: no panel manager to open the result");
  }
  // An unanswered surrender question goes with the fight.
  if (engine::GameObject* dialog = engine::GameObject::Find("Canvas/DailogPanel")) engine::GameObject::Destroy(dialog);
}

void UIDuiJueFightPanel::OnDestroy() {
  // The light tween would otherwise go on moving an object that is being destroyed.
  if (lightTween_.IsActive()) lightTween_.Kill(false);
  // Fighters left on the battlefield by a panel that went without its result would fight on.
  if (!ended_) {
    // Fighters still below the panel are destroyed with it, so only those ShowSpine moved out need
    // this. After a finished duel the result's close callback removes them.
    for (DuiJueUnitAddin* u : {Me.get(), Enemy.get()})
      if (u && u->transform()->parent() != transform()) engine::GameObject::Destroy(u->gameObject());
  }
}
