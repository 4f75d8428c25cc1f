/*
 * Drives two kinds of button that turn grey. UIResumeButton is told by its caller whether the
 * price is met and takes both sprites from its fields; UIGrayButton remembers its own sprite in
 * Awake and loads the grey one on demand, so its Refresh can finish later than the call.
 */
#include "ui/UIResumeButton.h"

#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIResumeButton, engine::Component) {
  type.Field("txtResume", &UIResumeButton::txtResume);
  type.Field("txtBtn", &UIResumeButton::txtBtn);
  type.Field("imgBtn", &UIResumeButton::imgBtn);
  type.Field("graySprite", &UIResumeButton::graySprite);
  type.Field("normalSprite", &UIResumeButton::normalSprite);
  type.Field("btn", &UIResumeButton::btn);
  type.Method("RefreshCurState", &UIResumeButton::RefreshCurState);
}

REGISTER_COMPONENT(UIGrayButton, engine::Component) {}

void UIResumeButton::InitResume(const mpz_class& resume, const mpz_class& curValue) {
  if (!txtResume.IsLive()) return;
  txtResume->SetText(GlobalFunc::FormatNumDou(resume));
  // The price must carry a ColorText on the same object to be coloured. Holding exactly the price
  // counts as enough.
  if (auto* colour = txtResume->GetComponent<ColorText>()) colour->SetNumberColor(curValue >= resume);
}

void UIResumeButton::SetBtnText(const std::string& txt) {
  if (txtBtn.IsLive()) txtBtn->SetBtnText(txt);
}

void UIResumeButton::SetGray(bool isEnough, bool isControlInteractable) {
  if (txtBtn.IsLive()) txtBtn->SetBtnTextGray(!isEnough);
  if (imgBtn.IsLive()) imgBtn->SetOverrideSprite(isEnough ? normalSprite : graySprite);
  // With isControlInteractable false the button keeps its present state, so it can look grey and
  // still take clicks.
  if (isControlInteractable && btn.IsLive()) btn->SetInteractable(isEnough);
}

void UIGrayButton::Awake() {
  imgBtn = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  // Must run before the first Refresh, which puts this sprite back when the button turns normal.
  if (imgBtn.IsLive()) normalSprite = imgBtn->sprite;
  colorText = engine::Ref<ColorText>(gameObject()->GetComponentInChildren<ColorText>(true));
}

void UIGrayButton::Refresh(bool isGray, bool isControlInteract) {
  if (colorText.IsLive()) colorText->SetBtnTextGray(isGray);
  // Raised on each call, grey or not, so an older load is outdated too: grey (1), normal (2), grey
  // (3) lets just the load with serial 3 set the sprite.
  const int serial = ++refreshSerial_;
  if (isGray) {
    engine::Ref<UIGrayButton> self(this);
    PlatformMgr::Instance().LoadSprite(kGraySprite, [self, serial](std::shared_ptr<engine::Sprite> s) {
      if (!self.IsLive() || self->refreshSerial_ != serial || !self->imgBtn.IsLive()) return;
      self->imgBtn->SetSprite(std::move(s));
      self->imgBtn->SetNativeSize();
    });
  } else if (imgBtn.IsLive()) {
    imgBtn->SetSprite(normalSprite);
  }
  if (isControlInteract)
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(!isGray);
}
