#include "panels/signin/UIQiriqiandaoPanel.h"

#include <exception>

#include "config/HelperMgr.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/TimeTool.h"
#include "core/UIOpenPanelMgr.h"
#include "core/DingyueEnum.h"
#include "data/PlayerData.h"
#include "data/Qitiandenglu.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/signin/UIQiriItem.h"

REGISTER_COMPONENT(UIQiriqiandaoPanel, engine::Component) {
  type.Field("itemList", &UIQiriqiandaoPanel::itemList);
  type.Field("normalBtn", &UIQiriqiandaoPanel::normalBtn);
  type.Field("yilingquBtn", &UIQiriqiandaoPanel::yilingquBtn);
  type.Field("loading", &UIQiriqiandaoPanel::loading);
  type.Field("DingyueBtn", &UIQiriqiandaoPanel::DingyueBtn);
  type.Method("GetAward", &UIQiriqiandaoPanel::GetAward);
  type.Method("DingyueBtnClick", &UIQiriqiandaoPanel::DingyueBtnClick);
  type.Method("DeleteMy", &UIQiriqiandaoPanel::DeleteMy);
}

namespace {
Qitiandenglu& Module() { return PlayerData::GetDataForId<Qitiandenglu>(DataEnum::Qitiandenglu); }
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}

// Whether the last claim was on the calendar date of `now`. A stored text that cannot be read
// counts as no claim (with a warning): the day rule alone decides, and the player is never
// locked out of the sign-in by a damaged date.
bool ClaimedOnDateOf(const DateTime& now) {
  const std::string& stored = Module().GetLastGetRewardDateTime();
  if (stored.empty()) return false;
  try {
    const DateTime last = TimeTool::TimeParse(stored);
    return last.Year() == now.Year() && last.Month() == now.Month() && last.Day() == now.Day();
  } catch (const std::exception& e) {
    engine::Log::Warningf("UIQiriqiandaoPanel: the last claim \"{}\" is no date-time ({}); counted as none", stored,
                          e.what());
    return false;
  }
}
}  // namespace

void UIQiriqiandaoPanel::ResetInit() {
  for (size_t i = 0; i < itemList.size(); ++i) {
    UIQiriItem* item = itemList[i].get();
    if (!item) continue;
    item->gameObject()->SetActive(true);
    item->SetDay(static_cast<int>(i) + 1);
  }
  ResetBtn();
  Show(DingyueBtn, PlatformMgr::Instance()._CurSDKBass->IsCanDingyueDenglu());
}

void UIQiriqiandaoPanel::ResetBtn() {
  Show(normalBtn, false);
  Show(yilingquBtn, false);
  if (Module().GetAwardCnt() <= 0) Show(yilingquBtn, true);
  else Show(normalBtn, true);
}

UIQiriItem* UIQiriqiandaoPanel::CurrentDayItem() const {
  const int day = Module().GetCurDay();
  if (day < 1 || static_cast<size_t>(day) > itemList.size()) return nullptr;
  return itemList[static_cast<size_t>(day) - 1].get();
}

void UIQiriqiandaoPanel::GetAward() {
  Show(loading, true);
  isCheckWebTime = false;
  // Every tap asks: a second tap before the answer is refused by the day rule when it comes.
  timeGuard_.Request([this] { OnServerTime(); }, this);
}

void UIQiriqiandaoPanel::OnServerTime() {
  Show(loading, false);
  isCheckWebTime = true;
  const DateTime now = PlatformMgr::NowTime();
  Qitiandenglu& module = Module();
  if (ClaimedOnDateOf(now)) {
    // The day counter moved on without a new date (a clock set forward and back): the reward
    // is withdrawn and the calendar set back.
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("zuobi_time_get_reward_tip"));
    module.ResetNormalRewardState();
    ResetInit();
    return;
  }
  if (!module.GetAward()) return;
  RunAward(1);
  if (UIQiriItem* item = CurrentDayItem()) item->ResetInit();
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  ResetBtn();
  module.SetLastGetRewardDateTime(now);
}

void UIQiriqiandaoPanel::RunAward(int) {
  if (UIQiriItem* item = CurrentDayItem()) item->GetAllAward(1);
  Module().SetLastDay();
}

void UIQiriqiandaoPanel::DingyueBtnClick() {
  PlatformMgr::Instance()._CurSDKBass->Dingyue(static_cast<int32_t>(DingyueEnum::Qiandao));
  // Over the sign-in, without a backdrop of its own: a blurred open would replace the sign-in,
  // and the player expects to be back on it when the short notice closes.
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) mgr->NoBlurOpenPanelCall(kSubscribedPanel, nullptr);
}

void UIQiriqiandaoPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
