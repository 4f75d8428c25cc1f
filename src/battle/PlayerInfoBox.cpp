/*
 * Fills an info box and shows or hides it through the alpha of its CanvasGroup; the object itself
 * is not deactivated, so its updates and its listener keep running. Show makes it opaque and loads
 * delayHideTimer, Update counts that down and starts the fade when it runs out. The texts about
 * the weapon are refreshed whenever the SwitchWuXue event arrives.
 */
#include "battle/PlayerInfoBox.h"

#include "config/HelperMgr.h"
#include "config/WuXueHelper.h"
#include "core/CountingTimeBox.h"
#include "core/CV_EventType.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PlayerInfoBox::Awake() {
  MonoSingle<PlayerInfoBox>::Awake();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup) canvasGroup->alpha = 0;
  if (txtFrame) {
    frameTrans = txtFrame->transform();
    // Only x is read and later used for all three axes, so the label is expected to be scaled
    // evenly.
    frameNormalScale = frameTrans->localScale().x;
  }
}

void PlayerInfoBox::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::SwitchWuXue, this, &PlayerInfoBox::OnSwtichWuXue);
  listening_ = true;
}

void PlayerInfoBox::OnDestroy() {
  // An object can be destroyed before its Start has run; the flag keeps it from removing a
  // listener it never added.
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::SwitchWuXue, this, &PlayerInfoBox::OnSwtichWuXue);
  listening_ = false;
}

void PlayerInfoBox::SetFrame(float frame) {
  if (txtFrame) txtFrame->SetText(CountingTimeBox::OneDecimal(frame) + HelperMgr::GetLang1("cnt_each_s"));
}

void PlayerInfoBox::RefreshPlayerInfo() {
  const int id = PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).GetSafeQiYongWeaponWuXue();
  WuXueHelper& arts = HelperMgr::Get<WuXueHelper>();
  const int kind = static_cast<int>(arts.GetWuXueType(id));
  if (imgWuXueType)
    GlobalFunc::LoadSpriteToImage("Atlas/ui_common.spriteatlas[weaponTypeIcon" + std::to_string(kind) + "].sprite",
                                  imgWuXueType, {}, false);
  if (txtWuXueName) txtWuXueName->SetText(arts.GetName(id));
  if (txtCritical)
    txtCritical->SetText(HelperMgr::GetLang1("critical") +
                         PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).GetEquipWeaponCriticalShowNumber() +
                         "%");
}

void PlayerInfoBox::Show() {
  // A fade still running would pull alpha back down to 0 after it is set to 1 here, so it is
  // killed first.
  if (tweener.IsActive()) tweener.Kill();
  tweener = {};
  if (canvasGroup && canvasGroup->alpha < 1) canvasGroup->alpha = 1;
  delayHideTimer = delayHideCD;
}

void PlayerInfoBox::ShowAlway() {
  Show();
  // Zero means no countdown, as Update then returns at once. It has to come after Show, which
  // loads the timer.
  delayHideTimer = 0;
}

void PlayerInfoBox::Hide() {
  if (canvasGroup && canvasGroup->alpha > 0) canvasGroup->alpha = 0;
}

void PlayerInfoBox::Update() {
  if (delayHideTimer <= 0) return;
  delayHideTimer -= engine::Time::unscaledDeltaTime();
  // The timer passes zero in a single frame and later frames return at the top, so each countdown
  // starts just one fade.
  if (delayHideTimer <= 0 && canvasGroup) tweener = engine::tween::Fade(canvasGroup, 0, 0.2f).SetUnscaled();
}

void PlayerInfoBox::ExecuteFrameTween() {
  if (!frameTrans) return;
  // The yoyo returns to the scale it started from. Without this reset, a call in the middle of a
  // pulse would leave the label enlarged. From 1 it goes to 1.2 and back in 0.2 s.
  frameTrans->SetLocalScale({frameNormalScale, frameNormalScale, frameNormalScale});
  engine::tween::Scale(frameTrans, frameNormalScale + 0.2f, 0.1f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(2, engine::LoopType::Yoyo);
}

void PlayerInfoBox::OnSwtichWuXue(const std::string&, const std::string&, const std::string&) { RefreshPlayerInfo(); }

REGISTER_COMPONENT(PlayerInfoBox, engine::Component) {
  type.Field("txtWuXueName", &PlayerInfoBox::txtWuXueName);
  type.Field("txtFrame", &PlayerInfoBox::txtFrame);
  type.Field("txtCritical", &PlayerInfoBox::txtCritical);
  type.Field("imgWuXueType", &PlayerInfoBox::imgWuXueType);
  type.Field("delayHideCD", &PlayerInfoBox::delayHideCD);
}
