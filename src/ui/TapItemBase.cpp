/*
 * Switches the look of tabs and loads or removes the sub-panel behind them. The group hands each
 * tab its number through SetTapInfo and then drives it through the virtual ResetState, which each
 * kind of tab draws in its own way. CreateNext and ExitNext are bound by name for event lists;
 * panels arrive through a callback, so CreateNext asks the group again on arrival whether the tab
 * is still selected.
 */
#include "ui/TapItemBase.h"

#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "engine/anim/TransformTweens.h"
#include "engine/reflect/Fields.h"
#include "ui/TapGroup.h"

REGISTER_COMPONENT(TapItemBase, engine::Component) {
  type.Field("_Parent", &TapItemBase::_Parent);
  type.Field("_ClickPanelName", &TapItemBase::_ClickPanelName);
  type.Field("isClickState", &TapItemBase::isClickState);
  type.Method("CreateNext", &TapItemBase::CreateNext);
  type.Method("ExitNext", &TapItemBase::ExitNext);
  type.Method("ClickItem", static_cast<void (TapItemBase::*)()>(&TapItemBase::ClickItem));
}

REGISTER_COMPONENT(TapItem, TapItemBase) {
  type.Field("ClickState", &TapItem::ClickState);
  type.Field("NormalState", &TapItem::NormalState);
}

REGISTER_COMPONENT(WuXueTap, TapItem) {}

REGISTER_COMPONENT(MenuTapItem, TapItemBase) {
  type.Field("layoutGroup", &MenuTapItem::layoutGroup);
  type.Field("ChooseBg", &MenuTapItem::ChooseBg);
  type.Field("normalScale", &MenuTapItem::normalScale);
  type.Field("offsetScale", &MenuTapItem::offsetScale);
  type.Field("normalWidth", &MenuTapItem::normalWidth);
  type.Field("size", &MenuTapItem::size);
}

void TapItemBase::SetTapInfo(TapGroup* tapGroup, int index) {
  _tapArray = engine::Ref<TapGroup>(tapGroup);
  _index = index;
}

void TapItemBase::CreateNext() {
  // Drops the panel already held, so that opening twice does not leave the first one behind.
  ExitNext();
  if (!_Parent.IsLive()) throw std::logic_error("Tab " + gameObject()->name() + " has no parent for its sub-panel");
  // The callback keeps a Ref instead of `this`, because the tab may be destroyed before the panel
  // arrives.
  engine::Ref<TapItemBase> self(this);
  GlobalFunc::ShowUIPanelToParent(_ClickPanelName, _Parent.get(), [self](engine::GameObject* panel) {
    // The player may have moved to another tab (or closed the group) while the panel loaded.
    if (!self.IsLive() || !self->_tapArray.IsLive() || self->_tapArray->Index() != self->_index) {
      // A tab that was never given a group ends here too, since its group link is not live.
      engine::GameObject::Destroy(panel);
      return;
    }
    self->_ClickPanel = engine::Ref<engine::GameObject>(panel);
  });
}

// Removes only a panel that has arrived; one still loading is dealt with by the callback in
// CreateNext. Calling it without a panel does no harm.
void TapItemBase::ExitNext() {
  if (_ClickPanel.IsLive()) engine::GameObject::Destroy(_ClickPanel.get());
  _ClickPanel = {};
}

void TapItem::ResetState(bool State) {
  isClickState = State;
  if (NormalState.IsLive()) NormalState->SetActive(!State);
  if (ClickState.IsLive()) ClickState->SetActive(State);
}

void MenuTapItem::Start() {
  const engine::Vec3 s = transform()->localScale();
  // Takes the object's own scale as the resting size, replacing whatever the field held.
  normalScale = {s.x, s.y};
  if (engine::RectTransform* r = rectTransform()) srcPos = r->anchoredPosition;
}

void MenuTapItem::ResetState(bool State) {
  // Looked up on the first reset and kept, so that this does not depend on Start having run.
  if (isFirst) {
    rect = engine::Ref<engine::RectTransform>(rectTransform());
    isFirst = false;
  }
  // Compared before the flag is overwritten, so an event goes out only on a real change. An
  // unselected tab reset to false at the group's start raises none.
  if (State != isClickState)
    EventManager::Instance().EventTrigger(State ? CV_EventType::StartOpenPanel : CV_EventType::CloseOpenPanel, "", "",
                                          "");
  isClickState = State;
  // With a resting scale of 1 and an offset of 0.2 the selected tab grows to 1.2, and rises from
  // 90 to 100 over the same 0.15 s.
  const engine::Vec2 to = State ? normalScale + offsetScale : normalScale;
  engine::tween::Scale(transform(), engine::Vec3{to.x, to.y, 0}, 0.15f).SetEase(engine::Ease::OutCubic);
  if (rect.IsLive()) engine::tween::AnchorPosY(rect.get(), State ? 100.0f : 90.0f, 0.15f, false);
  if (ChooseBg.IsLive()) ChooseBg->SetActive(State);
}
