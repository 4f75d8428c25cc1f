/*
 * Draws a texture as a single quad over the rectangle, with uvRect giving the texture coordinates
 * of its corners.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/GameObject.h"

namespace engine {

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture || !rt) return;
  rt->anchorMax = rt->anchorMin;
  // With the anchors together, sizeDelta is the whole size: a 256 by 128 texture with a uvRect 0.5
  // wide and 1 high gives 128 by 128.
  rt->sizeDelta = {texture->width * uvRect.width, texture->height * uvRect.height};
  SetVerticesDirty();
}

std::shared_ptr<Texture> RawImage::mainTexture() const { return texture ? texture : Graphic::mainTexture(); }

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  vh.AddQuad(r.min(), r.max(), Color32::From(color), uvRect.min(), uvRect.max());
}

size_t RawImage::MeshStateKey() const {
  // The key covers uvRect because its values are written into the vertices.
  size_t h = std::hash<const void*>()(texture.get());
  HashCombine(h, HashFloat(uvRect.x));
  HashCombine(h, HashFloat(uvRect.y));
  HashCombine(h, HashFloat(uvRect.width));
  HashCombine(h, HashFloat(uvRect.height));
  return h;
}

REGISTER_COMPONENT(RawImage, MaskableGraphic) {
  type.Field("texture", &RawImage::texture);
  type.Field("uvRect", &RawImage::uvRect);
  type.Method("SetNativeSize", &RawImage::SetNativeSize);
}

}  // namespace engine
