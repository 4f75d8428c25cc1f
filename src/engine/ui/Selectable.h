#pragma once
// Controls the player presses: buttons, toggles, input fields. A control reacts only while
// it is interactable and no canvas group above it switches interaction off.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;

  void SetInteractable(bool v) { interactable = v; }
  bool IsInteractable() const;
  // Pointer state, for a renderer's pressed and hover looks.
  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }
  bool hasSelection() const { return selected_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(PointerEventData* e) override;
  void OnDeselect(PointerEventData* e) override;
  void OnDisable() override;

 private:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
};

}  // namespace engine
