#include "engine/ui/LayoutElement.h"

#include <climits>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
template <typename F>
float LayoutProperty(const RectTransform* rect, F get, float fallback) {
  if (!rect || !rect->gameObject()) return fallback;
  float value = fallback;
  int maxPriority = INT_MIN;
  for (auto& c : rect->gameObject()->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e || !c->isActiveAndEnabled()) continue;
    int priority = e->layoutPriority();
    if (priority < maxPriority) continue;
    float prop = get(e);
    if (prop < 0) continue;
    if (priority > maxPriority) {
      maxPriority = priority;
      value = prop;
    } else if (prop > value) {
      value = prop;
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                   : LayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  if (axis == 0)
    return std::max(LayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0),
                    LayoutProperty(rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0));
  return std::max(LayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0),
                  LayoutProperty(rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                   : LayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
  if (!rect || !rect->gameObject()) return false;
  for (auto& c : rect->gameObject()->components())
    if (auto* le = dynamic_cast<LayoutElement*>(c.get()); le && le->isActiveAndEnabled() && le->ignoreLayout) return true;
  return false;
}

REGISTER_COMPONENT(LayoutElement, Component) {
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  type.Field("minWidth", &LayoutElement::minWidthValue);
  type.Field("minHeight", &LayoutElement::minHeightValue);
  type.Field("preferredWidth", &LayoutElement::preferredWidthValue);
  type.Field("preferredHeight", &LayoutElement::preferredHeightValue);
  type.Field("flexibleWidth", &LayoutElement::flexibleWidthValue);
  type.Field("flexibleHeight", &LayoutElement::flexibleHeightValue);
  type.Field("layoutPriority", &LayoutElement::priority);
}

}  // namespace engine
