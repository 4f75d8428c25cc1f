/*
 * Carries a confirmed rebirth through to its end: it pauses the fight, restarts the player data,
 * fades the mask and its two texts in, and loads the boot scene when the last fade completes. The
 * load hangs on that completion, so each branch that cannot build the last fade loads the scene
 * directly. Once the data is restarted, no path through the confirm handler leaves the player in
 * the old scene.
 */
#include "panels/rebirth/UIRestartTipPanel.h"

#include "battle/FightMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "engine/anim/UiTweens.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "panels/attribute/AttributeAccess.h"
#include "panels/attribute/UIAllTalentPanel.h"

REGISTER_COMPONENT(UIRestartTipPanel, engine::Component) {
  type.Field("ReadyMask", &UIRestartTipPanel::ReadyMask);
  type.Method("OnConfirmClick", &UIRestartTipPanel::OnConfirmClick);
  type.Method("OnTipClick", &UIRestartTipPanel::OnTipClick);
  type.Method("Close", &UIRestartTipPanel::Close);
}

namespace {
// Alpha 0 at once, then to 1 with in-out sine on scaled time; bound to the mask, so the fade
// stops if the panel goes.
engine::Tweener FadeIn(engine::GameObject* obj, engine::GameObject* owner, float seconds, float delay) {
  auto* group = obj ? obj->GetComponent<engine::CanvasGroup>() : nullptr;
  // The empty tweener tells the caller that nothing will fade and no completion will fire; the
  // confirm handler tests the last one for this.
  if (!group) return {};
  // Set before the delayed fade begins, or the second text would stand at its template alpha for
  // 1.6 s.
  group->SetAlpha(0);
  return engine::tween::Fade(group, 1, seconds).SetEase(engine::Ease::InOutSine).SetDelay(delay).SetTarget(owner);
}
}  // namespace

void UIRestartTipPanel::Start() {
  if (ReadyMask.IsLive()) ReadyMask->SetActive(false);
}

void UIRestartTipPanel::OnConfirmClick() {
  // The mask takes every later tap; a tap that still arrives (automation) does nothing.
  if (confirmed_) return;
  // Raised before the restart, so a repeated call cannot restart the player data twice.
  confirmed_ = true;
  if (FightMgr* fight = FightMgr::Instance.get()) fight->PauseGame();
  PlayerData::Instance().Restart();
  if (!ReadyMask.IsLive()) {
    engine::Log::Error("UIRestartTipPanel: the template has no ReadyMask; the boot scene loads at once");
    engine::SceneManager::LoadScene(kBootScene);
    return;
  }
  engine::GameObject* mask = ReadyMask.get();
  mask->SetActive(true);
  FadeIn(mask, mask, kMaskFade, 0);
  FadeIn(attribute_view::ChildAt(mask, "t1"), mask, kTextFade, kFirstTextDelay);
  // This fade ends last: it starts at 1.6 s and runs 0.8 s, so it is done at 2.4 s, after the mask
  // at 1.0 s and the first text at 1.6 s. A change to the delays that alters this order would let
  // the scene load cut another fade short.
  engine::Tweener last = FadeIn(attribute_view::ChildAt(mask, "t2"), mask, kTextFade, kSecondTextDelay);
  if (last) {
    last.OnComplete([] { engine::SceneManager::LoadScene(kBootScene); });
  } else {
    engine::Log::Error("UIRestartTipPanel: the mask has no faded \"t2\"; the boot scene loads at once");
    engine::SceneManager::LoadScene(kBootScene);
  }
}

void UIRestartTipPanel::OnTipClick() {
  // Without the backdrop: the confirmation stays behind the list.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
    panels->NoBlurOpenPanelCall(UIAllTalentPanel::kPanelName, [](engine::GameObject* panel) {
      if (auto* list = panel->GetComponent<UIAllTalentPanel>()) list->Init(false);
    });
}

void UIRestartTipPanel::Close() { engine::GameObject::Destroy(gameObject()); }
