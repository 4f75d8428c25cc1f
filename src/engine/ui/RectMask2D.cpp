/*
 * Works out a mask's clip rectangle by moving each edge of its own rectangle inwards by the
 * padding.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

Rect RectMask2D::localClipRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  float x0 = r.xMin() + padding.x, y0 = r.yMin() + padding.y;
  float x1 = r.xMax() - padding.z, y1 = r.yMax() - padding.w;
  // Padding wider than the rectangle leaves a size of zero, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

REGISTER_COMPONENT(RectMask2D, Component) {
  type.Field("padding", &RectMask2D::padding);
  type.Field("softness", &RectMask2D::softness);
}

}  // namespace engine
