/*
 * Shows one mission with its rewards and pays them out on a claim. The opener calls SetMgr and
 * then Init, which rebuilds the whole content from the mission id. A claim pays from the stored
 * id, moves the chain on through the bar, tells the listeners, and then runs Init on the same
 * panel for the next mission or closes it. The bar is held weakly, so a claim still completes when
 * it has gone.
 */
#include "panels/mission/UIMissionPanel.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/MissionHelper.h"
#include "config/SystemHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/mission/UIMissionMgr.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIMissionPanel, engine::Component) {
  type.Field("txtName", &UIMissionPanel::txtName);
  type.Field("rewardRoot", &UIMissionPanel::rewardRoot);
  type.Field("itemPref", &UIMissionPanel::itemPref);
  type.Field("systemPref", &UIMissionPanel::systemPref);
  type.Field("btnGet", &UIMissionPanel::btnGet);
  type.Field("btnGoMission", &UIMissionPanel::btnGoMission);
  type.Method("OnGoMissionClick", &UIMissionPanel::OnGoMissionClick);
  type.Method("OnGetRewardClick", &UIMissionPanel::OnGetRewardClick);
  type.Method("Close", &UIMissionPanel::Close);
}

// No field is exposed here; the bar reference is handed over in code through Init.
REGISTER_COMPONENT(MissionGuidClick, engine::Component) {}

namespace {
MissionHelper& Missions() { return HelperMgr::Get<MissionHelper>(); }
}  // namespace

void UIMissionPanel::SetMgr(UIMissionMgr* mgr_) { mgr = engine::Ref<UIMissionMgr>(mgr_); }

void UIMissionPanel::Init(int id, int64_t curProgress, int64_t tarProgress) {
  // Init runs again on the same panel after a claim, so the previous mission's reward cells are
  // removed before new ones are added.
  if (rewardRoot.IsLive()) GlobalFunc::ClearChilds(rewardRoot.get());
  curId = id;
  // Mission 12 described as "Train" at 3 of 10 reads "12. Train(3/10)".
  std::string name = "{0}. {1}({2}/{3})";
  GlobalFunc::FillBuilder(name, 0, std::to_string(id));
  GlobalFunc::FillBuilder(name, 1, Missions().GetDescById(id));
  GlobalFunc::FillBuilder(name, 2, std::to_string(curProgress));
  GlobalFunc::FillBuilder(name, 3, std::to_string(tarProgress));
  if (txtName) txtName->SetText(name);
  const int item = Missions().GetRewardItem(id);
  if (item > 0) CreateItem(item, Missions().GetRewardItemCnt(id));
  // The bar's live mission decides, not the two progress numbers, so a mission settled by level
  // can be claimed below its target. Without a live bar the result is false and the go button
  // shows.
  const bool met = mgr.IsLive() && mgr->CheckCurMissionCondition();
  if (btnGet.IsLive()) btnGet->SetActive(met);
  if (btnGoMission.IsLive()) btnGoMission->SetActive(!met);
  const int feature = Missions().GetUnlockSystemId(id);
  if (feature > 0) CreateSystemIcon(feature);
}

void UIMissionPanel::CreateItem(int id, int num) {
  if (!itemPref || !rewardRoot.IsLive()) return;
  engine::GameObject* cell = engine::Instantiate(*itemPref, rewardRoot.get());
  if (!cell) return;
  if (auto* ui = cell->GetComponent<UIItem>()) ui->Init(id, num);
  // The cell is activated last, once its content has been set.
  cell->SetActive(true);
}

void UIMissionPanel::CreateSystemIcon(int id) {
  if (!systemPref || !rewardRoot.IsLive()) return;
  engine::GameObject* cell = engine::Instantiate(*systemPref, rewardRoot.get());
  if (!cell) return;
  const SystemHelper& features = HelperMgr::Get<SystemHelper>();
  // The two children are found by name and each is optional: a template lacking one still shows
  // the other.
  if (engine::Transform* icon = cell->transform()->Find("imgIcon"))
    if (auto* img = icon->gameObject()->GetComponent<engine::Image>())
      GlobalFunc::LoadTextureToImage(features.GetIconPath(id), img, {}, true);
  if (engine::Transform* label = cell->transform()->Find("txtName"))
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->SetText(features.GetName(id));
  cell->SetActive(true);
}

void UIMissionPanel::OnGoMissionClick() {
  if (mgr.IsLive()) mgr->OnGoMissionBtnClick();
  // The player goes where the guide points: the panel would cover it.
  Close();
}

void UIMissionPanel::OnGetRewardClick() {
  // Rewards are looked up by curId, which stays on the claimed mission until Init runs at the end,
  // so the chain can move on in between without changing what is paid.
  const int item = Missions().GetRewardItem(curId);
  if (item > 0) {
    const int cnt = Missions().GetRewardItemCnt(curId);
    PlayerData::GetCurrency().AddValue(item, cnt, true);
    // The notice differs by kind: currencies go through the big-number version with their amount,
    // other items through the item version.
    if (HelperMgr::Get<CurrencyHelper>().GetItemType(item) != EBagItemType::Currency)
      GlobalFunc::ShowGetItemPz(item, 1);
    else
      GlobalFunc::ShowGetCurrencyPz(item, mpz_class(cnt), true);
  }
  const int feature = Missions().GetUnlockSystemId(curId);
  if (feature > 0) {
    const SystemHelper& features = HelperMgr::Get<SystemHelper>();
    // Features with an unlock window are opened by the feature-unlock pop-up.
    if (!features.IsShowWindows(feature))
      PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).OpenSystem(feature);
    std::string tip = HelperMgr::GetLang1("unlock_system_tip");
    GlobalFunc::FillBuilder(tip, 0, features.GetName(feature));
    GlobalFunc::MorePiaoZi(tip);
  }
  if (mgr.IsLive()) {
    // This destroys the claimed mission's object and builds the next one, so a mission pointer
    // taken before this call must not be used after it.
    mgr->SwitchMission();
  } else {
    // Without the bar the chain still moves on: the reward is paid.
    PlayerData::GetDataForId<Mission>(DataEnum::Mission).NextMission();
  }
  // Both events follow the switch so that listeners reading the chain see the new mission.
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  EventManager::Instance().EventTrigger(CV_EventType::MissionRefresh);
  MissionBase* next = mgr.IsLive() ? mgr->GetCurMission() : nullptr;
  // A null mission also closes the panel: the bar may be gone, or the next mission's type may have
  // no kind.
  if (PlayerData::GetDataForId<Mission>(DataEnum::Mission).CheckMissionDone() || !next) {
    Close();
    return;
  }
  Init(next->configId, next->GetCurProgress(), next->GetTargetProgress());
  if (engine::Transform* node = transform()->Find("animaNode")) {
    // The node starts at half size, grows to 1.2 in 0.2 seconds and settles at 1.0 in another 0.1,
    // a pop of 0.3 seconds that marks the change of mission.
    node->SetLocalScale(engine::Vec3{0.5f, 0.5f, 0.5f});
    engine::tween::NewSequence()
        .SetTarget(node)
        .Append(engine::tween::Scale(node, 1.2f, 0.2f))
        .Append(engine::tween::Scale(node, 1.0f, 0.1f));
  }
}

void UIMissionPanel::Close() { engine::GameObject::Destroy(gameObject()); }

void UIMissionPanel::OnDestroy() { PlatformMgr::Instance().ReleaseUIPanelFromName("UIMainMissionPanel"); }

void MissionGuidClick::Init(UIMissionMgr* mgr_) { mgr = engine::Ref<UIMissionMgr>(mgr_); }

void MissionGuidClick::OnPointerClick(engine::PointerEventData&) { engine::Log::Error("引导按钮被点击了"); }
