/*
 * Scrolls one entry at a time through a tween sequence. InserShow starts Show when idle and
 * otherwise queues; the sequence ends in EndShow, which starts the next entry or hides the object.
 */
#include "ui/UIPaomadengAddin.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UIPaomadengAddin, engine::Component) {
  type.Field("show", &UIPaomadengAddin::show);
}

void UIPaomadengAddin::InserShow(const PMDShowData& showData) {
  if (!isRun) {
    Show(showData);
    return;
  }
  _showList.push_back(showData);
}

void UIPaomadengAddin::Show(const PMDShowData& showData) {
  engine::RectTransform* own = rectTransform();
  fWidth = (own ? own->rect().width : 0) - 400;
  curData = showData;
  gameObject()->SetActive(true);
  if (!show) {
    // With no text widget, EndShow and Show call each other until the waiting entries are used up
    // and the strip hides.
    EndShow();
    return;
  }
  _curShowRect = show->rectTransform();
  show->SetText(showData.showText);
  // The width of the new text is read below for the scroll distance, so the layout has to be
  // rebuilt now.
  if (_curShowRect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_curShowRect);
  show->color = engine::Color{0, 0, 0, 0};
  // For a strip 1000 wide, fWidth is 600 and the text starts at x 400; a text 300 wide then
  // scrolls to -900.
  if (_curShowRect) _curShowRect->anchoredPosition.x = fWidth * 0.5f + 100;
  ShowCnt = 1;
  isRun = true;
  const float w = _curShowRect ? _curShowRect->rect().width : 0;

  engine::Ref<UIPaomadengAddin> self(this);
  engine::Text* text = show;
  auto seq = engine::tween::NewSequence().SetTarget(this);
  seq.AppendInterval(0.05f);
  seq.AppendCallback([text] { text->color = engine::Color{1, 1, 1, 1}; });
  if (_curShowRect)
    seq.Append(engine::tween::AnchorPosX(_curShowRect, -fWidth - w, kScrollSeconds).SetEase(engine::Ease::Linear));
  else
    seq.AppendInterval(kScrollSeconds);
  seq.AppendCallback([self] {
    if (self) self->EndShow();
  });
}

void UIPaomadengAddin::EndShow() {
  curData.reset();
  --ShowCnt;
  if (!_showList.empty()) {
    // A copy, since the erase that follows would invalidate a reference into the vector.
    PMDShowData next = _showList.front();
    _showList.erase(_showList.begin());
    Show(next);
    return;
  }
  isRun = false;
  gameObject()->SetActive(false);
}
