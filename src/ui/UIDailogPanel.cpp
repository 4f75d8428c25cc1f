/*
 * Shows a confirm dialog and runs a stored action when a button is pressed. Setup copies the
 * texts, actions and button options of a request into the dialog; OkCall and CanelCall later run
 * their action and destroy it. Both share closing_, so the button handled first wins and the other
 * then does nothing.
 */
#include "ui/UIDailogPanel.h"

#include <stdexcept>

#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "core/WidgetHooks.h"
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

void UIDailogPanel::SetTitle(const std::string& sTitle) {
  // An empty title falls back to a language entry, as do the two button captions; an empty message
  // stays empty.
  if (Title) Title->SetText(sTitle.empty() ? HelperMgr::GetLang1("tip") : sTitle);
}

void UIDailogPanel::SetPs(const std::string& sPs) {
  if (Ps) Ps->SetText(sPs);
}

void UIDailogPanel::SetQuerenShow(const std::string& Show_) {
  if (QuerenShow) QuerenShow->SetText(Show_.empty() ? HelperMgr::GetLang1("confirm") : Show_);
}

void UIDailogPanel::SetCancelShow(const std::string& Show_) {
  if (CancelShow) CancelShow->SetText(Show_.empty() ? HelperMgr::GetLang1("cancel") : Show_);
}

void UIDailogPanel::SwitchBtnBg() {
  SetFace(CancelBtn, redSprite);
  SetFace(ConfirmBtn, yellowSprite);
}

void UIDailogPanel::SetCancelBtnActive(bool isShowCancel) {
  if (CancelBtn) CancelBtn->SetActive(isShowCancel);
  SetFace(ConfirmBtn, isShowCancel ? redSprite : yellowSprite);
}

void UIDailogPanel::Setup(const DialogRequest& r) {
  SetTitle(r.Title);
  SetPs(r.Ps);
  _finishCall = r.finishCall;
  _CancelCall = r.CancelCall;
  SetQuerenShow(r.querenShow);
  SetCancelShow(r.canelShow);
  SetCancelBtnActive(r.isShowCancel);
  // This has to follow SetCancelBtnActive, which picks the confirm face itself and would overwrite
  // the swap. With both options on, confirm first turns red, then yellow here, while cancel turns
  // red.
  if (r.isSwitchBtnBG) SwitchBtnBg();
}

void UIDailogPanel::OkCall() {
  // A second tap in the same frame (the destruction lands at its end) confirms nothing more.
  if (closing_) return;
  if (!_finishCall) throw std::logic_error("The confirm dialog has no confirm action");
  // Set before the action runs, so an action that leads back into either button handler cannot
  // trigger a second one.
  closing_ = true;
  // The local copy keeps the function alive while it runs, even if the action replaces
  // _finishCall.
  auto call = _finishCall;
  call();
  engine::GameObject::Destroy(gameObject());
}

void UIDailogPanel::CanelCall() {
  if (closing_) return;
  closing_ = true;
  // Unlike confirm, cancel may have no action; the dialog then simply closes.
  if (_CancelCall) {
    auto call = _CancelCall;
    call();
  }
  engine::GameObject::Destroy(gameObject());
}

void UIDailogPanel::OnDestroy() {
  if (PlatformMgr::HasInstance()) PlatformMgr::Instance().ReleaseUIPanelFromName("DailogPanel");
}
