#pragma once
// Bridges a text input field to the platform keyboard: a click shows the keyboard and listens
// to what it types; leaving the field while it is not being edited hides it. It listens once at
// a time and stops when it is disabled or destroyed, so no keyboard answer reaches a closed panel.
#include <string>

#include "core/SDKBass.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"

namespace engine {
class InputField;
}

class WXInputFieldTmpAdapter : public engine::Component,
                               public engine::IPointerClickHandler,
                               public engine::IPointerExitHandler {
 public:
  engine::InputField* _inputField = nullptr;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnInput(const std::string& v);

  bool subscribed() const { return subscribed_; }

 private:
  void Unsubscribe(bool hideKeyboard);
  SDKBass::TextCall onInput_;  // one function object, so the platform can tell it apart
  bool subscribed_ = false;
};
