/*
 * Drives the panel of the automatic attack from the YuQi data and the currency purse. Start
 * subscribes to the end of a burst and runs Init, which measures the bar once and calls Refresh.
 * The advert callbacks change the data first and then call Refresh as well, so it is the one place
 * that decides what is visible. While a burst runs, Refresh loads the remaining seconds and Update
 * counts them down for display only; the end itself is learnt from the YuQiBurstDone event.
 */
#include "panels/autoattack/UIYuQiPanel.h"

#include <string>

#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/YuQiHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/TimeTool.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "panels/common/PlainDecimal.h"

REGISTER_COMPONENT(UIYuQiPanel, engine::Component) {
  type.Field("txtLv", &UIYuQiPanel::txtLv);
  type.Field("txtAtkSpeed", &UIYuQiPanel::txtAtkSpeed);
  type.Field("txtProcess", &UIYuQiPanel::txtProcess);
  type.Field("txtTip", &UIYuQiPanel::txtTip);
  type.Field("txtTime", &UIYuQiPanel::txtTime);
  type.Field("expState", &UIYuQiPanel::expState);
  type.Field("maxFlag", &UIYuQiPanel::maxFlag);
  type.Field("burstBtn", &UIYuQiPanel::burstBtn);
  type.Field("shenqiDesc", &UIYuQiPanel::shenqiDesc);
  type.Field("unlockBtn", &UIYuQiPanel::unlockBtn);
  type.Field("process", &UIYuQiPanel::process);
  type.Method("Refresh", &UIYuQiPanel::Refresh);
  type.Method("OnUnlockAdsFinish", &UIYuQiPanel::OnUnlockAdsFinish);
  type.Method("OnBurstAdsFinish", &UIYuQiPanel::OnBurstAdsFinish);
  type.Method("Close", &UIYuQiPanel::Close);
}

namespace {
YuQi& AutoAttack() { return PlayerData::GetDataForId<YuQi>(DataEnum::YuQi); }

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}
void Show(const engine::Ref<engine::Text>& text, bool on) {
  if (text.IsLive()) text->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
}  // namespace

void UIYuQiPanel::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::YuQiBurstDone, this, &UIYuQiPanel::OnBurstDone);
  listening_ = true;
  Init();
}

void UIYuQiPanel::OnDestroy() {
  // listening_ is set only by Start, so a panel destroyed before Start has nothing to remove, and
  // a second call does nothing.
  if (!listening_) return;
  listening_ = false;
  EventManager::Instance().RemoveEventListener(CV_EventType::YuQiBurstDone, this, &UIYuQiPanel::OnBurstDone);
}

void UIYuQiPanel::Init() {
  if (process.IsLive()) {
    // The template's width is taken as the full bar. It has to be read before the first Refresh,
    // which overwrites sizeDelta; read later, a bar drawn at a quarter would become the new full
    // width.
    processMaxWidth = process->sizeDelta.x;
    processSize = process->sizeDelta;
  }
  Refresh();
}

void UIYuQiPanel::Refresh() {
  YuQi& yuqi = AutoAttack();
  // Experience waiting to be spent raises the level first, so the bar starts from the new one.
  yuqi.CheckUpgrade();
  const int32_t lv = yuqi.GetLevel();
  const bool unlocked = yuqi.IsUnlock();
  const bool bursting = yuqi.IsInBursting();

  std::string level = HelperMgr::GetLang1("lv_desc");
  GlobalFunc::FillBuilder(level, 0, std::to_string(lv));
  SetText(txtLv, level);
  SetText(txtAtkSpeed, PlainDecimal(yuqi.GetYuQiAtkSpeed()) + HelperMgr::GetLang1("cnt_each_s"));
  Show(shenqiDesc, PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian)
                       .ContainEffectTypeShenQi(EShenQiEffectType::YuQiAtkSpeedAdd));

  const YuQiHelper& levels = HelperMgr::Get<YuQiHelper>();
  const bool top = levels.CheckIsMaxLv(lv);
  Show(maxFlag, top);
  Show(expState, unlocked && !top);
  Show(unlockBtn, !unlocked);
  if (!top) {
    const int need = levels.GetNextNeedExp(lv);
    const mpz_class exp = PlayerData::GetCurrency().GetValue(CurrencyEnum::YuQiEXP);
    // Not clamped: the level-ups above have spent what they could.
    if (process.IsLive()) {
      // The bar is a share of the full width: 30 experience of 120 needed on a bar 400 wide gives
      // 100. Only x changes, since processSize keeps the template's height.
      processSize.x = static_cast<float>(exp.get_d() / static_cast<double>(need) * processMaxWidth);
      process->sizeDelta = processSize;
    }
    SetText(txtProcess, exp.get_str() + "/" + std::to_string(need));
  }
  Show(burstBtn, unlocked && !top && !bursting);

  const bool showTime = unlocked && bursting;
  Show(txtTime, showTime);
  if (showTime) {
    burstRelease = yuqi.GetBurstingReleaseTime();
    // A timer already running is left alone, so a Refresh in the middle of a second does not
    // stretch that second.
    if (burstTimer <= 0) burstTimer = 1;
    WriteTime();
  }

  Show(txtTip, !top);
  if (!top) SetText(txtTip, HelperMgr::GetLang1(!unlocked ? "yuqi_unlock_tip" : bursting ? "yuqi_bursting_tip" : "yuqi_atk_speed_tip"));
}

void UIYuQiPanel::Update() {
  // The countdown runs on unscaled time: a burst advert that holds the game still does not
  // hold the shown seconds.
  if (burstTimer <= 0) return;
  burstTimer -= engine::Time::unscaledDeltaTime();
  if (burstTimer > 0) return;
  // Each expired timer takes one second off: from 3 the text goes to 2, 1 and 0. At 0 the timer is
  // left at zero, which stops Update at its first test.
  --burstRelease;
  WriteTime();
  burstTimer = burstRelease > 0 ? 1.0f : 0.0f;
}

void UIYuQiPanel::WriteTime() { SetText(txtTime, TimeTool::TwoToTime(burstRelease)); }

void UIYuQiPanel::OnUnlockAdsFinish() {
  AutoAttack().Unlock();
  Refresh();
}

void UIYuQiPanel::OnBurstAdsFinish() {
  AutoAttack().StartBurst();
  Refresh();
}

void UIYuQiPanel::Close() { engine::GameObject::Destroy(gameObject()); }
