/*
 * Turns queued entries into cards of three kinds, one per timer gap. InserTip shows an entry
 * directly when idle, otherwise Update takes it from the queue once the timer that ShowTip started
 * has run out. Each card then lives on its own tweens, so several can be on screen together.
 */
#include "ui/UIMultiPiaoZiAddin.h"

#include "core/GlobalFunc.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UIMultiPiaoZiAddin, engine::Component) {
  type.Field("strTipPref", &UIMultiPiaoZiAddin::strTipPref);
  type.Field("fontIconTipPref", &UIMultiPiaoZiAddin::fontIconTipPref);
  type.Field("parent", &UIMultiPiaoZiAddin::parent);
}

void UIMultiPiaoZiAddin::InserTip(const MultiPiaoZiShowData& tipData) {
  if (!isRun) {
    ShowTip(tipData);
    return;
  }
  tipQue.push_back(tipData);
}

void UIMultiPiaoZiAddin::ShowTip(const MultiPiaoZiShowData& tipData) {
  isRun = true;
  // Set ahead of the early returns below, so an entry whose template is missing costs one gap and
  // does not block those behind it.
  timer = kGap;
  const bool icon = tipData.showType == EMultiPiaoZiShowType::FontIconCurrency;
  const std::shared_ptr<engine::TemplateAsset>& tmpl = icon ? fontIconTipPref : strTipPref;
  if (!tmpl) return;
  engine::GameObject* under = parent ? parent.get() : gameObject();
  engine::GameObject* card = engine::Instantiate(*tmpl, under);
  if (!card) return;
  // The icon kind gets no text here: its arg and count are left unread and the card appears as its
  // template has it.
  if (!icon) {
    std::string text = tipData.arg;
    if (tipData.showType == EMultiPiaoZiShowType::StrCurrency) {
      // The count goes in as a string at {0}: arg "Gold" with count "50" gives "Gold" followed by
      // a coloured "+50".
      std::string count = "<#FFE52C>+{0}</color>";
      GlobalFunc::FillBuilder(count, 0, tipData.count);
      text += count;
    }
    if (auto* t = card->GetComponentInChildren<engine::Text>(true)) t->SetText(text);
  }
  card->SetActive(true);
  engine::Ref<engine::GameObject> cardRef(card);
  if (engine::RectTransform* rt = card->rectTransform()) {
    const engine::Vec2 size = rt->sizeDelta;
    rt->sizeDelta = {0, 0};
    engine::tween::SizeDelta(rt, size, 0.2f);
  }
  // Shared by both endings below. The card may be destroyed before its tween ends, hence the test.
  auto gone = [cardRef] {
    if (cardRef.IsLive()) engine::GameObject::Destroy(cardRef.get());
  };
  if (auto* group = card->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    auto get = [group] { return group->alpha; };
    auto set = [group](float a) { group->alpha = a; };
    engine::tween::Fade(group, get, set, 1, 0.1f);
    engine::tween::Fade(group, get, set, 0, 0.5f).SetDelay(2.5f).OnComplete(gone);
  } else {
    // Without a CanvasGroup there is nothing to fade, so an empty tween holds the card for 3.0 s,
    // close to the 2.5 s delay plus 0.5 s fade above.
    engine::tween::To<float>(card, [] { return 0.0f; }, [](float) {}, 1, 3.0f).OnComplete(gone);
  }
}

void UIMultiPiaoZiAddin::Update() {
  if (timer <= 0) return;
  timer -= engine::Time::deltaTime();
  if (timer > 0) return;
  if (!tipQue.empty()) {
    MultiPiaoZiShowData next = std::move(tipQue.front());
    tipQue.pop_front();
    ShowTip(next);
  } else {
    isRun = false;
  }
}
