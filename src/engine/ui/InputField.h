#pragma once
// A text field. A click starts editing (isFocused), pressing anywhere else ends it; while
// editing, typed text goes in up to characterLimit characters (0: no limit), each change
// notifies onValueChanged, and the end of editing notifies onEndEdit. The text shows in
// textComponent, the placeholder while the field is empty. Automation's `type` enters a whole
// text as a player would: start editing, replace the text, end editing.
#include <string>

#include "engine/scene/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextEntry, public ITextView {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  bool readOnly = false;
  ValueEvent<const std::string&> onValueChanged;
  ValueEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t) { SetTextInternal(t, true); }
  void SetTextWithoutNotify(const std::string& t) { SetTextInternal(t, false); }
  bool isFocused() const { return focused_; }

  void ActivateInputField();
  void DeactivateInputField();
  void AppendText(const std::string& utf8);
  void Backspace();

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(PointerEventData* e) override;
  void OnDeselect(PointerEventData* e) override;
  void EnterText(const std::string& text) override;
  std::string ViewText() const override { return text_; }
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  friend struct InputFieldRegistration;
  void SetTextInternal(const std::string& t, bool notify);
  void Refresh();
  std::string Limit(const std::string& t) const;
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
