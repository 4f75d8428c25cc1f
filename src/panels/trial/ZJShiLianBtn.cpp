/*
 * Refresh decides the whole look of the entry and, through `timer`, whether Update has work: a
 * positive value keeps the countdown running, zero stops it. Update calls Refresh again when the
 * count runs out, which is how the entry moves from waiting to the boss without outside help.
 * Enabling the object and the boss switch event lead to Refresh as well.
 */
#include "panels/trial/ZJShiLianBtn.h"

#include "config/HelperMgr.h"
#include "config/ShiLianBossHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/TimeTool.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/GameClock.h"

REGISTER_COMPONENT(ZJShiLianBtn, engine::Component) {
  type.Field("CtrlShow", &ZJShiLianBtn::CtrlShow);
  type.Field("txtName", &ZJShiLianBtn::txtName);
  type.Field("txtTime", &ZJShiLianBtn::txtTime);
  type.Field("imgHead", &ZJShiLianBtn::imgHead);
  type.Field("timeFlag", &ZJShiLianBtn::timeFlag);
  type.Field("BG", &ZJShiLianBtn::BG);
  type.Method("Refresh", &ZJShiLianBtn::Refresh);
}

void ZJShiLianBtn::Awake() {
  // Refresh overwrites the width with kBGWidth but reuses this height, so the size must be read
  // before the first Refresh.
  if (engine::RectTransform* bg = BG.get()) bgSize = bg->sizeDelta;
}

void ZJShiLianBtn::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::ZJShiLianSwitchChallengeBoss, this, &ZJShiLianBtn::OnSwitchBoss);
  listening_ = true;
}

void ZJShiLianBtn::OnDestroy() {
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::ZJShiLianSwitchChallengeBoss, this, &ZJShiLianBtn::OnSwitchBoss);
  listening_ = false;
}

void ZJShiLianBtn::Refresh() {
  engine::GameObject* show = CtrlShow.get();
  if (PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() <= 0) {
    if (show) show->SetActive(false);
    timer = 0;
    return;
  }
  if (show) show->SetActive(true);
  const ShiLianBossHelper& bosses = HelperMgr::Get<ShiLianBossHelper>();
  const int boss = PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian).bossIdToday;
  const int o = bosses.GetOpenWeek(boss);
  const int64_t now = game_clock::NowSeconds();
  const int w = game_clock::Weekday(now);
  if (txtName) txtName->gameObject()->SetActive(false);
  if (txtTime) txtTime->gameObject()->SetActive(false);
  const bool today = o == w;
  const float scale = today ? kBossScale : kWaitScale;
  if (today) {
    timer = 0;
    if (txtName) {
      txtName->gameObject()->SetActive(true);
      txtName->SetText(bosses.GetName(boss));
    }
    if (imgHead) {
      imgHead->gameObject()->SetActive(true);
      GlobalFunc::LoadTextureToImage(bosses.GetHeadIcon(boss), imgHead.get(), {}, true);
    }
  } else {
    if (txtTime) txtTime->gameObject()->SetActive(true);
    // For a day outside 0 to 6 the count is 0, so the next tick ends it and calls Refresh, which
    // repeats the lookup about once per `cd`.
    countTime = o >= 0 && o <= 6 ? game_clock::Distance(now, game_clock::StartOfWeekday(now, o)) : 0;
    timer = cd;
    // Forces FormatTime to write even if the new count equals the one last shown.
    shownTime_ = -1;
    FormatTime();
    if (imgHead) imgHead->gameObject()->SetActive(false);
  }
  if (show) show->transform()->SetLocalScale({scale, scale, 1});
  if (engine::RectTransform* bg = BG.get()) bg->sizeDelta = {kBGWidth, bgSize.y};
  if (timeFlag) timeFlag->SetActive(!today);
}

void ZJShiLianBtn::FormatTime() {
  if (countTime == shownTime_ || !txtTime) return;
  shownTime_ = countTime;
  txtTime->SetText(TimeTool::numToTimeWithTotalHour(countTime > 0 ? countTime : 0));
}

void ZJShiLianBtn::Update() {
  if (timer <= 0) return;
  timer -= engine::Time::deltaTime();
  // Runs before the decrement, so a lowered count appears on the following frame. When 1 drops to
  // 0, Refresh takes over in the same frame and the zero is not written from here.
  FormatTime();
  if (timer > 0) return;
  --countTime;
  if (countTime <= 0) {
    timer = 0;
    Refresh();
  } else {
    timer = cd;
  }
}
