/*
 * Shows texts as cards spaced by a short timer. InserTip shows a text at once when idle and queues
 * it otherwise; ShowTip restarts the timer, and Update, when it runs out, shows the front of the
 * queue or goes idle. A card's last tween hands it to Park for reuse.
 */
#include "ui/UIMorePiaoZiAddin.h"

#include "core/EntityPoolMgr.h"
#include "core/GlobalFunc.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UIMorePiaoZiAddin, engine::Component) {
  type.Field("strTipPref", &UIMorePiaoZiAddin::strTipPref);
  type.Field("parent", &UIMorePiaoZiAddin::parent);
}

void UIMorePiaoZiAddin::InserTip(const std::string& tip) {
  if (!isRun) {
    ShowTip(tip);
    return;
  }
  tipQue.push_back(tip);
}

namespace {
void Park(engine::GameObject* card) {
  if (EntityPoolMgr* pool = EntityPoolMgr::Instance.get())
    pool->Push(UIMorePiaoZiAddin::kPoolName, card);
  else
    engine::GameObject::Destroy(card);
}
}  // namespace

void UIMorePiaoZiAddin::ShowTip(const std::string& tip) {
  isRun = true;
  // Started before the card is made, so a missing template still lets Update work through the
  // queue and clear isRun.
  timer = kGap;
  engine::GameObject* under = parent ? parent.get() : gameObject();
  engine::GameObject* card = nullptr;
  if (EntityPoolMgr* pool = EntityPoolMgr::Instance.get()) card = pool->Get(kPoolName, under->transform());
  if (!card) {
    if (!strTipPref) return;
    card = engine::Instantiate(*strTipPref, under);
    if (!card) return;
  }
  // The text after the image marker is not shown; the marker itself switches the icon on.
  const std::string& tag = GlobalFunc::CorvaneShowImgTag;
  // With the marker at position 4, the first four characters are kept; without one, at is npos and
  // substr returns the whole text.
  const size_t at = tip.find(tag);
  if (auto* text = card->GetComponentInChildren<engine::Text>(true)) text->SetText(tip.substr(0, at));
  // Set both ways, because a pooled card may still have the icon state of its last text.
  if (engine::GameObject* img = card->FindChild("img")) img->SetActive(at != std::string::npos);

  card->SetActive(true);
  engine::Ref<engine::GameObject> cardRef(card);
  if (engine::RectTransform* rt = card->rectTransform()) {
    // The full size is read before it is zeroed, as the growth tween needs it for its target.
    const engine::Vec2 size = rt->sizeDelta;
    rt->sizeDelta = {0, 0};
    engine::tween::SizeDelta(rt, size, 0.2f).SetEase(engine::Ease::OutSine);
  }
  if (auto* group = card->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    auto get = [group] { return group->alpha; };
    auto set = [group](float a) { group->alpha = a; };
    engine::tween::Fade(group, get, set, 1, 0.1f).SetEase(engine::Ease::OutSine);
    engine::tween::Fade(group, get, set, 0, 0.5f).SetDelay(1.3f).OnComplete([cardRef] {
      if (cardRef.IsLive()) Park(cardRef.get());
    });
  } else {
    // This tween changes nothing and just keeps time: 1.8 s, the same as the 1.3 s delay plus 0.5
    // s fade of a card with a CanvasGroup.
    engine::tween::To<float>(card, [] { return 0.0f; }, [](float) {}, 1, 1.8f).OnComplete([cardRef] {
      if (cardRef.IsLive()) Park(cardRef.get());
    });
  }
}

void UIMorePiaoZiAddin::Update() {
  if (timer > 0) {
    timer -= engine::Time::deltaTime();
    if (timer <= 0) {
      if (!tipQue.empty()) {
        std::string next = std::move(tipQue.front());
        tipQue.pop_front();
        ShowTip(next);
      } else {
        // A text that comes within the gap after the last card finds isRun still set and is
        // queued; from here on the next one shows at once.
        isRun = false;
      }
    }
  }
}
