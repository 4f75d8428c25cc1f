/*
 * Measures the progress of the current mission and tells the mission bar when it may have changed.
 * A factory picks the subclass for a mission type; the subclass supplies the progress, and the
 * base compares it with the target, formats it and announces completion. Events reach one base
 * handler, which passes them to an overridable refresh that ends in the owner's RefreshState.
 * Progress comes either from the live game data or from a counter kept in the Mission module,
 * depending on the mission's compute type.
 */
#include "panels/mission/MissionBase.h"

#include <charconv>

#include "config/HelperMgr.h"
#include "config/MissionHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/Equipment.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "data/WuXue.h"
#include "data/Xianzhi.h"
#include "engine/platform/Log.h"
#include "panels/mission/UIMissionMgr.h"
#include "ui/WeakGuidMgr.h"

namespace {
MissionHelper& Missions() { return HelperMgr::Get<MissionHelper>(); }
Mission& MissionModule() { return PlayerData::GetDataForId<Mission>(DataEnum::Mission); }
}  // namespace

MissionBase::MissionBase(UIMissionMgr* owner_, int id) : owner(owner_), configId(id) {}

// The bus holds this object's pointer, so no subscription may outlive it.
MissionBase::~MissionBase() { Unlisten(); }

// What the number means depends on the mission: an enemy id for a kill, a martial art for
// learning, an attribute for raising one.
int MissionBase::TypeArg() const { return Missions().GetTypeArg(configId); }
int MissionBase::NeedValue() const { return Missions().GetNeedValue(configId); }
int MissionBase::ComputeType() const { return static_cast<int>(Missions().GetComputeTypeById(configId)); }

// A mission bound to level 5 counts as done from level 6 on, not at level 5 itself. A bound level
// below 1 means there is no binding.
bool MissionBase::SettledByLevel() const {
  const int bindLv = Missions().GetBindLv(configId);
  return bindLv >= 1 && PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel() > bindLv;
}

bool MissionBase::CheckCondition() {
  // Checked first, so a mission the player has outgrown is done whatever its progress source says.
  if (SettledByLevel()) return true;
  return GetCurProgress() >= GetTargetProgress();
}

std::string MissionBase::GetMissionDesc() const { return Missions().GetDescById(configId); }

std::string MissionBase::GetMissionFinishCnt() {
  return "(" + std::to_string(GetCurProgress()) + "/" + std::to_string(GetTargetProgress()) + ")";
}

void MissionBase::TryShowFinishTip() {
  // The flag lets the message appear once per completion.
  if (isFinish) return;
  GlobalFunc::MorePiaoZi(GetMissionDesc() + GlobalFunc::GetAdditiveColorText("(" + HelperMgr::GetLang1("done") + ")"));
  isFinish = true;
}

void MissionBase::InitFinishState() {
  const bool c = CheckCondition();
  if (c) {
    CheckAllMissionFinish();
    TryShowFinishTip();
  }
  // Assigned after the tip, which needs the old value to know whether this completion is new. It
  // also drops back to false when the condition no longer holds.
  isFinish = c;
}

void MissionBase::CheckAllMissionFinish() {
  // Marking the chain finished here would hide the bar before the last reward is claimed, and
  // a restart in between would lose that reward; the claim's NextMission marks it instead.
}

void MissionBase::Listen(std::initializer_list<CV_EventType> events) {
  // Clears earlier subscriptions first, so calling Listen again replaces the set and does not
  // deliver events twice.
  Unlisten();
  for (CV_EventType e : events) {
    EventManager::Instance().AddEventListener(e, this, &MissionBase::OnEvent);
    listened_.push_back(e);
  }
}

void MissionBase::Unlisten() {
  if (listened_.empty()) return;
  // The bus may be gone already when the game ends.
  for (CV_EventType e : listened_) EventManager::Instance().RemoveEventListener(e, this, &MissionBase::OnEvent);
  // With the list empty, a further call returns before it touches the bus.
  listened_.clear();
}

// The bus is given this one method for all mission types, so adding and removing name the same
// handler, and the call below reaches the subclass's version.
void MissionBase::OnEvent(const std::string& a, const std::string& b, const std::string& c) { OnEventRefresh(a, b, c); }

void MissionBase::OnEventRefresh(const std::string&, const std::string&, const std::string&) {
  if (owner) owner->RefreshState();
}

// ---- kill an enemy

DefeatEnemy_Mission::DefeatEnemy_Mission(UIMissionMgr* owner_, int id)
    : MissionBase(owner_, id), curTargetValue(MissionModule().GetTarValue()) {}

int64_t DefeatEnemy_Mission::GetCurProgress() {
  // Reports the full target for an outgrown mission, so the counter reads for example (10/10) and
  // agrees with CheckCondition.
  if (SettledByLevel()) return GetTargetProgress();
  if (ComputeType() == static_cast<int>(EMissionComputeType::FromGameStart)) return MissionModule().GetDefeatValue(TypeArg());
  return MissionModule().GetTarValue();
}

void DefeatEnemy_Mission::OnEventRefresh(const std::string& a, const std::string& b, const std::string& c) {
  int enemyId = 0;
  const char* end = a.data() + a.size();
  auto [ptr, ec] = std::from_chars(a.data(), end, enemyId);
  // The entire string must parse; otherwise a malformed event could count as a kill of the wrong
  // enemy.
  if (a.empty() || ec != std::errc() || ptr != end) {
    engine::Log::Warningf("Mission {}: EnemyDead with \"{}\", which is no enemy id; ignored", configId, a);
    return;
  }
  if (enemyId != TypeArg()) return;
  // Kills since the mission began are counted here; for a count from the start of the game,
  // GetCurProgress reads the module's own total.
  if (ComputeType() == static_cast<int>(EMissionComputeType::FromMissionStart)) {
    ++curTargetValue;
    // Stored at once, because the constructor takes its starting value from there: a mission
    // object made after the fifth kill continues at 5.
    MissionModule().SetTarValue(curTargetValue);
  }
  // Runs after the counter is stored, so the bar reads the new value.
  MissionBase::OnEventRefresh(a, b, c);
}

// ---- learn a martial art

int64_t LearnWuXue_Mission::GetCurProgress() {
  if (SettledByLevel()) return GetTargetProgress();
  // Knowing the art is a yes or no, expressed as 1 or 0 to fit the common comparison with the
  // target.
  return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).Contains(TypeArg()) ? 1 : 0;
}

// ---- upgrade a martial art

UpgradeWuXue_Mission::UpgradeWuXue_Mission(UIMissionMgr* owner_, int id)
    : MissionBase(owner_, id), curTargetValue(MissionModule().GetTarValue()) {
  guidList.reserve(3);
  guidList.push_back(2);
}

int64_t UpgradeWuXue_Mission::GetCurProgress() {
  if (SettledByLevel()) return GetTargetProgress();
  if (ComputeType() == static_cast<int>(EMissionComputeType::FromMissionStart)) return curTargetValue;
  auto art = PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).GetWuXue(TypeArg());
  // An art that has not been learned counts as level 0.
  return art ? art->lv : 0;
}

bool UpgradeWuXue_Mission::CustomGoMission() {
  // The guide may outlive this object: its callbacks reach the bar's current mission, if any.
  engine::Ref<UIMissionMgr> bar(owner);
  if (WeakGuidMgr* guide = WeakGuidMgr::Instance())
    guide->SetGuid(
        guidList, 1, [bar] { if (bar.IsLive()) bar->OnFoundGuidTarget(); },
        [bar] { if (bar.IsLive()) bar->OnGuidClick(); }, [bar] { if (bar.IsLive()) bar->OnStopGuid(); });
  return true;
}

// ---- upgrade the shop

UpgradeShop_Mission::UpgradeShop_Mission(UIMissionMgr* owner_, int id)
    : MissionBase(owner_, id), curTargetValue(MissionModule().GetTarValue()) {}

int64_t UpgradeShop_Mission::GetCurProgress() {
  if (SettledByLevel()) return GetTargetProgress();
  if (ComputeType() == static_cast<int>(EMissionComputeType::FromMissionStart)) return curTargetValue;
  return PlayerData::GetDataForId<Shop>(DataEnum::Shop).GetShopLv();
}

// ---- upgrade the bag

UpgradeBag_Mission::UpgradeBag_Mission(UIMissionMgr* owner_, int id)
    : MissionBase(owner_, id), curTargetValue(MissionModule().GetTarValue()) {}

int64_t UpgradeBag_Mission::GetCurProgress() {
  if (SettledByLevel()) return GetTargetProgress();
  if (ComputeType() == static_cast<int>(EMissionComputeType::FromMissionStart)) return curTargetValue;
  return PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi).GetXianzhiValue(XianZhiEnum::UpgradeBagCnt);
}

// ---- raise an attribute

int64_t PromoteAttribute_Mission::GetCurProgress() {
  if (SettledByLevel()) return GetTargetProgress();
  // The attribute's current value is the progress, so points gained before the mission began count
  // too.
  return GlobalFunc::GetAttributeValue(TypeArg());
}

// ---- market stalls

int64_t UpgradeFangShi_Mission::GetCurProgress() {
  if (SettledByLevel()) return GetTargetProgress();
  if (ComputeType() != static_cast<int>(EMissionComputeType::FromGameStart)) return 0;
  return PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi).GetXianzhiValue(static_cast<XianZhiEnum>(TypeArg()));
}

// ---- wear a piece of equipment

WearEquipment_Mission::WearEquipment_Mission(UIMissionMgr* owner_, int id)
    : MissionBase(owner_, id), curTarValue(MissionModule().GetTarValue()) {}

int64_t WearEquipment_Mission::GetCurProgress() {
  if (SettledByLevel()) return GetTargetProgress();
  // Looks before answering, so a piece already worn when the mission starts counts without waiting
  // for an event.
  CheckEquip();
  return curTarValue;
}

void WearEquipment_Mission::CheckEquip() {
  // Once reached, the result stays: taking the piece off later does not undo it. It is also stored
  // in the module, so a new mission object starts with it.
  if (curTarValue > 0) return;
  const Equipment& equip = PlayerData::GetDataForId<Equipment>(DataEnum::Equipment);
  const int t = TypeArg();
  if (t == equip.GetEquipWeaponEquipId() || t == equip.GetEquipHuJiaEquipId()) {
    curTarValue = 1;
    MissionModule().SetTarValue(1);
  }
}

void WearEquipment_Mission::OnEventRefresh(const std::string& a, const std::string& b, const std::string& c) {
  // Must precede the base call, which makes the bar read the progress.
  CheckEquip();
  MissionBase::OnEventRefresh(a, b, c);
}

std::unique_ptr<MissionBase> MakeMission(EMissionType type, UIMissionMgr* owner, int id) {
  switch (type) {
    case EMissionType::DefeatEnemy: return std::make_unique<DefeatEnemy_Mission>(owner, id);
    case EMissionType::LearnWuXue: return std::make_unique<LearnWuXue_Mission>(owner, id);
    case EMissionType::UpgradeWuXue: return std::make_unique<UpgradeWuXue_Mission>(owner, id);
    case EMissionType::UpgradeShop: return std::make_unique<UpgradeShop_Mission>(owner, id);
    case EMissionType::UpgradeBag: return std::make_unique<UpgradeBag_Mission>(owner, id);
    case EMissionType::PromoteAttribute: return std::make_unique<PromoteAttribute_Mission>(owner, id);
    case EMissionType::UpgradeFangShi: return std::make_unique<UpgradeFangShi_Mission>(owner, id);
    case EMissionType::WearEquipment: return std::make_unique<WearEquipment_Mission>(owner, id);
    // A type without a case yields null, so the caller has to check the result. A new mission
    // class needs its own case above.
    default: return nullptr;
  }
}
