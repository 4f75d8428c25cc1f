/*
 * Combines the canvas groups on an object and its ancestors into one alpha and two flags, and
 * registers the component's fields by name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiParts.h"

namespace engine {

GroupState GroupStateOf(const GameObject* obj) {
  GroupState s;
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (CanvasGroup* cg : UiPartsOf(g).groups)
      if (cg->enabled()) {
        s.alpha *= cg->alpha;
        s.interactable = s.interactable && cg->interactable;
        s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
        // Stops only the climb to the parent: other enabled groups on this same object still
        // count, so two alphas of 0.5 here give 0.25.
        if (cg->ignoreParentGroups) stop = true;
      }
    if (stop) break;
  }
  return s;
}

REGISTER_COMPONENT(CanvasGroup, Component) {
  type.Field("alpha", &CanvasGroup::alpha);
  type.Field("interactable", &CanvasGroup::interactable);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
