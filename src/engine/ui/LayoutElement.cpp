/*
 * Answers size queries for a rectangle from the layout elements of its object, as listed by
 * UiPartsOf. LayoutProperty reads one property and GetSizes three in a single pass; both apply the
 * same priority rule, so a change to one must be made in the other. InputKey digests the same
 * inputs, which lets a caller notice a change without comparing sizes.
 */
#include "engine/ui/LayoutElement.h"

#include <climits>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {
// Picks one property by priority, using get to read it. An unset (negative) value is skipped
// before maxPriority is raised, so it does not hide a lower priority: with 100 at priority 0, a 60
// at priority 1 gives 60, but a -1 there leaves 100.
template <typename F>
float LayoutProperty(const RectTransform* rect, F get, float fallback) {
  if (!rect || !rect->gameObject()) return fallback;
  float value = fallback;
  int maxPriority = INT_MIN;
  for (auto& [c, e] : UiPartsOf(rect->gameObject()).layoutElements) {
    if (!c->isActiveAndEnabled()) continue;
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

void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
  min = 0;
  preferred = 0;
  flexible = 0;
  if (!rect || !rect->gameObject()) return;
  // One pass over the elements: per property, the highest priority giving a value wins.
  int prMin = INT_MIN, prPref = INT_MIN, prFlex = INT_MIN;
  // Each property keeps its own best priority, so the minimum may come from one element and the
  // preferred size from another.
  auto take = [](float v, int priority, float& value, int& best) {
    if (v < 0 || priority < best) return;
    if (priority > best) {
      best = priority;
      value = v;
    } else if (v > value) {
      value = v;
    }
  };
  for (auto& [c, e] : UiPartsOf(rect->gameObject()).layoutElements) {
    if (!c->isActiveAndEnabled()) continue;
    int p = e->layoutPriority();
    take(axis == 0 ? e->minWidth() : e->minHeight(), p, min, prMin);
    take(axis == 0 ? e->preferredWidth() : e->preferredHeight(), p, preferred, prPref);
    take(axis == 0 ? e->flexibleWidth() : e->flexibleHeight(), p, flexible, prFlex);
  }
  // Done after the pass because the two may come from different elements: minimum 50 and preferred
  // 30 give 50.
  preferred = std::max(min, preferred);
}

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

// One enabled element with ignoreLayout set is enough, whatever its priority; a missing rectangle
// or object counts as not ignoring.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
  if (!rect || !rect->gameObject()) return false;
  for (LayoutElement* le : UiPartsOf(rect->gameObject()).layoutOverrides)
    if (le->isActiveAndEnabled() && le->ignoreLayout) return true;
  return false;
}

size_t ILayoutElement::LayoutInputKey() const {
  size_t h = 0;
  // The order of the values is part of the digest, so swapping a width and a height normally
  // changes it.
  for (float v : {minWidth(), preferredWidth(), flexibleWidth(), minHeight(), preferredHeight(), flexibleHeight()})
    HashCombine(h, HashFloat(v));
  return h;
}

size_t LayoutUtility::InputKey(const RectTransform* rect) {
  return rect && rect->gameObject() ? InputKey(UiPartsOf(rect->gameObject())) : 0;
}

size_t LayoutUtility::InputKey(const UiParts& parts) {
  size_t h = 0;
  for (auto& [c, e] : parts.layoutElements) {
    // The ID goes in even for a disabled component, so adding or removing one changes the digest.
    // Enabling it changes the digest too, as its priority and sizes are then mixed in.
    HashCombine(h, c->GetInstanceID());
    if (!c->isActiveAndEnabled()) continue;
    HashCombine(h, static_cast<size_t>(e->layoutPriority()));
    HashCombine(h, e->LayoutInputKey());
  }
  return h;
}

REGISTER_COMPONENT(LayoutElement, Component) {
  // The size fields are registered without the "Value" ending of their members, since the plain
  // names belong to the getters in C++.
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
