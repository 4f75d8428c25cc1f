/*
 * Uses Update as a small frame counter to time the backdrop's picture, its animation and the
 * finish step.
 */
#include "core/widgets/UIGrabPass.h"

#include "engine/anim/Animation.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/RawImage.h"

REGISTER_COMPONENT(UIGrabPass, engine::Component) {
  type.Field("blurredResolutionScale", &UIGrabPass::blurredResolutionScale);
  type.Field("m_RawImage", &UIGrabPass::m_RawImage);
  type.Method("RunFinish", &UIGrabPass::RunFinish);
}

void UIGrabPass::Start() {
  if (!m_RawImage) m_RawImage = GetComponent<engine::RawImage>();
  // The first frames show what lies behind; the picture comes once it has been taken.
  if (m_RawImage) m_RawImage->SetEnabled(false);
  m_FrameCount = 0;
  isOver = false;
}

// The first call only counts, the second shows the picture, and the third sets isOver and starts
// the animation, after which each call returns at once.
void UIGrabPass::Update() {
  if (isOver) return;
  if (m_FrameCount == 0) {
    m_FrameCount = 1;
  } else if (m_FrameCount == 1) {
    if (m_RawImage) m_RawImage->SetEnabled(true);
    m_FrameCount = 2;
  } else {
    isOver = true;
    auto* anim = GetComponent<engine::Animation>();
    if (anim) {
      anim->SetEnabled(true);
    } else {
      // With no animation there is no end of one to call RunFinish, so it is called directly.
      RunFinish();
    }
  }
}

void UIGrabPass::RunFinish() {
  if (finishCall) {
    // A copy keeps the function alive if it sets another finish call while running.
    auto call = finishCall;
    call();
  }
  for (auto& obj : hideList)
    if (obj.IsLive()) obj->SetActive(false);
}

void UIGrabPass::ShowHidden() {
  for (auto& obj : hideList)
    if (obj.IsLive()) obj->SetActive(true);
}

void UIGrabPass::OnDisable() { ShowHidden(); }
// May follow OnDisable; showing the same objects a second time changes nothing.
void UIGrabPass::OnDestroy() { ShowHidden(); }
