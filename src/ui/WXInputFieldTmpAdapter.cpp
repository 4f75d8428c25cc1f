#include "ui/WXInputFieldTmpAdapter.h"

#include "core/PlatformMgr.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/InputField.h"

REGISTER_COMPONENT(WXInputFieldTmpAdapter, engine::Component) {}

void WXInputFieldTmpAdapter::Start() { _inputField = GetComponent<engine::InputField>(); }

void WXInputFieldTmpAdapter::OnPointerClick(engine::PointerEventData&) {
  PlatformMgr& platform = PlatformMgr::Instance();
  platform.ShowKeyboard("done", 100, false, "");
  if (subscribed_) return;
  if (!onInput_) {
    engine::Ref<engine::Component> self(this);
    onInput_ = [self](const std::string& v) {
      // An answer that comes after it stopped listening is dropped.
      auto* me = static_cast<WXInputFieldTmpAdapter*>(self.get());
      if (me && me->subscribed_) me->OnInput(v);
    };
  }
  platform.AddKeyboardInputEvent(onInput_);
  subscribed_ = true;
}

void WXInputFieldTmpAdapter::OnPointerExit(engine::PointerEventData&) {
  if (_inputField && _inputField->isFocused()) return;
  PlatformMgr::Instance().HideKeyboard();
  Unsubscribe(false);
}

// A closed panel also puts the keyboard away: it would otherwise stay up over a screen that
// has no field to type into.
void WXInputFieldTmpAdapter::OnDisable() { Unsubscribe(true); }
void WXInputFieldTmpAdapter::OnDestroy() { Unsubscribe(true); }

void WXInputFieldTmpAdapter::Unsubscribe(bool hideKeyboard) {
  if (!subscribed_) return;
  subscribed_ = false;
  if (!PlatformMgr::HasInstance()) return;
  PlatformMgr& platform = PlatformMgr::Instance();
  if (hideKeyboard) platform.HideKeyboard();
  platform.SubKeyboardInputEvent(onInput_);
}

void WXInputFieldTmpAdapter::OnInput(const std::string& v) {
  if (_inputField && _inputField->isFocused()) _inputField->SetText(v);
}
