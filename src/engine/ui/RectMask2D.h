#pragma once
// A rectangular mask: graphics at and below it are clipped to its rectangle, shrunk by the
// padding (left, bottom, right, top; negative values widen it), with soft edges of the given
// width in pixels. Pointer rays outside the clip rectangle do not reach what it clips.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectMask2D : public Component {
 public:
  Vec4 padding;
  Vec2 softness;

  // The clip rectangle in the mask's own local space.
  Rect localClipRect() const;
};

}  // namespace engine
