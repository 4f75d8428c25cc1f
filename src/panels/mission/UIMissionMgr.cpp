/*
 * Keeps one mission object in step with the saved mission chain and draws it on the main screen.
 * FillMission ends the old object, reads the chain's current id, builds the object for its type
 * and starts its listening, or shows the finished state when the chain is done. From then on
 * RefreshState redraws from the object's own answers, both on a level change and when a mission
 * asks for it. A claim goes through SwitchMission, which advances the chain and fills the bar
 * again. Panel and guide callbacks can arrive late, so they hold weak references and test them
 * before use.
 */
#include "panels/mission/UIMissionMgr.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/MissionHelper.h"
#include "config/MissionTypeHelper.h"
#include "config/SystemHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/anim/Animation.h"
#include "panels/mission/UIMissionPanel.h"
#include "ui/WeakGuidMgr.h"

REGISTER_COMPONENT(UIMissionMgr, engine::Component) {
  type.Field("txtDesc", &UIMissionMgr::txtDesc);
  type.Field("txtFinishDesc", &UIMissionMgr::txtFinishDesc);
  type.Field("allFinishFlag", &UIMissionMgr::allFinishFlag);
  type.Field("awardImg", &UIMissionMgr::awardImg);
  type.Field("awardCntOrName", &UIMissionMgr::awardCntOrName);
  type.Method("Init", &UIMissionMgr::Init);
  type.Method("FillMission", &UIMissionMgr::FillMission);
  type.Method("OnMissionClick", &UIMissionMgr::OnMissionClick);
  type.Method("OnGoMissionBtnClick", &UIMissionMgr::OnGoMissionBtnClick);
}

namespace {
Mission& MissionModule() { return PlayerData::GetDataForId<Mission>(DataEnum::Mission); }
MissionHelper& Missions() { return HelperMgr::Get<MissionHelper>(); }
}  // namespace

UIMissionMgr* UIMissionMgr::Instance() {
  // The static reference outlasts the scene, so a destroyed bar fails this test and the path is
  // searched again. A failed search also stores null, which leaves the next call free to look once
  // more.
  if (instance.IsLive()) return instance.get();
  engine::GameObject* obj = engine::GameObject::Find(kPath);
  UIMissionMgr* bar = obj ? obj->GetComponent<UIMissionMgr>() : nullptr;
  instance = engine::Ref<UIMissionMgr>(bar);
  return bar;
}

void UIMissionMgr::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::FlushLevel, this, &UIMissionMgr::OnLevelRefresh);
  listening_ = true;
  if (allFinishFlag.IsLive()) allFinishFlag->SetActive(false);
  FillMission();
}

void UIMissionMgr::OnDestroy() {
  // Removal is tied to the flag because the object can be destroyed before Start has registered
  // the listener.
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::FlushLevel, this, &UIMissionMgr::OnLevelRefresh);
  listening_ = false;
  ClearMission();
}

void UIMissionMgr::FillMission() {
  // The object shown so far is ended first: left listening, an old kill mission would write
  // its counter over the new mission's.
  ClearMission();
  if (MissionModule().CheckMissionDone()) {
    HideMission();
    return;
  }
  // The id has to be set before the type is analysed: AnalyseMissionType passes it to the new
  // object and RefreshState reads it for the reward.
  missionId = MissionModule().GetCurMissionId();
  AnalyseMissionType(static_cast<int>(Missions().GetMissionTypeById(missionId)));
  // An unknown type leaves no object, so nothing is started and the texts stay as they were.
  if (!curMisstion) return;
  // The bar shows a mission again (a cleared chain starts over).
  if (txtDesc) txtDesc->gameObject()->SetActive(true);
  if (allFinishFlag.IsLive()) allFinishFlag->SetActive(false);
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(true);
  curMisstion->StartMission();
  RefreshState();
}

void UIMissionMgr::ClearMission() {
  // Safe to repeat: SwitchMission clears first and FillMission clears again, and the second call
  // finds nothing to do.
  if (!curMisstion) return;
  curMisstion->EndMission();
  curMisstion.reset();
}

void UIMissionMgr::HideMission() {
  if (txtDesc) txtDesc->gameObject()->SetActive(false);
  if (allFinishFlag.IsLive()) allFinishFlag->SetActive(true);
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(false);
}

void UIMissionMgr::AnalyseMissionType(int missionType) {
  curMisstion = MakeMission(static_cast<EMissionType>(missionType), this, missionId);
  if (!curMisstion) {
    engine::Log::Errorf("Mission {}: type {} is no mission kind (1 to 8); the bar shows nothing", missionId,
                        missionType);
    return;
  }
  curMisstion->InitFinishState();
}

void UIMissionMgr::RefreshState() {
  if (!curMisstion) return;
  const bool met = curMisstion->CheckCondition();
  auto* pulse = awardImg ? awardImg->GetComponent<engine::Animation>() : nullptr;
  if (met) {
    // This runs on every redraw while the mission is met; the mission object itself limits the
    // toast to one.
    curMisstion->TryShowFinishTip();
    if (pulse) pulse->SetEnabled(true);
  } else {
    if (pulse) pulse->SetEnabled(false);
    // Disabling the animation can leave the icon at whatever size its last frame gave it, so the
    // scale is put back to one.
    if (awardImg) awardImg->transform()->SetLocalScale(engine::Vec3::One());
  }
  // With mission 7 on the bar, the first refresh stores 7 and loads the icon; later refreshes find
  // 7 equal to 7 and skip it.
  if (rewardShownFor_ != missionId) ShowReward();
  if (txtDesc) txtDesc->SetText(curMisstion->GetMissionDesc());
  // Full green once met, full red before, as a colour tag so the text carries its state.
  if (txtFinishDesc)
    txtFinishDesc->SetText(std::string(met ? "<#00FF00>" : "<#FF0000>") + curMisstion->GetMissionFinishCnt() + "</color>");
  // The bar registers for FlushLevel and not for this event, so announcing the redraw does not
  // bring its own listener back here.
  EventManager::Instance().EventTrigger(CV_EventType::MissionRefresh);
}

void UIMissionMgr::ShowReward() {
  rewardShownFor_ = missionId;
  const int item = Missions().GetRewardItem(missionId);
  const int feature = Missions().GetUnlockSystemId(missionId);
  // An item takes precedence: a mission that gives both an item and a feature shows just the item
  // here, while the mission panel lists both. A count of 1 is replaced by the item's name, and any
  // other count is shown as a formatted number.
  if (item > 0) {
    LoadAwardIcon(HelperMgr::Get<CurrencyHelper>().GetIconPath(item));
    const int cnt = Missions().GetRewardItemCnt(missionId);
    if (awardCntOrName)
      awardCntOrName->SetText(cnt == 1 ? HelperMgr::Get<CurrencyHelper>().GetName(item) : GlobalFunc::FormatNum(cnt));
  } else if (feature > 0) {
    LoadAwardIcon(HelperMgr::Get<SystemHelper>().GetIconPath(feature));
    if (awardCntOrName) awardCntOrName->SetText(HelperMgr::Get<SystemHelper>().GetName(feature));
  }
}

void UIMissionMgr::LoadAwardIcon(const std::string& texPath) {
  if (!awardImg) return;
  // The texture may arrive after the bar is gone, so the callback holds a weak reference and not
  // the raw image pointer.
  engine::Ref<engine::Image> img(awardImg);
  GlobalFunc::LoadTextureToImage(
      texPath, awardImg,
      [img] {
        if (!img.IsLive()) return;
        engine::RectTransform* rt = img->rectTransform();
        if (!rt) return;
        // Height 80, the picture's aspect kept.
        const engine::Vec2 size = rt->sizeDelta;
        // A size of 200 by 160 becomes 200 * 80 / 160 = 100 wide and 80 high. The test keeps a
        // zero height out of the division.
        if (size.y > 0) rt->sizeDelta = {size.x * 80.0f / size.y, 80.0f};
      },
      true);
}

void UIMissionMgr::SwitchMission() {
  ClearMission();
  // The chain must advance between the two calls: FillMission asks the module for the current id
  // and would otherwise build the claimed mission again.
  MissionModule().NextMission();
  FillMission();
}

bool UIMissionMgr::CheckCurMissionCondition() { return curMisstion && curMisstion->CheckCondition(); }

void UIMissionMgr::OnMissionClick() {
  if (!curMisstion) return;
  engine::Ref<UIMissionMgr> self(this);
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  panels->OpenPanel("UIMissionPanel", [self](engine::GameObject* panelObj) {
    // The panel may open after the bar has died or its mission has been cleared, so both are
    // tested again here.
    if (!self.IsLive() || !self->curMisstion || !panelObj) return;
    if (auto* panel = panelObj->GetComponent<UIMissionPanel>()) {
      // The bar goes in before Init, which asks it whether the mission is met; without it the
      // panel would offer the go button even for a met mission.
      panel->SetMgr(self.get());
      panel->Init(self->missionId, self->curMisstion->GetCurProgress(), self->curMisstion->GetTargetProgress());
    }
  });
}

void UIMissionMgr::OnGoMissionBtnClick() {
  if (!curMisstion) return;
  // True means the mission kind has handled the go request itself, so the general guide is not
  // started.
  if (curMisstion->CustomGoMission()) return;
  std::vector<int> list = HelperMgr::Get<MissionTypeHelper>().GetGuidIdList(missionId);
  // An empty list would start a guide with nothing to point at.
  if (list.empty()) return;
  WeakGuidMgr* guide = WeakGuidMgr::Instance();
  if (!guide) return;
  engine::Ref<UIMissionMgr> self(this);
  // The callbacks name the bar, not the mission, so a guide that outlives a switch reaches
  // whichever mission is current, or none.
  guide->SetGuid(
      list, 1, [self] { if (self.IsLive()) self->OnFoundGuidTarget(); },
      [self] { if (self.IsLive()) self->OnGuidClick(); }, [self] { if (self.IsLive()) self->OnStopGuid(); });
}

void UIMissionMgr::OnFoundGuidTarget() {
  if (curMisstion) curMisstion->OnFoundGuidTarget();
}
void UIMissionMgr::OnGuidClick() {
  if (curMisstion) curMisstion->OnGuidClick();
}
void UIMissionMgr::OnStopGuid() {
  if (curMisstion) curMisstion->OnStopGuid();
}

// A level change can settle a mission through its level bound without any event of its own kind,
// hence the redraw.
void UIMissionMgr::OnLevelRefresh(const std::string&, const std::string&, const std::string&) { RefreshState(); }
