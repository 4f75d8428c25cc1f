#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Groups multiply down the
// hierarchy; a group with ignoreParentGroups starts afresh.
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void SetAlpha(float a) { alpha = a; }
};

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
// The combined effect of the enabled groups at and above `obj`.
GroupState GroupStateOf(const GameObject* obj);

}  // namespace engine
