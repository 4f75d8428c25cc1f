/*
 * Puts a blurred picture of the screen behind a panel. Start switches the grab pass on, Update
 * steps through waiting, copying and closing by m_FrameCount, RunFinish hides the covered objects
 * and Restore brings them back. The static count is shared by all backdrops, and m_IsClosed keeps
 * each from giving up its share twice.
 */
#include "ui/UIGrabPass.h"

#include "engine/anim/Animation.h"
#include "engine/reflect/Fields.h"
#include "engine/render/BlurService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIGrabPassFeature.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"

REGISTER_COMPONENT(UIGrabPass, engine::Component) {
  type.Field("blurredResolutionScale", &UIGrabPass::blurredResolutionScale);
  type.Field("m_RawImage", &UIGrabPass::m_RawImage);
  type.Method("RunFinish", &UIGrabPass::RunFinish);
}

namespace {
void SwitchGrabPass(bool on) {
  if (auto* feature = engine::UIGrabPassFeature::Instance()) feature->SetActive(on);
}
}  // namespace

void UIGrabPass::Start() {
  grabPassRenderTexture = engine::RenderTexture::GetTemporary(engine::Screen::width(), engine::Screen::height(), 0);
  grabPassRenderTexture->anisoLevel = 0;
  // Only the first backdrop switches the pass on. With two started the count is 2; the first close
  // leaves 1 and the pass running, the second reaches 0 and switches it off.
  if (s_GrabPassObjectCount == 0) SwitchGrabPass(true);
  ++s_GrabPassObjectCount;
  if (!m_RawImage) m_RawImage = GetComponent<engine::RawImage>();
  // The first grabbed frame must show what lies behind, not this backdrop.
  if (m_RawImage) m_RawImage->SetEnabled(false);
  m_IsClosed = false;
  m_FrameCount = 0;
}

void UIGrabPass::Update() {
  if (isOver) return;
  // The first Update only lets a frame go by, so the pass has a chance to render before its
  // picture is copied.
  if (m_FrameCount == 0) {
    m_FrameCount = 1;
  } else if (m_FrameCount == 1) {
    if (auto* feature = engine::UIGrabPassFeature::Instance()) feature->settings.renderScale = blurredResolutionScale;
    // Until the interface camera has rendered the cache may hold an older picture, or none.
    if (auto cache = engine::BlurService::Published(engine::UIGrabPassFeature::kCacheTextureName))
      if (grabPassRenderTexture) engine::RenderTexture::Copy(*cache, *grabPassRenderTexture);
    if (m_RawImage) {
      m_RawImage->SetTexture(grabPassRenderTexture);
      m_RawImage->SetEnabled(true);
    }
    m_FrameCount = 2;
  } else {
    // The picture is now in this backdrop's own texture, so the pass is no longer needed during
    // the fade-in.
    CloseUIGrabPass();
    isOver = true;
    if (auto* anim = GetComponent<engine::Animation>()) {
      anim->SetEnabled(true);
    } else {
      // Without a fade-in the backdrop is shown at once.
      RunFinish();
    }
  }
}

void UIGrabPass::CloseUIGrabPass() {
  if (m_IsClosed) return;
  m_IsClosed = true;
  if (--s_GrabPassObjectCount <= 0) {
    s_GrabPassObjectCount = 0;
    SwitchGrabPass(false);
  }
}

void UIGrabPass::RunFinish() {
  // The callback runs before the loop, so objects it adds to hideList are hidden as well.
  if (finishCall) {
    auto call = finishCall;
    call();
  }
  for (auto& obj : hideList)
    if (obj.IsLive()) obj->SetActive(false);
}

// Both OnDisable and OnDestroy lead here, so it can run twice; CloseUIGrabPass then returns early
// and the shared count drops only once.
void UIGrabPass::Restore() {
  for (auto& obj : hideList)
    if (obj.IsLive()) obj->SetActive(true);
  CloseUIGrabPass();
  // The image lets go of the texture before it is released, but only if it still shows this one; a
  // texture set by someone else stays.
  if (m_RawImage && grabPassRenderTexture && m_RawImage->texture == grabPassRenderTexture) m_RawImage->SetTexture(nullptr);
  engine::RenderTexture::ReleaseTemporary(grabPassRenderTexture);
}

void UIGrabPass::OnDisable() { Restore(); }
void UIGrabPass::OnDestroy() { Restore(); }
