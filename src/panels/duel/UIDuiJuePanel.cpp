/*
 * Shows how many duels are left and decides whether a click on start opens the fight at once,
 * after an advert or not at all. The click passes the power gate first, then the free and bonus
 * duels, then the advert duels. Both ways in end in the static StartDuiJueFight, which needs no
 * live page because the advert prompt may have replaced it. The counts are only read here; a duel
 * is spent once the fight panel has set up its fighters.
 */
#include "panels/duel/UIDuiJuePanel.h"

#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/DuiJue.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "panels/duel/UIDuiJueFightPanel.h"
#include "ui/CheckRedAddin.h"
#include "ui/DelayDelete.h"
#include "ui/MenuBtn.h"
#include "ui/UIAdsTipPanel.h"

REGISTER_COMPONENT(UIDuiJuePanel, engine::Component) {}

REGISTER_COMPONENT(UIDuiJue_InfoPanel, engine::Component) {
  type.Field("txtDuiJueCnt", &UIDuiJue_InfoPanel::txtDuiJueCnt);
  type.Field("txtMyWinRatioCnt", &UIDuiJue_InfoPanel::txtMyWinRatioCnt);
  type.Field("txtReleaseCnt", &UIDuiJue_InfoPanel::txtReleaseCnt);
  type.Field("txtReleaseCHCnt", &UIDuiJue_InfoPanel::txtReleaseCHCnt);
  type.Field("DoneFlag", &UIDuiJue_InfoPanel::DoneFlag);
  type.Method("OnStartFightClick", &UIDuiJue_InfoPanel::OnStartFightClick);
  type.Method("OnAdsFinish", &UIDuiJue_InfoPanel::OnAdsFinish);
}

REGISTER_COMPONENT(DuiJueBtn, engine::Component) {
  type.Method("Refresh", &DuiJueBtn::Refresh);
  type.Method("OnDuiJueClick", &DuiJueBtn::OnDuiJueClick);
}

namespace {
// Returns a reference to the record PlayerData holds, so each call sees the current counts.
DuiJue& Duel() { return PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue); }
bool DuelOpen() { return PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::DuiJue); }
void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void UIDuiJue_InfoPanel::Init() {
  DuiJue& duel = Duel();
  if (engine::Text* t = txtDuiJueCnt.get()) t->SetText(std::to_string(duel.GetTotalCnt()));
  if (engine::Text* t = txtMyWinRatioCnt.get()) t->SetText(duel.GetWinRatioShowNumber() + "%");
  const int free = duel.GetReleaseFreeDuiJueCnt();
  const int bonus = duel.GetReleaseCHAddCnt();
  const bool none = duel.IsNoAnyCnt();
  // With no duel left the two texts keep their old content, which does no harm because they are
  // hidden below.
  if (!none) {
    std::string left = HelperMgr::GetLang1("release_cnt_desc");
    // Free and bonus duels are shown as one sum: 2 free and 3 bonus read as 5. Advert duels are
    // not part of it.
    GlobalFunc::FillBuilder(left, 0, std::to_string(free + bonus));
    if (engine::Text* t = txtReleaseCnt.get()) t->SetText(left);
    // The bonus granted each day, not the bonus left.
    std::string granted = HelperMgr::GetLang2("exaddDuijuecishu");
    // Three duels for each passed level: a GetPassLvCnt of 4 shows 12, even after some of them are
    // used.
    GlobalFunc::FillBuilder(granted, 0,
                            std::to_string(PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() * 3));
    if (engine::Text* t = txtReleaseCHCnt.get()) t->SetText(granted);
  }
  engine::Transform* self = transform();
  // Each object is switched in both directions, so calling Init again also brings back what an
  // earlier call hid. DoneFlag is the opposite of the others.
  if (engine::Transform* t = self->Find("dayli")) t->gameObject()->SetActive(!none);
  if (engine::Text* t = txtReleaseCnt.get()) SetActive(t->gameObject(), !none);
  if (engine::Text* t = txtReleaseCHCnt.get()) SetActive(t->gameObject(), !none);
  if (engine::Transform* t = self->Find("btnStartFight")) t->gameObject()->SetActive(!none);
  SetActive(DoneFlag.get(), none);
}

// A refused click ends here with nothing opened: too little power shows a floating message, while
// no duels of any kind returns silently.
void UIDuiJue_InfoPanel::OnStartFightClick() {
  DuiJue& duel = Duel();
  // The power gate holds only while the feature is open.
  if (DuelOpen() && GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::Power)) <
                        HelperMgr::Get<CanshuHelper>().GetDuiJueAllowEnterPower()) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("duijue_enter_condition_desc"));
    return;
  }
  // Advert duels are offered only once this sum is used up, so nobody is asked to watch while a
  // free or bonus duel remains.
  if (duel.GetReleaseFreeDuiJueCnt() + duel.GetReleaseCHAddCnt() > 0) {
    StartDuiJueFight();
    return;
  }
  const int ads = duel.GetReleaseAdsDuiJueCnt();
  if (ads < 1) return;
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  std::string content = HelperMgr::GetLang1("duijue_ads_tip_desc");
  // The number put into the prompt is the advert duels left, which is at least 1 here.
  GlobalFunc::FillBuilder(content, 0, GlobalFunc::GetAdditiveColorText(std::to_string(ads)));
  const std::string button = HelperMgr::GetLang2("guankan");
  // The prompt replaces the duel panel; its finish action needs nothing of this page.
  panels->OpenPanel("UIAdsTipPanel", [content, button](engine::GameObject* prompt) {
    if (auto* tip = prompt ? prompt->GetComponent<UIAdsTipPanel>() : nullptr)
      tip->Init(content, "ads_duiJue", "", "", "", button, nullptr, [] { StartDuiJueFight(); });
  });
}

void UIDuiJue_InfoPanel::StartDuiJueFight() {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  // Checked before anything closes: without a manager the duel panel stays up instead of vanishing
  // with no fight in its place.
  if (!panels) {
    engine::Log::Error("UIDuiJue_InfoPanel: no panel manager to open the duel");
    return;
  }
  // Without the backdrop: the fight is watched on the battlefield behind it.
  panels->NoBlurOpenPanelCall(UIDuiJueFightPanel::kName, nullptr);
  // Looked up by scene path since a static method has no page to start from. Finding nothing is
  // normal after an advert.
  if (engine::GameObject* duelPanel = engine::GameObject::Find(UIDuiJuePanel::kPath)) {
    if (auto* closing = duelPanel->GetComponent<DelayDelete>()) closing->StartDelete();
    else engine::GameObject::Destroy(duelPanel);
  }
}

// Tied to the end of the page instead of to a click, so the dot is handled whichever way the page
// closes.
void UIDuiJue_InfoPanel::OnDestroy() {
  engine::Transform* dot = transform()->Find("btnStartFight/RedPoint");
  if (auto* red = dot ? dot->gameObject()->GetComponent<CheckRedAddin>() : nullptr) red->MakeRed();
}

// Runs at Start and when called by its registered name; if the feature opens while the button is
// on screen, the lock stays until the next call.
void DuiJueBtn::Refresh() {
  if (engine::Transform* tip = transform()->Find("lockTip")) tip->gameObject()->SetActive(!DuelOpen());
}

// The click is passed on to the MenuBtn on the same object, with no test of the lock here.
void DuiJueBtn::OnDuiJueClick() {
  if (auto* menu = gameObject()->GetComponent<MenuBtn>()) menu->EnterBtn();
  else engine::Log::Error("DuiJueBtn: no MenuBtn on " + gameObject()->name());
}
