/*
 * Fills in the dialog's texts and button faces and closes it through one of two button handlers.
 * Either handler runs the opener's callback, if one was set, and then destroys the dialog's
 * object; OnDestroy then releases the panel by name. The setters skip a widget that is not bound,
 * so a layout may leave some out.
 */
#include "core/widgets/UIDailogPanel.h"

#include "core/CoreHooks.h"
#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UIDailogPanel, engine::Component) {
  type.Field("Title", &UIDailogPanel::Title);
  type.Field("Ps", &UIDailogPanel::Ps);
  type.Field("QuerenShow", &UIDailogPanel::QuerenShow);
  type.Field("CancelShow", &UIDailogPanel::CancelShow);
  type.Field("ConfirmBtn", &UIDailogPanel::ConfirmBtn);
  type.Field("CancelBtn", &UIDailogPanel::CancelBtn);
  type.Field("redSprite", &UIDailogPanel::redSprite);
  type.Field("yellowSprite", &UIDailogPanel::yellowSprite);
  type.Method("OkCall", &UIDailogPanel::OkCall);
  type.Method("CanelCall", &UIDailogPanel::CanelCall);
}

namespace {
void SetFace(engine::GameObject* btn, const std::shared_ptr<engine::Sprite>& face) {
  if (!btn) return;
  if (auto* img = btn->GetComponent<engine::Image>()) img->SetOverrideSprite(face);
}
}  // namespace

// An empty title falls back to the language text "tip"; the two button captions have fallbacks of
// the same kind, while the message may stay empty.
void UIDailogPanel::SetTitle(const std::string& sTitle) {
  if (Title) Title->SetText(sTitle.empty() ? CoreHooks::GetLang1("tip") : sTitle);
}

void UIDailogPanel::SetPs(const std::string& sPs) {
  if (Ps) Ps->SetText(sPs);
}

void UIDailogPanel::SetQuerenShow(const std::string& Show_) {
  if (QuerenShow) QuerenShow->SetText(Show_.empty() ? CoreHooks::GetLang1("confirm") : Show_);
}

void UIDailogPanel::SetCancelShow(const std::string& Show_) {
  if (CancelShow) CancelShow->SetText(Show_.empty() ? CoreHooks::GetLang1("cancel") : Show_);
}

// Swaps the emphasis of a two-button dialog. Call it after SetCancelBtnActive(true), which would
// turn the confirm button red again.
void UIDailogPanel::SwitchBtnBg() {
  SetFace(CancelBtn, redSprite);
  SetFace(ConfirmBtn, yellowSprite);
}

// The confirm button is red beside a cancel button and yellow when it stands alone. The cancel
// button's own face is not touched.
void UIDailogPanel::SetCancelBtnActive(bool isShowCancel) {
  if (CancelBtn) CancelBtn->SetActive(isShowCancel);
  SetFace(ConfirmBtn, isShowCancel ? redSprite : yellowSprite);
}

// The callback runs first, while the dialog has not yet been destroyed.
void UIDailogPanel::OkCall() {
  if (_finishCall) _finishCall();
  engine::GameObject::Destroy(gameObject());
}

void UIDailogPanel::CanelCall() {
  if (_CancelCall) _CancelCall();
  engine::GameObject::Destroy(gameObject());
}

void UIDailogPanel::OnDestroy() {
  // Skipped when no platform manager exists, so the dialog can also be destroyed after it.
  if (PlatformMgr::HasInstance()) PlatformMgr::Instance().ReleaseUIPanelFromName("DailogPanel");
}
